// The browser windows with the real web engine, as the browser process has
// them, against the loopback server that serves the site (QUORVIX_SITE).
#include "VirtualDesktop.h"

#include "browser/BrowserWindow.h"
#include "browser/MDIForm1.h"
#include "browser/Operations.h"
#include "browser/Steps.h"
#include "browser/engine/WebEnginePane.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace quorvix;
using namespace quorvix::site;

class TestBrowserEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("QUORVIX_SITE"))
            QSKIP("needs the loopback web server (QUORVIX_SITE)");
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
        QCOMPARE(home.windowTitle(), "Virtual Quorvix\u00AE \u2014 Buy the Rubber Stamp");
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

    void cleanupTestCase() { releaseEngine(); }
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
