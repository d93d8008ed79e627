// The server of the site's pages in the browser process: the files inside
// the site folder and nothing else, over plain HTTP.
#include "browser/process/SiteServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvix::site;

class TestSiteServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        QVERIFY(root.mkpath("site/sub") && root.mkpath("secret"));
        write("site/index.html", "<title>index</title>");
        write("site/default.htm", "<title>home</title>");
        write("site/style.css", "body{}");
        write("site/sub/index.html", "<title>sub</title>");
        write("site/.hidden", "hidden");
        write("secret/passwords", "hunter2");
        write("site-other/page.htm", "outside");
        QVERIFY(QFile::link(root.filePath("secret/passwords"), root.filePath("site/link")));
        QVERIFY(QFile::link(root.filePath("secret"), root.filePath("site/linkdir")));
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
        QTest::newRow("root") << "/"
                              << "index.html";
        QTest::newRow("folder") << "/sub/"
                                << "sub/index.html";
        QTest::newRow("query and fragment") << "/default.htm?a=1#top"
                                            << "default.htm";
        QTest::newRow("escaped") << "/%64efault.htm"
                                 << "default.htm";
        QTest::newRow("missing") << "/nothing.htm"
                                 << "";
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
        const QString expected = file.isEmpty() ? QString() : QDir(m_dir.filePath("site")).canonicalPath() + '/' + file;
        QCOMPARE(m_server->fileFor(target), expected);
    }

    void requests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("page") << QByteArray("GET /default.htm HTTP/1.1\r\nHost: www.quorvix.example\r\n\r\n")
                              << QByteArray("200 OK") << QByteArray("text/html; charset=utf-8")
                              << QByteArray("<title>home</title>");
        QTest::newRow("style") << QByteArray("GET /style.css HTTP/1.0\r\n\r\n") << QByteArray("200 OK")
                               << QByteArray("text/css; charset=utf-8") << QByteArray("body{}");
        QTest::newRow("head") << QByteArray("HEAD /default.htm HTTP/1.1\r\n\r\n") << QByteArray("200 OK")
                              << QByteArray("text/html; charset=utf-8") << QByteArray();
        QTest::newRow("outside") << QByteArray("GET /../secret/passwords HTTP/1.1\r\n\r\n")
                                 << QByteArray("404 Not Found") << QByteArray() << QByteArray("404 Not Found\n");
        QTest::newRow("post") << QByteArray("POST /default.htm HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
                              << QByteArray("405 Method Not Allowed") << QByteArray()
                              << QByteArray("405 Method Not Allowed\n");
        QTest::newRow("garbage") << QByteArray("hello\r\n\r\n") << QByteArray("400 Bad Request") << QByteArray()
                                 << QByteArray("400 Bad Request\n");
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
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(s.waitForConnected(5000));
        s.write(request);
        QByteArray reply;
        QVERIFY(QTest::qWaitFor(
            [&] {
                reply += s.readAll();
                return s.state() == QAbstractSocket::UnconnectedState;
            },
            5000));
        reply += s.readAll();
        const qsizetype split = reply.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        const QByteArray head = reply.left(split);
        QVERIFY2(head.startsWith("HTTP/1.1 " + status + "\r\n"), head.constData());
        if (!type.isEmpty())
            QVERIFY(head.contains("\r\nContent-Type: " + type + "\r\n"));
        QCOMPARE(reply.mid(split + 4), body);
    }

private:
    void write(const QString &path, const QByteArray &data)
    {
        QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(path)).path());
        QFile f(m_dir.filePath(path));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_dir;
    SiteServer *m_server = nullptr;
};

QTEST_GUILESS_MAIN(TestSiteServer)
#include "tst_site_server.moc"
