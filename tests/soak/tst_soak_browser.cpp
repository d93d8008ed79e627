// Two hundred open-and-close cycles of the browser container with the real
// web engine, against the loopback server that serves the site. Each cycle
// starts the engine's page afresh, seconds on a small machine: labelled
// "long", run by hand with `ctest -L long`.
#include "Soak.h"
#include "VirtualDesktop.h"

#include "browser/BrowserWindow.h"
#include "browser/MDIForm1.h"
#include "browser/Site.h"
#include "browser/WebPane.h"

#include <QApplication>
#include <QTest>

using namespace quorvix;
using namespace quorvix::site;

class TestSoakBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("QUORVIX_SITE"))
            QSKIP("needs the loopback web server (QUORVIX_SITE)");
    }

    void twoHundredOpenAndClose()
    {
        test::VirtualDesktop d;
        const bool ok = soak::run(200, [&](int) {
            site::OpenHomePage();
            auto &home = Host::form<frmBrowser>();
            QVERIFY(QTest::qWaitFor([&] { return home.browser() && !home.browser()->busy(); }, 30000));
            d.clock.runFor(5);
            QCOMPARE(home.windowTitle(), "Virtual Quorvix\u00AE \u2014 Buy the Rubber Stamp");
            Host::form<MDIForm1>().close();
            QVERIFY(!Host::isLoaded<MDIForm1>() && !Host::isLoaded<frmBrowser>());
            Host::reset(); // the program would end with its last window; the soak goes on
        });
        QVERIFY(ok);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestSoakBrowser t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_soak_browser.moc"
