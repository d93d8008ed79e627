/*
 * Serves files under a root folder over loopback HTTP and routes the product's own host to that
 * server. listen takes a free port, and each accepted socket goes to serve. serve arms an idle
 * timer, evicts the longest-silent socket past the cap and gathers the request head. answer checks
 * the request line, maps the target through fileFor and writes the headers; sendMore then streams
 * the file as writes drain and disconnects at the end. m_open, kept in order of last activity by
 * active, is the state the connections share.
 */
#include "SiteServer.h"

#include "App.h"
#include "Journal.h"
#include "browser/SiteAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace quorvix::site {

namespace {

// A head that grows past this many bytes without its blank line is answered as it stands, which
// gives 400.
constexpr qsizetype kLongestRequest = 8192;
// sendMore reads more of a file only while fewer than this many bytes wait on the socket, and
// reads at most this many at a time.
constexpr qint64 kChunk = 64 * 1024;

// The first suffix in the table that matches, case ignored, wins: "/logo.PNG" gives image/png, and
// an unknown ending gives application/octet-stream.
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

// Any code other than 200, 400 or 404 reads as 405.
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

// A file on its way out: what is left of it to send.
class Transfer final : public QObject {
public:
    // The object name lets of() find the transfer among the socket's children; deleting the
    // transfer, or the socket that parents it, closes the file.
    Transfer(const QString &path, QObject *parent) : QObject(parent), file(path) { setObjectName(kName); }
    static Transfer *of(QObject *socket)
    {
        return static_cast<Transfer *>(socket->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    }
    static constexpr QLatin1StringView kName{"transfer"};
    QFile file;
    // Bytes still to read; this starts at the file's size and drops by each chunk sent.
    qint64 left = 0;
};

// A cap below 1 becomes 1, so serve always has room to evict down to.
SiteServer::SiteServer(const QString &root, QObject *parent, int idleTimeoutMs, int mostConnections)
    : QObject(parent), m_root(root), m_idleTimeoutMs(idleTimeoutMs), m_mostConnections(qMax(1, mostConnections))
{}

bool SiteServer::listen()
{
    m_server = new QTcpServer(this);
    // Room for a burst of connections to wait until they are taken in.
    m_server->setListenBacklogSize(4 * m_mostConnections);
    // Port 0 lets the system pick a free port, which port() then reports.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcBrowser) << "cannot serve the site:" << m_server->errorString();
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several connections, so every pending one is
        // taken.
        while (QTcpSocket *s = m_server->nextPendingConnection())
            serve(s);
    });
    return true;
}

// This is 0 until listen has been called.
quint16 SiteServer::port() const { return m_server ? m_server->serverPort() : 0; }

QString SiteServer::fileFor(const QString &target) const
{
    // Only a path: no scheme, host or query counts.
    QString path = target.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    // The query and fragment are cut off first, so "/a/b.htm?x=1#top" leaves "/a/b.htm"; a target
    // not starting with a slash, such as a full address, gives nothing.
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    // Decoding comes before the checks, so "%2e%2e" is caught as ".." and "%5c" as a backslash.
    path = QUrl::fromPercentEncoding(path.toUtf8());
    if (path.contains(QChar(0)) || path.contains(QLatin1Char('\\')))
        return {};
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Refusing every part that starts with a dot covers "." and ".." as well as hidden names.
    for (const QString &p : parts)
        if (p == QLatin1String("..") || p == QLatin1String(".") || p.startsWith(QLatin1Char('.')))
            return {};
    QString relative = parts.join(QLatin1Char('/'));
    // A folder maps to its index.html: "/" gives "index.html" and "/docs/" gives
    // "docs/index.html". "/docs" names the folder itself and fails the isFile check below.
    if (relative.isEmpty() || path.endsWith(QLatin1Char('/')))
        relative = (relative.isEmpty() ? QString() : relative + QLatin1Char('/')) + QStringLiteral("index.html");
    // Links inside the folder could still lead out of it.
    const QFileInfo file(m_root.filePath(relative));
    // canonicalFilePath resolves links and is empty for a missing file; the resolved file must lie
    // below the resolved root.
    const QString real = file.canonicalFilePath();
    const QString root = m_root.canonicalPath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !file.isFile())
        return {};
    return real;
}

void SiteServer::active(QTcpSocket *socket)
{
    // The socket moves to the back of m_open, so the front is the one silent longest, and its idle
    // timer restarts.
    m_open.removeOne(socket);
    m_open.append(socket);
    if (auto *idle = socket->findChild<QTimer *>(QStringLiteral("idle"), Qt::FindDirectChildrenOnly))
        idle->start();
}

void SiteServer::serve(QTcpSocket *socket)
{
    // Eviction starts at the front until there is room; with the cap of 64 and 64 open, the
    // longest-silent one is aborted before the newcomer joins.
    while (m_open.size() >= m_mostConnections) {
        QTcpSocket *oldest = m_open.takeFirst();
        qCDebug(lcBrowser) << "site server: too many connections; closed the one silent longest";
        oldest->abort();
        oldest->deleteLater();
    }
    // The timer is the socket's child, so it goes with the socket; active() finds it by this name.
    auto *idle = new QTimer(socket);
    idle->setObjectName(QStringLiteral("idle"));
    idle->setSingleShot(true);
    idle->setInterval(m_idleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, [socket] {
        qCDebug(lcBrowser) << "site server: closed a silent connection";
        socket->abort();
        socket->deleteLater();
    });
    // This keeps m_open free of dead sockets however they end: idle, evicted or disconnected.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_open.removeOne(socket); });
    active(socket);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        active(socket);
        sendMore(socket);
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        active(socket);
        // After the answer, further input is read and dropped, but it still counts as activity
        // above.
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        // The head may come in pieces, so what has arrived is kept on the socket until the blank
        // line ends it.
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0 && request.size() <= kLongestRequest) {
            socket->setProperty("request", request);
            return;
        }
        // The mark is set before answer runs, as sendMore streams nothing without it.
        socket->setProperty("answered", true);
        socket->setProperty("request", QVariant());
        answer(socket, end < 0 ? QByteArray() : request.left(end));
    });
}

void SiteServer::answer(QTcpSocket *socket, const QByteArray &request)
{
    const qsizetype eol = request.indexOf("\r\n");
    // Only the first line is read; other header lines are ignored.
    const QList<QByteArray> words = (eol < 0 ? request : request.left(eol)).split(' ');
    int code = 200;
    QByteArray body;
    Transfer *transfer = nullptr;
    QByteArray type = "text/plain; charset=utf-8";
    const bool head = !words.isEmpty() && words[0] == "HEAD";
    // The line must be exactly three words, e.g. "GET /a.htm HTTP/1.1"; a doubled space makes an
    // extra empty word and gives 400.
    if (words.size() != 3 || !words[2].startsWith("HTTP/1.")) {
        code = 400;
    } else if (words[0] != "GET" && !head) {
        code = 405;
    } else {
        const QString path = fileFor(QString::fromLatin1(words[1]));
        transfer = new Transfer(path, socket);
        // A path that fileFor gives may still fail to open, and both cases give 404.
        if (path.isEmpty() || !transfer->file.open(QIODevice::ReadOnly)) {
            code = 404;
            delete transfer;
            transfer = nullptr;
        } else {
            transfer->left = transfer->file.size();
            type = contentType(path);
        }
    }
    // An error answer carries its status as a short plain-text body, e.g. "404 Not Found\n".
    if (code != 200)
        body = status(code) + '\n';
    // The length counts the file for 200, or the error body otherwise; HEAD gets the same length
    // with no body.
    QByteArray out = "HTTP/1.1 " + status(code) + "\r\nContent-Type: " + type
                     + "\r\nContent-Length: " + QByteArray::number(transfer ? transfer->left : body.size())
                     + "\r\nCache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    if (code == 405)
        out += "Allow: GET, HEAD\r\n";
    out += "\r\n";
    // For HEAD the transfer is dropped, so sendMore finds none and closes once the headers have
    // gone out.
    if (!head)
        out += body;
    else
        delete transfer;
    socket->write(out);
    // The file starts at once rather than waiting for the first bytesWritten.
    sendMore(socket);
}

// The file a chunk at a time, as the last one goes out; then the end.
void SiteServer::sendMore(QTcpSocket *socket)
{
    // Nothing is sent before the answer, or once the socket has left the connected state.
    if (!socket->property("answered").toBool() || socket->state() != QAbstractSocket::ConnectedState)
        return;
    Transfer *transfer = Transfer::of(socket);
    // With 10 KB queued, one 64 KB read is added and the loop stops, so under two chunks ever
    // wait.
    while (transfer && socket->bytesToWrite() < kChunk) {
        const QByteArray chunk = transfer->left > 0 ? transfer->file.read(qMin(kChunk, transfer->left)) : QByteArray();
        // Once left reaches 0, or the file yields nothing, the transfer is deleted.
        if (chunk.isEmpty()) {
            delete transfer;
            transfer = nullptr;
            break;
        }
        transfer->left -= chunk.size();
        socket->write(chunk);
    }
    // Without a transfer (finished, never made, or dropped for HEAD), the socket closes after its
    // queued bytes.
    if (!transfer)
        socket->disconnectFromHost();
}

void serveOwnSite(SiteServer &server)
{
    // When siteRoot points elsewhere, the server is not started and no flags change.
    if (siteRoot().host() != ownHost() || !server.listen())
        return;
    // The new flags are appended to those already in the environment, so earlier ones stay.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " \"--host-resolver-rules=MAP " + ownHost().toLatin1() + " 127.0.0.1:" + QByteArray::number(server.port())
             + '"';
    // Our own host never goes to a proxy, from the environment or the
    // desktop: with none named on the command line, none is used at all;
    // with one named, our host joins the list of those that bypass it.
    static const QRegularExpression named(QStringLiteral("--proxy-(server|pac-url)=|--proxy-auto-detect"));
    // This captures the list, quoted or not, up to the next quote or space.
    static const QRegularExpression bypass(QStringLiteral("--proxy-bypass-list=\"?([^\" ]*)"));
    const QString given = QString::fromLocal8Bit(flags);
    if (!given.contains(named)) {
        flags += " --no-proxy-server";
    } else {
        QString list;
        // Of several lists, only the last match is kept and extended.
        for (auto it = bypass.globalMatch(given); it.hasNext();)
            list = it.next().captured(1); // the engine takes the last
        list += (list.isEmpty() ? QString() : QStringLiteral(";")) + ownHost();
        flags += " \"--proxy-bypass-list=" + list.toLocal8Bit() + '"';
    }
    // Trimming drops the leading space when no flags were set before.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    qCInfo(lcBrowser) << "serving" << ownSite() << "from" << QDir::toNativeSeparators(App::path() + "/site");
}

} // namespace quorvix::site
