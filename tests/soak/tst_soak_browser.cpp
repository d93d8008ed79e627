// Two hundred open-and-close cycles of the browser container with the real
// web engine, against the loopback server that serves the site; each cycle
// builds the engine's pages afresh.
#include "FakePane.h"
#include "Journal.h"
#include "Soak.h"
#include "VirtualDesktop.h"

#include "browser/BrowserWindow.h"
#include "browser/MDIForm1.h"
#include "browser/Site.h"
#include "browser/WebPane.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace quorvix;
using namespace quorvix::site;

namespace {

// Runs the event loop itself until done() or the time is up. QTest::qWaitFor
// sleeps between its rounds of events, and every task the engine hands to
// this thread waits out such a sleep: a page then takes seconds to load.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    // Not a QEventLoop: once the program has ended with its last window,
    // every new event loop returns at once.
    QTimer poll;
    poll.start(5);
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

} // namespace

class TestSoakBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("QUORVIX_SITE"))
            QSKIP("needs the loopback web server (QUORVIX_SITE)");
    }

    // The real engine: every cycle ends with the page's name in the caption
    // and no web view left. Its memory is not held to a limit: the engine
    // itself keeps about 50 kB of every web view made and destroyed, as a
    // bare QWebEngineView does on its own.
    void twoHundredOpenAndClose() { cycles(soak::Measure::None); }

    // The same cycles with a stand-in for the engine: what the windows
    // themselves hold stays flat.
    void twoHundredOpenAndCloseWithoutEngine()
    {
        site::setWebPaneFactory([](QWidget *parent) {
            auto *p = new FakePane(parent);
            QTimer::singleShot(1, p, [p] { p->finish(kHomeName); });
            return p;
        });
        cycles(soak::Measure::Heap);
        site::setWebPaneFactory(nullptr);
    }

private:
    static constexpr const char *kHomeName = "Virtual Quorvix\u00AE \u2014 Buy the Rubber Stamp";

    void cycles(soak::Measure measure)
    {
        test::VirtualDesktop d;
        // QUORVIX_SOAK_ROUNDS shortens a run by hand.
        const int asked = qEnvironmentVariableIntValue("QUORVIX_SOAK_ROUNDS");
        const int rounds = asked > 0 ? asked : 200;
        const bool ok = soak::run(
            rounds,
            [&](int) {
                site::OpenHomePage();
                auto &home = Host::form<frmBrowser>();
                QVERIFY(runUntil([&] { return home.browser() && !home.browser()->busy(); }, 30000));
                d.clock.runFor(5);
                QCOMPARE(home.windowTitle(), QString::fromUtf8(kHomeName));
                Host::form<MDIForm1>().close();
                QVERIFY(!Host::isLoaded<MDIForm1>() && !Host::isLoaded<frmBrowser>());
                Host::reset(); // the program would end with its last window; the soak goes on
                Journal::clear();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                int views = 0;
                for (QWidget *w : QApplication::allWidgets())
                    views += w->objectName() == QLatin1String("brwWebBrowser");
                QCOMPARE(views, 0);
            },
            measure);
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
