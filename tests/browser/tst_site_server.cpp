// The server of the site's pages in the browser process: the files inside
// the site folder and nothing else, over plain HTTP.
#include "browser/process/SiteServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace quorvix::site;

class TestSiteServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        // "secret" lies beside "site", not inside it, so any path that reaches its file has left
        // the site folder.
        QVERIFY(root.mkpath("site/sub") && root.mkpath("secret"));
        write("site/index.html", "<title>index</title>");
        write("site/default.htm", "<title>home</title>");
        write("site/style.css", "body{}");
        write("site/sub/index.html", "<title>sub</title>");
        write("site/.hidden", "hidden");
        // bigFile is over 3 MiB, so a correct reply has to be sent in more than one chunk; it is
        // built the same way each call, so the copy on disk and the expected body match.
        write("site/big.txt", bigFile());
        write("secret/passwords", "hunter2");
        // Its name begins with "site", so the neighbour-folder row checks that being inside means
        // being in the folder, not sharing a prefix of its name.
        write("site-other/page.htm", "outside");
        // "link" points at a file outside and "linkdir" at a folder outside, so the "link out"
        // rows expect no file even though each link's own path lies inside the site folder.
        QVERIFY(QFile::link(root.filePath("secret/passwords"), root.filePath("site/link")));
        QVERIFY(QFile::link(root.filePath("secret"), root.filePath("site/linkdir")));
        // Parented to the test object, this server lasts for the whole run and serves fileFor and
        // requests; listen() takes no port, so the port it chose is checked to be nonzero.
        m_server = new SiteServer(root.filePath("site"), this);
        QVERIFY(m_server->listen());
        QVERIFY(m_server->port() > 0);
    }

    void fileFor_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file"); // inside the site folder; empty: none
        QTest::newRow("page") << "/default.htm"
                              << "default.htm";
        // "/" and "/sub/" both resolve to that folder's index.html; default.htm is not chosen for
        // the root even though it exists.
        QTest::newRow("root") << "/"
                              << "index.html";
        QTest::newRow("folder") << "/sub/"
                                << "sub/index.html";
        // The query and fragment are stripped and percent escapes decoded before lookup, so "%64"
        // reaches the same file as "d".
        QTest::newRow("query and fragment") << "/default.htm?a=1#top"
                                            << "default.htm";
        QTest::newRow("escaped") << "/%64efault.htm"
                                 << "default.htm";
        QTest::newRow("missing") << "/nothing.htm"
                                 << "";
        // From here every row must give a null result: a climb out written plainly, escaped or
        // with backslashes, a name starting with a dot, links out, a target with a scheme and host
        // or with no leading slash, and an escaped NUL byte.
        QTest::newRow("up") << "/../secret/passwords"
                            << "";
        QTest::newRow("escaped up") << "/%2e%2e/secret/passwords"
                                    << "";
        QTest::newRow("escaped slash") << "/..%2fsecret%2fpasswords"
                                       << "";
        QTest::newRow("neighbour folder") << "/../site-other/page.htm"
                                          << "";
        QTest::newRow("backslash") << "/..\\secret\\passwords"
                                   << "";
        QTest::newRow("hidden file") << "/.hidden"
                                     << "";
        QTest::newRow("link out") << "/link"
                                  << "";
        QTest::newRow("folder link out") << "/linkdir/passwords"
                                         << "";
        QTest::newRow("absolute address") << "http://evil.test/default.htm"
                                          << "";
        QTest::newRow("no slash") << "default.htm"
                                  << "";
        QTest::newRow("nul") << "/default.htm%00.png"
                             << "";
    }
    void fileFor()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        // The site folder's canonical path has links resolved, so fileFor must return canonical
        // paths too; for "sub/index.html" the expectation is that path plus "/sub/index.html".
        const QString expected = file.isEmpty() ? QString() : QDir(m_dir.filePath("site")).canonicalPath() + '/' + file;
        QCOMPARE(m_server->fileFor(target), expected);
    }

    void requests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        // The Host header names some other host, and the page is still served.
        QTest::newRow("page") << QByteArray("GET /default.htm HTTP/1.1\r\nHost: www.quorvix.example\r\n\r\n")
                              << QByteArray("200 OK") << QByteArray("text/html; charset=utf-8")
                              << QByteArray("<title>home</title>");
        // A request in HTTP/1.0 is still answered with an HTTP/1.1 status line, which requests()
        // checks for every row.
        QTest::newRow("style") << QByteArray("GET /style.css HTTP/1.0\r\n\r\n") << QByteArray("200 OK")
                               << QByteArray("text/css; charset=utf-8") << QByteArray("body{}");
        QTest::newRow("file larger than a chunk") << QByteArray("GET /big.txt HTTP/1.1\r\n\r\n") << QByteArray("200 OK")
                                                  << QByteArray("text/plain; charset=utf-8") << bigFile();
        // HEAD gets the same status and Content-Type as GET but an empty body.
        QTest::newRow("head") << QByteArray("HEAD /default.htm HTTP/1.1\r\n\r\n") << QByteArray("200 OK")
                              << QByteArray("text/html; charset=utf-8") << QByteArray();
        // The error rows leave the type empty, so the Content-Type check is skipped; each body is
        // the status text followed by a newline.
        QTest::newRow("outside") << QByteArray("GET /../secret/passwords HTTP/1.1\r\n\r\n")
                                 << QByteArray("404 Not Found") << QByteArray() << QByteArray("404 Not Found\n");
        QTest::newRow("post") << QByteArray("POST /default.htm HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
                              << QByteArray("405 Method Not Allowed") << QByteArray()
                              << QByteArray("405 Method Not Allowed\n");
        QTest::newRow("garbage") << QByteArray("hello\r\n\r\n") << QByteArray("400 Bad Request") << QByteArray()
                                 << QByteArray("400 Bad Request\n");
        // The header line never ends and runs past 9000 bytes; the server must answer 400 and
        // close rather than keep waiting, since fetch returns only once the connection closes.
        QTest::newRow("endless header") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'a'))
                                        << QByteArray("400 Bad Request") << QByteArray()
                                        << QByteArray("400 Bad Request\n");
    }
    void requests()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        const QByteArray reply = fetch(m_server->port(), request);
        // A reply of "not connected" or "no end: ..." from fetch has no blank line, so it fails
        // here.
        const qsizetype split = reply.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        const QByteArray head = reply.left(split);
        QVERIFY2(head.startsWith("HTTP/1.1 " + status + "\r\n"), head.constData());
        if (!type.isEmpty())
            QVERIFY(head.contains("\r\nContent-Type: " + type + "\r\n"));
        // The body after the four separator bytes is compared whole, so any extra or missing byte
        // fails the row.
        QCOMPARE(reply.mid(split + 4), body);
    }

    // Idle connections, however many, do not keep a page from being served:
    // past the cap the ones silent longest are closed.
    void idleConnectionsDoNotStopAPage()
    {
        // A server of its own, so that these 200 sockets leave m_server untouched.
        SiteServer server(QDir(m_dir.path()).filePath("site"));
        QVERIFY(server.listen());
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        int connected = 0;
        // None of these sockets ever sends a byte; all 200 must be connected before the page is
        // fetched.
        for (int i = 0; i < 200; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            connect(idle.back().get(), &QTcpSocket::connected, this, [&connected] { ++connected; });
            idle.back()->connectToHost(QHostAddress::LocalHost, server.port());
        }
        // The counter rises only in slots run while qWaitFor processes events.
        QVERIFY(QTest::qWaitFor([&] { return connected == 200; }, 10000));
        // This extra connection must still get the whole page despite the 200 open ones.
        const QByteArray reply = fetch(server.port(), "GET /default.htm HTTP/1.1\r\n\r\n");
        QVERIFY2(reply.startsWith("HTTP/1.1 200 OK\r\n") && reply.endsWith("<title>home</title>"), reply.constData());
        const auto closed = [&] {
            return std::count_if(idle.begin(), idle.end(),
                                 [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
        };
        // Only the number closed is bounded: were the cap 100, at least 100 of the 200 would have
        // to close.
        QVERIFY2(QTest::qWaitFor([&] { return closed() >= 200 - SiteServer::kMostConnections; }, 5000),
                 qPrintable(QString::number(closed())));
        // The newest stay open.
        QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
    }

    // A connection that stays silent is closed after the idle timeout,
    // whether it sent nothing or stopped inside its request; the default
    // timeout is about ten seconds.
    void silentConnectionIsClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a request") << QByteArray("GET /default.htm HTTP/1.1\r\nHost: x");
    }
    void silentConnectionIsClosed()
    {
        QFETCH(QByteArray, sent);
        // The default is only checked here; the server under test gets a 300 ms timeout as its
        // third argument so the test runs fast.
        QCOMPARE(SiteServer::kIdleTimeoutMs, 10000);
        SiteServer server(QDir(m_dir.path()).filePath("site"), nullptr, 300);
        QVERIFY(server.listen());
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(s.waitForConnected(5000));
        // Writing an empty array sends nothing, which gives the "nothing" row.
        s.write(sent);
        QElapsedTimer t;
        t.start();
        QVERIFY(QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; }, 5000));
        // The 250 ms bound leaves 50 ms of slack under the 300 ms timeout for timer coarseness; a
        // close much sooner fails the test.
        QVERIFY(t.elapsed() >= 250);
        // The connection closes without any reply, not even a 400 for the half request.
        QCOMPARE(s.readAll(), QByteArray());
    }

private:
    static QByteArray bigFile()
    {
        QByteArray data;
        // Appends numbered lines until the size first reaches at least 3 MiB plus 17 bytes; the
        // last line may run a few bytes past that.
        for (int i = 0; data.size() < 3 * 1024 * 1024 + 17; ++i)
            data += QByteArray::number(i) + '\n';
        return data;
    }

    // Sends a request and reads the reply until the server closes.
    static QByteArray fetch(quint16 port, const QByteArray &request)
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        // Returns text that the callers' checks are bound to reject instead of an empty reply.
        if (!s.waitForConnected(5000))
            return "not connected";
        s.write(request);
        QByteArray reply;
        // Gathers bytes on every poll because readAll drains the buffer; if the server never
        // closes, the result is "no end:" followed by at most 200 bytes of what arrived.
        if (!QTest::qWaitFor(
                [&] {
                    reply += s.readAll();
                    return s.state() == QAbstractSocket::UnconnectedState;
                },
                5000))
            return "no end: " + reply.left(200);
        // Picks up any bytes that came with the close after the last poll.
        return reply + s.readAll();
    }

    void write(const QString &path, const QByteArray &data)
    {
        // Creates missing parent folders, such as "site-other" for "site-other/page.htm", which
        // initTestCase never made.
        QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(path)).path());
        QFile f(m_dir.filePath(path));
        // A failed QVERIFY returns only from this helper, but the failure is still recorded for
        // the test.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_dir;
    // Null until initTestCase; the test object frees it as its Qt parent.
    SiteServer *m_server = nullptr;
};

// A core application is enough, since this test shows no windows.
QTEST_GUILESS_MAIN(TestSiteServer)
#include "tst_site_server.moc"
