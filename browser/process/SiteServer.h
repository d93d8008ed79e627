#pragma once

#include <QDir>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace quorvix::site {

// Serves the pages that ship with the program, read-only, to this process's
// web engine: plain HTTP GET and HEAD on a loopback port of its own, for
// files inside the site folder only.
class SiteServer : public QObject {
    Q_OBJECT
public:
    explicit SiteServer(const QString &root, QObject *parent = nullptr);
    // False when no port could be had.
    bool listen();
    quint16 port() const;

    // What answers a request line's target: the file inside the root, or
    // an empty string when there is none to give.
    QString fileFor(const QString &target) const;

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &request);

    QDir m_root;
    QTcpServer *m_server = nullptr;
};

} // namespace quorvix::site
