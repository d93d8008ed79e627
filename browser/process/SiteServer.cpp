#include "SiteServer.h"

#include "Journal.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace quorvix::site {

namespace {

constexpr qsizetype kLongestRequest = 8192;

QByteArray contentType(const QString &path)
{
    static const QList<QPair<QString, QByteArray>> types{
        {QStringLiteral(".htm"), "text/html; charset=utf-8"},
        {QStringLiteral(".html"), "text/html; charset=utf-8"},
        {QStringLiteral(".css"), "text/css; charset=utf-8"},
        {QStringLiteral(".js"), "text/javascript; charset=utf-8"},
        {QStringLiteral(".txt"), "text/plain; charset=utf-8"},
        {QStringLiteral(".png"), "image/png"},
        {QStringLiteral(".gif"), "image/gif"},
        {QStringLiteral(".jpg"), "image/jpeg"},
        {QStringLiteral(".jpeg"), "image/jpeg"},
        {QStringLiteral(".svg"), "image/svg+xml"},
        {QStringLiteral(".ico"), "image/x-icon"},
    };
    for (const auto &[suffix, type] : types)
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return type;
    return "application/octet-stream";
}

QByteArray status(int code)
{
    switch (code) {
    case 200: return "200 OK";
    case 400: return "400 Bad Request";
    case 404: return "404 Not Found";
    default: return "405 Method Not Allowed";
    }
}

} // namespace

SiteServer::SiteServer(const QString &root, QObject *parent) : QObject(parent), m_root(root) {}

bool SiteServer::listen()
{
    m_server = new QTcpServer(this);
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcBrowser) << "cannot serve the site:" << m_server->errorString();
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection())
            serve(s);
    });
    return true;
}

quint16 SiteServer::port() const { return m_server ? m_server->serverPort() : 0; }

QString SiteServer::fileFor(const QString &target) const
{
    // Only a path: no scheme, host or query counts.
    QString path = target.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    path = QUrl::fromPercentEncoding(path.toUtf8());
    if (path.contains(QChar(0)) || path.contains(QLatin1Char('\\')))
        return {};
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        if (p == QLatin1String("..") || p == QLatin1String(".") || p.startsWith(QLatin1Char('.')))
            return {};
    QString relative = parts.join(QLatin1Char('/'));
    if (relative.isEmpty() || path.endsWith(QLatin1Char('/')))
        relative = (relative.isEmpty() ? QString() : relative + QLatin1Char('/')) + QStringLiteral("index.html");
    // Links inside the folder could still lead out of it.
    const QFileInfo file(m_root.filePath(relative));
    const QString real = file.canonicalFilePath();
    const QString root = m_root.canonicalPath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !file.isFile())
        return {};
    return real;
}

void SiteServer::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0 && request.size() <= kLongestRequest) {
            socket->setProperty("request", request);
            return;
        }
        socket->setProperty("answered", true);
        socket->setProperty("request", QVariant());
        answer(socket, end < 0 ? QByteArray() : request.left(end));
    });
}

void SiteServer::answer(QTcpSocket *socket, const QByteArray &request)
{
    const qsizetype eol = request.indexOf("\r\n");
    const QList<QByteArray> words = (eol < 0 ? request : request.left(eol)).split(' ');
    int code = 200;
    QByteArray body;
    QByteArray type = "text/plain; charset=utf-8";
    const bool head = !words.isEmpty() && words[0] == "HEAD";
    if (words.size() != 3 || !words[2].startsWith("HTTP/1.")) {
        code = 400;
    } else if (words[0] != "GET" && !head) {
        code = 405;
    } else {
        const QString path = fileFor(QString::fromLatin1(words[1]));
        QFile f(path);
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            code = 404;
        } else {
            body = f.readAll();
            type = contentType(path);
        }
    }
    if (code != 200)
        body = status(code) + '\n';
    QByteArray out = "HTTP/1.1 " + status(code) + "\r\nContent-Type: " + type
                     + "\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\nCache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    if (code == 405)
        out += "Allow: GET, HEAD\r\n";
    out += "\r\n";
    if (!head)
        out += body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace quorvix::site
