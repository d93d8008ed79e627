#pragma once

#include <QDir>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace quorvix::site {

// Serves the pages that ship with the program, read-only, to this process's
// web engine: plain HTTP GET and HEAD on a loopback port of its own, for
// files inside the site folder only. A connection that stays silent for the
// idle timeout is closed; past the connection cap, the one silent longest
// makes room for the newcomer. Files go out a chunk at a time.
class SiteServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleTimeoutMs = 10000;
    static constexpr int kMostConnections = 64;

    explicit SiteServer(const QString &root, QObject *parent = nullptr, int idleTimeoutMs = kIdleTimeoutMs,
                        int mostConnections = kMostConnections);
    // False when no port could be had.
    bool listen();
    quint16 port() const;

    // What answers a request line's target: the file inside the root, or
    // an empty string when there is none to give.
    QString fileFor(const QString &target) const;

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &request);
    void sendMore(QTcpSocket *socket);
    void active(QTcpSocket *socket);

    QDir m_root;
    QTcpServer *m_server = nullptr;
    int m_idleTimeoutMs;
    int m_mostConnections;
    QList<QTcpSocket *> m_open; // silent longest first
};

// Routes our own host to the server, when the site is our own: the engine
// resolves it to the server's loopback port and never asks a proxy for it.
// Call before the engine starts.
void serveOwnSite(SiteServer &server);

} // namespace quorvix::site
