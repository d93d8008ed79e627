// The program's side of the browser process: operations sent as steps to a
// browser process started on first use, the container counted as a loaded
// window while that process runs, and no browser process outliving its
// container or the program. The browser here is fake_browser: the real
// windows and channel with a stand-in engine.
#include "App.h"
#include "Sound.h"
#include "VirtualDesktop.h"
#include "browser/BrowserProcess.h"
#include "browser/Operations.h"
#include "browser/Site.h"
#include "frmPitch1.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

using namespace quorvix;
using namespace quorvix::site;

namespace {

const QString kSite = QStringLiteral("http://site.test:8080");

// Another window of the program, so that closing the browser does not end it.
class Keeper : public Form {
public:
    Keeper() : Form({.name = "Keeper"}) {}
};

bool running(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

qint64 browserPid()
{
    auto *b = Host::ifLoaded<BrowserProcess>();
    return b ? b->processId() : 0;
}

} // namespace

class TestBrowserProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("QUORVIX_SITE", kSite.toUtf8());
        qputenv("FAKE_BROWSER_LOG", logPath().toUtf8());
        BrowserProcess::setProgramForTests(QDir(App::path()).filePath("fake_browser"));
        QVERIFY(BrowserProcess::available());
    }
    void init() { QFile::remove(logPath()); }

    // The steps reach one browser process in order, whatever it writes
    // besides its replies; its windows do what the operations say.
    void operationsRunInTheBrowser_data()
    {
        QTest::addColumn<bool>("junk");
        QTest::newRow("plain") << false;
        QTest::newRow("odd lines from the browser") << true;
    }
    void operationsRunInTheBrowser()
    {
        QFETCH(bool, junk);
        qputenv("FAKE_BROWSER_JUNK", junk ? "1" : "0");
        test::VirtualDesktop d;
        Host::form<Keeper>();
        OpenFaqPage();
        QCOMPARE(Host::loadedNames(), (QStringList{"Keeper", "quorvix-browser"}));
        const qint64 pid = browserPid();
        OpenReadmePage();
        QCOMPARE(browserPid(), pid);
        const QStringList expected{"load MDIForm1",
                                   "load frmBrowser",
                                   "show frmBrowser",
                                   "show MDIForm1",
                                   "url " + kSite + "/default.htm",
                                   "show frmBrowser",
                                   "load frmBrowser1",
                                   "show frmBrowser1",
                                   "url " + kSite + "/FAQs_bone_flip_off_give_vulgar_hand_gesture_epithet.htm",
                                   "show frmBrowser1",
                                   "hide frmBrowser",
                                   "show MDIForm1",
                                   "load frmBrowserReadme",
                                   "show frmBrowserReadme",
                                   "url " + kSite + "/READMEREG.htm",
                                   "show frmBrowserReadme",
                                   "show MDIForm1"};
        QVERIFY2(QTest::qWaitFor([&] { return windowEvents().size() >= expected.size(); }, 20000),
                 qPrintable(windowEvents().join('\n')));
        QCOMPARE(windowEvents(), expected);
        QCOMPARE(d.events({"browser"}),
                 (QStringList{"browser show frmBrowser1", "browser hide frmBrowser", "browser show MDIForm1",
                              "browser start", "browser show frmBrowserReadme", "browser show MDIForm1"}));
        QVERIFY(running(pid));
        qputenv("FAKE_BROWSER_JUNK", "0");
    }

    // Closing the container ends the browser process and unloads it from
    // the program; the next operation starts a new one whose windows load
    // afresh. With no other window loaded the program ends with it.
    void closingTheContainer_data()
    {
        QTest::addColumn<bool>("keeper");
        QTest::newRow("another window loaded") << true;
        QTest::newRow("the browser was the last window") << false;
    }
    void closingTheContainer()
    {
        QFETCH(bool, keeper);
        test::VirtualDesktop d;
        Host::form<Keeper>();
        OpenHomePage();
        const qint64 pid = browserPid();
        QVERIFY(containerShown());
        if (!keeper) {
            Host::form<Keeper>().Unload();
            QVERIFY(!Host::ended()); // the container counts as loaded
        }
        ::kill(pid_t(pid), SIGUSR1);
        QVERIFY(QTest::qWaitFor([] { return !Host::isLoaded<BrowserProcess>(); }, 20000));
        QVERIFY(!running(pid));
        QVERIFY(windowEvents().contains("unload MDIForm1"));
        QCOMPARE(Host::ended(), !keeper);
        if (!keeper)
            return;
        QFile::remove(logPath());
        OpenHomePage();
        QVERIFY(browserPid() != pid);
        QVERIFY(containerShown());
        QCOMPARE(windowEvents().mid(0, 2), (QStringList{"load MDIForm1", "load frmBrowser"}));
    }

    // A buy starts the browser process before its cue, so that the process
    // starts while the cue sounds; the steps still go only once the cue has
    // played, and the windows follow them.
    void buyStartsTheBrowserBeforeItsCue_data()
    {
        QTest::addColumn<bool>("pitch");
        QTest::newRow("a pitch's buy button") << true;
        QTest::newRow("the console's buy entry") << false;
    }
    void buyStartsTheBrowserBeforeItsCue()
    {
        QFETCH(bool, pitch);
        test::VirtualDesktop d;
        QStringList sent;
        if (pitch) {
            Form &f = Host::form<pitches::frmPitch1>();
            f.Show();
            f.button("OKButton")->click();
            sent = steps::openHomePage();
        } else {
            BuyAtWebsite();
            sent = steps::showContainer();
        }
        const qint64 cue = Sound::decode(Sound::resolve("0002 YES YES YES quickie.wav")).lengthMs();
        QStringList expected{"0 browser start", "0 cue 0002 YES YES YES quickie.wav"};
        for (const QString &s : sent)
            expected << QString::number(cue) + " browser " + s;
        QCOMPARE(d.lines({"cue", "browser"}), expected);
        QVERIFY(running(browserPid()));
        QVERIFY2(containerShown(), qPrintable(windowEvents().join('\n')));
        QCOMPARE(windowEvents().mid(0, 2), (QStringList{"load MDIForm1", "load frmBrowser"}));
    }

    // Quit, Exit and End end the program at once: the browser process goes
    // with it, running no unload handler; so does one started ahead of steps
    // that never came.
    void endingTheProgramEndsTheBrowser_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("container open") << true;
        QTest::newRow("started ahead, no steps yet") << false;
    }
    void endingTheProgramEndsTheBrowser()
    {
        QFETCH(bool, opened);
        qint64 pid = 0;
        {
            test::VirtualDesktop d;
            Host::form<Keeper>();
            if (opened) {
                OpenHomePage();
                QVERIFY(containerShown());
            } else {
                StartBrowser();
            }
            pid = browserPid();
            QVERIFY(running(pid));
            Host::End();
        } // the host lets go of its windows
        QVERIFY(!running(pid));
        QVERIFY(!windowEvents().contains("unload MDIForm1"));
        if (!opened)
            QCOMPARE(windowEvents(), QStringList{});
    }

    // A program that dies closes the browser's input: the browser ends.
    void browserEndsWithItsInput()
    {
        QProcess p;
        p.setProgram(BrowserProcess::program());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        p.write("show MDIForm1\nsync 1\n");
        QVERIFY(QTest::qWaitFor([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(p.readLine(), QByteArray("done 1\n"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.readAll(), QByteArray("end\n"));
        // Steps it does not know are not run.
        QFile::remove(logPath());
        p.start();
        p.write("show Form1\nunload MDIForm1\nshow MDIForm1 now\nsync 2\n");
        QVERIFY(QTest::qWaitFor([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(p.readLine(), QByteArray("done 2\n"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(windowEvents(), QStringList{});
        // The rest of an overlong line is dropped: a step that follows the
        // part that overflowed does not run.
        QFile::remove(logPath());
        p.start();
        p.write(QByteArray(4096, 'x') + "show MDIForm1\nsync 3\n");
        QVERIFY(QTest::qWaitFor([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(p.readLine(), QByteArray("done 3\n"));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(windowEvents(), QStringList{});
    }

    // A line from the browser too long to be a reply is dropped whole: what
    // follows the part that overflowed is not read as a reply of its own.
    void overlongReplyRunsNothing()
    {
        qputenv("FAKE_BROWSER_JUNK", "2");
        const auto restore = qScopeGuard([] { qputenv("FAKE_BROWSER_JUNK", "0"); });
        test::VirtualDesktop d;
        Host::form<Keeper>();
        OpenHomePage();
        QVERIFY(containerShown());
        ::kill(pid_t(browserPid()), SIGUSR1);
        QVERIFY(QTest::qWaitFor([] { return !Host::isLoaded<BrowserProcess>(); }, 20000));
        // Read as "end", the browser's close would have ended the program.
        QVERIFY(!Host::ended());
        QCOMPARE(d.events({"browser"}).filter(QRegularExpression("^browser (end|closed)$")),
                 QStringList{"browser closed"});
    }

    // A browser that has said it ends but does not exit is killed after the
    // deadline on the program's clock, and the program goes on.
    void browserThatDoesNotEndIsKilled()
    {
        qputenv("FAKE_BROWSER_HANG", "1");
        const auto restore = qScopeGuard([] { qunsetenv("FAKE_BROWSER_HANG"); });
        test::VirtualDesktop d;
        Host::form<Keeper>();
        OpenHomePage();
        QVERIFY(containerShown());
        const qint64 pid = browserPid();
        ::kill(pid_t(pid), SIGUSR1);
        QVERIFY(QTest::qWaitFor([&] { return d.events({"browser"}).contains("browser closed"); }, 20000));
        d.clock.runFor(BrowserProcess::kEndDeadlineMs - 1);
        QTest::qWait(0);
        QVERIFY(Host::isLoaded<BrowserProcess>());
        QVERIFY(running(pid));
        d.clock.runFor(1);
        QVERIFY(QTest::qWaitFor([] { return !Host::isLoaded<BrowserProcess>(); }, 10000));
        QVERIFY(!running(pid));
        QVERIFY(!Host::ended());
    }

    // A browser started without its channel has no program to serve: it
    // says so and ends at once.
    void browserWithoutChannelEnds_data()
    {
        QTest::addColumn<int>("closed");
        QTest::newRow("standard input closed") << 0;
        QTest::newRow("standard output closed") << 1;
    }
    void browserWithoutChannelEnds()
    {
        QFETCH(int, closed);
        QProcess p;
        p.setProgram(QDir(App::path()).filePath("quorvix-browser"));
        p.setChildProcessModifier([closed] { ::close(closed); });
        // Run by root, the engine needs its sandbox off to start at all.
        if (::getuid() == 0) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
            p.setProcessEnvironment(env);
        }
        p.start();
        const auto kill = qScopeGuard([&] {
            p.kill();
            p.waitForFinished(5000);
        });
        QVERIFY(p.waitForStarted(5000));
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(p.readAllStandardError().contains("no channel to the program"), "no message");
    }

    // Without its browser the program goes on; nothing is loaded for it.
    void noBrowserBesideTheProgram()
    {
        BrowserProcess::setProgramForTests(m_dir.filePath("no-such-browser"));
        const auto restore =
            qScopeGuard([] { BrowserProcess::setProgramForTests(QDir(App::path()).filePath("fake_browser")); });
        test::VirtualDesktop d;
        Host::form<Keeper>();
        OpenHomePage();
        QCOMPARE(Host::loadedNames(), QStringList{"Keeper"});
        QVERIFY(!Host::ended());
    }

    // On the virtual clock with no browser to start, the steps are the
    // request; the console's entry plays its cue before them.
    void buyPlaysItsCueFirst()
    {
        BrowserProcess::setProgramForTests({});
        const auto restore =
            qScopeGuard([] { BrowserProcess::setProgramForTests(QDir(App::path()).filePath("fake_browser")); });
        test::VirtualDesktop d;
        BuyAtWebsite();
        const qint64 cue = Sound::decode(Sound::resolve("0002 YES YES YES quickie.wav")).lengthMs();
        QVERIFY(cue > 0);
        QCOMPARE(d.lines({"cue", "browser"}),
                 (QStringList{"0 cue 0002 YES YES YES quickie.wav", QString::number(cue) + " browser show MDIForm1"}));
        QVERIFY(Host::loadedNames().isEmpty());
    }

private:
    QString logPath() const { return m_dir.filePath("browser.log"); }
    // The fake browser's window and page events, in order.
    QStringList windowEvents() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("load ") || line.startsWith("show ") || line.startsWith("hide ")
                || line.startsWith("unload ") || line.startsWith("url "))
                out << QString::fromUtf8(line);
        return out;
    }
    // Waits until the browser process has shown its container.
    bool containerShown() const
    {
        return QTest::qWaitFor([this] { return windowEvents().contains("show MDIForm1"); }, 20000);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestBrowserProcess)
#include "tst_browser_process.moc"
