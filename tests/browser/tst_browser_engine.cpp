// The browser windows with the real web engine, as the browser process has
// them, against the loopback server that serves the site (QUORVIX_SITE), and
// the fences that hold against a hostile page.
#include "App.h"
#include "VirtualDesktop.h"

#include "browser/BrowserWindow.h"
#include "browser/MDIForm1.h"
#include "browser/Operations.h"
#include "browser/SiteAddress.h"
#include "browser/Steps.h"
#include "browser/engine/WebEnginePane.h"
#include "browser/process/SiteServer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

using namespace quorvix;
using namespace quorvix::site;

namespace {

const QString kHomeTitle = QStringLiteral("Virtual Quorvix\u00AE \u2014 Buy the Rubber Stamp");

// What the browser logs under quorvix.browser.
QStringList &browserLog()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler g_previous = nullptr;

void logHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "quorvix.browser")
        browserLog() << message;
    g_previous(type, context, message);
}

bool logged(const QString &part)
{
    return std::any_of(browserLog().begin(), browserLog().end(),
                       [&](const QString &line) { return line.contains(part); });
}

// A loopback server of the test's own: it counts the connections that reach
// it, keeps what they send and gives every request the same answer.
class CountingServer : public QObject {
public:
    explicit CountingServer(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray data = s->readAll();
                    received += data;
                    if (received.contains("\r\n\r\n") && !s->property("answered").toBool()) {
                        s->setProperty("answered", true);
                        s->write(m_answer);
                        s->disconnectFromHost();
                    }
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    int connections = 0;
    QByteArray received;

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

} // namespace

class TestBrowserEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("QUORVIX_SITE"))
            QSKIP("needs the loopback web server (QUORVIX_SITE)");
        QVERIFY(m_dir.isValid());
        g_previous = qInstallMessageHandler(logHandler);
        QLoggingCategory::setFilterRules(QStringLiteral("quorvix.browser=true"));

        // A stand-in for the desktop's opener, first on the path: it records
        // every call.
        QVERIFY(QDir(m_dir.path()).mkpath("bin"));
        const QString opener = m_dir.filePath("bin/xdg-open");
        write(opener, "#!/bin/sh\necho \"$@\" >> '" + m_dir.filePath("opened").toUtf8() + "'\n");
        QVERIFY(QFile::setPermissions(opener, QFile::permissions(opener) | QFile::ExeOwner));
        qputenv("PATH", m_dir.filePath("bin").toUtf8() + ':' + qgetenv("PATH"));

        // A proxy that fails every request, named in the environment and
        // taken up as the desktop's proxy would be.
        for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy"})
            qputenv(v, m_proxy.address().toUtf8());
        QNetworkProxyFactory::setUseSystemConfiguration(true);

        // Our own host, served as the browser process serves it.
        const QByteArray site = qgetenv("QUORVIX_SITE");
        qunsetenv("QUORVIX_SITE");
        m_ownSite = std::make_unique<SiteServer>(App::path() + QStringLiteral("/site"));
        serveOwnSite(*m_ownSite);
        qputenv("QUORVIX_SITE", site);
        QVERIFY(m_ownSite->port() > 0);

        // Tiny local pages: links to other schemes, and a page that tries
        // every way out to the test's own server.
        const QString target = m_target.address();
        write(m_dir.filePath("smb.htm"), linkPage("smb://203.0.113.5/x"));
        write(m_dir.filePath("mailto.htm"), linkPage("mailto:someone@example.com"));
        write(m_dir.filePath("done.htm"), "<!doctype html><title>done</title>");
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.filePath("picture.png")));
        write(m_dir.filePath("local.htm"),
              "<!doctype html><title>local</title><style>body{margin:0}"
              "button{position:fixed;left:0;top:0;width:100%;height:100%;opacity:0.5}</style>"
              "<p>Local text</p><img class=local src=picture.png>"
              "<img src='"
                  + target.toUtf8() + "/img.png'><iframe src='" + target.toUtf8()
                  + "/frame'></iframe>"
                    "<script>new WebSocket('ws://127.0.0.1:"
                  + QByteArray::number(m_target.port())
                  + "/ws' + location.pathname);"
                    "fetch('"
                  + target.toUtf8()
                  + "/fetch').catch(function(){});"
                    "var x = new XMLHttpRequest(); x.open('GET', '"
                  + target.toUtf8()
                  + "/xhr'); x.send();</script>"
                    "<form method=post action='"
                  + target.toUtf8()
                  + "/post'><input type=hidden name=a value=b>"
                    "<button>Send</button></form>");
        setWebPaneFactory(createEnginePane);
    }

    // "Working..." while the page loads, then its title; the windows that
    // were asked for pages hidden get them too.
    void busyCaptionThenTitle()
    {
        test::VirtualDesktop d;
        runSteps(steps::openHomePage());
        auto &home = Host::form<frmBrowser>();
        auto &faq = Host::form<frmBrowser1>();
        QVERIFY(home.browser());
        QVERIFY(home.brwWebBrowser()->inherits("QWebEngineView"));
        d.clock.runFor(5);
        QCOMPARE(home.windowTitle(), "Working...");

        // The pages arrive over the real event loop.
        QVERIFY(QTest::qWaitFor([&] { return !home.browser()->busy() && !faq.browser()->busy(); }, 30000));
        d.clock.runFor(5);
        QVERIFY(!home.timer("timTimer")->enabled());
        QCOMPARE(home.windowTitle(), kHomeTitle);
        QCOMPARE(faq.windowTitle(), "Virtual Quorvix\u00AE \u2014 Frequently Asked Questions");
        QCOMPARE(Host::form<MDIForm1>().visibleWindows(), QStringList{"frmBrowser"});

        // Enter in the address box: the read-me page, the list unchanged.
        Host::form<MDIForm1>().activateWindow();
        // The engine starts its own processes meanwhile: on a busy machine the
        // window manager-less server can take a while to hand over the focus.
        QVERIFY(QTest::qWaitForWindowActive(&Host::form<MDIForm1>(), 30000));
        QTest::mouseClick(home.cboAddress()->lineEdit(), Qt::LeftButton);
        home.cboAddress()->setEditText(qEnvironmentVariable("QUORVIX_SITE") + "/READMEREG.htm");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        d.clock.runFor(5);
        QCOMPARE(home.windowTitle(), "Working...");
        QVERIFY(QTest::qWaitFor([&] { return !home.browser()->busy(); }, 30000));
        d.clock.runFor(5);
        QCOMPARE(home.windowTitle(), "Virtual Quorvix\u00AE \u2014 Read Me and Registration");
        QCOMPARE(home.cboAddress()->count(), 1);
    }

    // What a hostile page cannot do. A local page is clicked in its middle
    // (a link or a button covers it); the stand-in opener must not be run,
    // the test's server must see nothing, and the browser logs what it
    // refused. Our own host shows its home page in good time, whatever
    // scheme the site names and whatever proxy is set.
    void fences_data()
    {
        QTest::addColumn<QString>("page"); // a local page, or a site address ("" for our own)
        QTest::addColumn<QString>("title");
        // What the log says once the click is refused; empty: a link to
        // another local page below it shows when the click has been dealt with.
        QTest::addColumn<QString>("refused");
        QTest::newRow("smb: link") << "smb.htm"
                                   << "smb"
                                   << "";
        QTest::newRow("mailto: link") << "mailto.htm"
                                      << "mailto"
                                      << "";
        QTest::newRow("local page reaches no network") << "local.htm"
                                                       << "local" << m_target.address() + "/post\"";
        QTest::newRow("own host with a proxy set") << "" << kHomeTitle << "";
        QTest::newRow("own host named with https") << "https://www.quorvix.example" << kHomeTitle << "";
    }
    void fences()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(QString, refused);
        browserLog().clear();
        m_target.connections = 0;
        QFile::remove(m_dir.filePath("opened"));
        m_proxy.received.clear();
        if (page.endsWith(".htm"))
            localPage(m_dir.filePath(page), title, refused);
        else
            openOwnHost(page);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QFile::exists(m_dir.filePath("opened")), false);
        QCOMPARE(m_target.connections, 0);
        QVERIFY2(!m_proxy.received.contains(ownHost().toUtf8()), m_proxy.received.left(300).constData());
    }

    void cleanupTestCase() { releaseEngine(); }

private:
    void localPage(const QString &path, const QString &title, const QString &refused)
    {
        std::unique_ptr<WebPane> pane(createEnginePane(nullptr));
        auto *view = qobject_cast<QWebEngineView *>(pane->widget());
        QVERIFY(view);
        view->resize(400, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        pane->navigate(QUrl::fromLocalFile(path));
        QVERIFY(QTest::qWaitFor([&] { return !pane->busy(); }, 30000));
        QCOMPARE(pane->locationName(), title);
        // The picture beside it shows.
        if (title == "local") {
            QVariant width;
            view->page()->runJavaScript(QStringLiteral("document.querySelector('img.local').naturalWidth"),
                                        QWebEngineScript::ApplicationWorld, [&](const QVariant &v) { width = v; });
            QVERIFY(QTest::qWaitFor([&] { return width.isValid(); }, 10000));
            QCOMPARE(width.toInt(), 7);
            // Script the page cannot run, run by the engine on its behalf:
            // its WebSocket is blocked all the same, and logged.
            const QString ws = QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_target.port());
            view->page()->runJavaScript("new WebSocket('" + ws + "' + location.pathname)",
                                        QWebEngineScript::ApplicationWorld);
            QVERIFY2(QTest::qWaitFor([&] { return logged(ws) || m_target.connections; }, 15000),
                     qPrintable(browserLog().join('\n')));
        }
        QVERIFY(QTest::qWaitFor([&] { return view->focusProxy() != nullptr; }, 10000));
        QWidget *input = view->focusProxy();
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(200, 75));
        if (refused.isEmpty()) {
            // Then the local link below: once it has led on, the click above
            // has been dealt with.
            QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(200, 225));
            QVERIFY(QTest::qWaitFor(
                [&] { return pane->locationName() == "done" || QFile::exists(m_dir.filePath("opened")); }, 15000));
        } else {
            QVERIFY2(QTest::qWaitFor([&] { return logged(refused) || m_target.connections; }, 15000),
                     qPrintable(browserLog().join('\n')));
        }
    }

    void openOwnHost(const QString &site)
    {
        const QByteArray saved = qgetenv("QUORVIX_SITE");
        const auto restore = qScopeGuard([&] { qputenv("QUORVIX_SITE", saved); });
        if (site.isEmpty())
            qunsetenv("QUORVIX_SITE");
        else
            qputenv("QUORVIX_SITE", site.toUtf8());
        test::VirtualDesktop d;
        runSteps(steps::openHomePage());
        auto &home = Host::form<frmBrowser>();
        QVERIFY(home.browser());
        d.clock.runFor(5);
        QCOMPARE(home.windowTitle(), "Working...");
        // A busy machine starts the engine's page processes slowly; a site
        // that is never answered keeps the window busy for good.
        QVERIFY2(QTest::qWaitFor([&] { return !home.browser()->busy(); }, 20000),
                 m_proxy.received.left(300).constData());
        d.clock.runFor(5);
        QCOMPARE(home.windowTitle(), kHomeTitle);
        QCOMPARE(home.cboAddress()->currentText(), "http://www.quorvix.example/default.htm");
    }

    static QByteArray linkPage(const QByteArray &href)
    {
        return "<!doctype html><title>" + href.left(href.indexOf(':')) + "</title>"
               + "<style>body{margin:0}a{display:block;width:100vw;height:50vh}</style><a href='" + href
               + "'>Help</a><a href=done.htm>Done</a>";
    }

    static void write(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir m_dir;
    CountingServer m_target{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"};
    CountingServer m_proxy{"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
    std::unique_ptr<SiteServer> m_ownSite;
};

int main(int argc, char *argv[])
{
    // The engine shares its GL contexts with the widgets it sits in.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestBrowserEngine t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_browser_engine.moc"
