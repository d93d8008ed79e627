// The window host's rules on small windows built for the test.
#include "App.h"
#include "Form.h"
#include "VirtualDesktop.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace quorvix;

namespace {

int g_loads = 0;

class frmProbe : public Form {
public:
    // Positions and sizes are in form units, which the host turns into pixels at 15 units per
    // pixel: loadOnUseOnce expects left 1500 at x 100, width 3000 as 200 pixels, and the OK button
    // at 150, 150 as 10, 10.
    frmProbe()
        // clang-format off
        : Form({.name = "frmProbe", .caption = "Probe", .left = 1500, .top = 1500, .width = 3000, .height = 1500},
               {
                   {.name = "cmdOK", .kind = Kind::Button, .caption = "OK", .left = 150, .top = 150, .width = 1200,
                    .height = 375, .isDefault = true, .isCancel = true},
                   {.name = "List1", .kind = Kind::ListBox, .left = 150, .top = 600, .width = 1500, .height = 750},
                   {.name = "Timer1", .kind = Kind::Timer, .interval = 500},
               })
    // clang-format on
    {
        onClick("cmdOK", [this] { clicks << "ok"; });
        // The list's click reports the index as it stands when the click is raised, so clearing
        // the selection is recorded as "list -1".
        onClick("List1", [this] { clicks << QStringLiteral("list %1").arg(list("List1")->listIndex()); });
        onTimer("Timer1", [this] { Timer1_Timer(); });
    }
    // Fills the list with two rows, so that indices 0 and 1 are valid for the tests; g_loads lets
    // loadOnUseOnce count how often this runs.
    void Form_Load() override
    {
        ++g_loads;
        list("List1")->addItem("a");
        list("List1")->addItem("b");
    }
    // Stamps each tick with the virtual clock's time; once ticks reaches stopAfter the timer
    // disables itself, and with unloadOnTick the window unloads from inside its own handler.
    void Timer1_Timer()
    {
        ticks << Clock::instance().now();
        if (ticks.size() == stopAfter)
            timer("Timer1")->setEnabled(false);
        if (unloadOnTick)
            Unload();
    }
    QStringList clicks;
    QList<qint64> ticks;
    // Compared by equality with the tick count, so a test that wants the timer running throughout
    // raises it above the ticks it expects.
    int stopAfter = 3;
    bool unloadOnTick = false;
};

// Shown modal by the tests; closes itself on its timer.
class frmModal : public Form {
public:
    // Its timer starts running when the window loads, unlike frmProbe's, and its first tick at
    // 2000 ms unloads the window, which is what ends a ShowModal on it.
    frmModal()
        // clang-format off
        : Form({.name = "frmModal", .width = 1500, .height = 1500},
               {
                   {.name = "Timer1", .kind = Kind::Timer, .value = 1, .interval = 2000},
               })
    // clang-format on
    {
        onTimer("Timer1", [this] { Unload(); });
    }
};

class frmKeys : public Form {
public:
    // keyPreview lets the form's key handler see keys typed into its controls, here cmdA.
    frmKeys()
        // clang-format off
        : Form({.name = "frmKeys", .width = 1500, .height = 1500, .keyPreview = true},
               {
                   {.name = "cmdA", .kind = Kind::Button, .caption = "A", .width = 600, .height = 300},
               })
    // clang-format on
    {}
    // Records the key and then unloads, so a test can tell from isLoaded alone that the form saw a
    // key sent to one of its controls.
    void Form_KeyPress(int ascii) override
    {
        keys += QChar(ascii);
        Hide();
        Unload();
    }
    QString keys;
};

// A button that disables itself when pressed, and one after it.
class frmSelfDisabling : public Form {
public:
    frmSelfDisabling()
        // clang-format off
        : Form({.name = "frmSelfDisabling", .width = 3000, .height = 1500},
               {
                   {.name = "cmdOnce", .kind = Kind::Button, .caption = "Once", .width = 1200, .height = 375},
                   {.name = "cmdNext", .kind = Kind::Button, .caption = "Next", .top = 600, .width = 1200,
                    .height = 375},
               })
    // clang-format on
    {
        onClick("cmdOnce", [this] {
            clicks << "once";
            // Disables the button while it still has the focus; disabledControlKeepsTheFocus
            // checks that the focus stays on it.
            button("cmdOnce")->setEnabled(false);
        });
        onClick("cmdNext", [this] { clicks << "next"; });
    }
    QStringList clicks;
};

} // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    // Host::form builds and loads a window on first use and hands back the same one afterwards,
    // without showing it.
    void loadOnUseOnce()
    {
        test::VirtualDesktop d;
        g_loads = 0;
        frmProbe &a = Host::form<frmProbe>();
        frmProbe &b = Host::form<frmProbe>();
        QCOMPARE(&a, &b);
        QCOMPARE(g_loads, 1);
        QVERIFY(!a.isVisible());
        QCOMPARE(d.events({"load"}), QStringList{"load frmProbe"});
        QCOMPARE(a.geometry(), QRect(100, 100, 200, 100));
        QCOMPARE(a.button("cmdOK")->geometry(), QRect(10, 10, 80, 25));
    }

    // A window unloaded from its own timer handler ends the program as the last window, yet
    // Host::form then builds a fresh one: the list index 1 and the running timer set before do not
    // carry over.
    void unloadFromOwnHandlerThenRebuildAfresh()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        f.Show();
        f.unloadOnTick = true;
        f.list("List1")->setListIndex(1);
        f.timer("Timer1")->setEnabled(true);
        // The first tick comes at 500 ms and unloads the window.
        d.clock.runFor(600);
        QVERIFY(!Host::isLoaded<frmProbe>());
        frmProbe &g = Host::form<frmProbe>();
        QCOMPARE(g.list("List1")->listIndex(), -1);
        QVERIFY(!g.timer("Timer1")->enabled());
        QCOMPARE(d.events({"load", "unload", "end"}),
                 (QStringList{"load frmProbe", "unload frmProbe", "end", "load frmProbe"}));
    }

    // A timer counts its interval from when it is enabled: enabled at 100 with 500 ms, it ticks at
    // 600, 1100 and 1600 and then stops itself at stopAfter 3.
    void timerFirstTickAndSelfDisable()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        d.clock.runFor(100);
        f.timer("Timer1")->setEnabled(true); // at 100
        d.clock.runFor(5000);
        QCOMPARE(f.ticks, (QList<qint64>{600, 1100, 1600}));
        QVERIFY(!f.timer("Timer1")->enabled());
    }

    // Setting the index it already has raises no click; -1 and a selection made the user's way
    // each do.
    void listIndexRaisesClickOnlyOnChange()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        ListBox *l = f.list("List1");
        l->setListIndex(0);
        l->setListIndex(0);
        l->setListIndex(1);
        l->setListIndex(-1);
        l->setCurrentRow(0); // as a user's click does
        QCOMPARE(f.clicks, (QStringList{"list 0", "list 1", "list -1", "list 0"}));
    }

    // Tabbing into the list must not select a row, so the index stays -1 and no click is raised.
    void listFocusSelectsNothing()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        f.Show();
        f.list("List1")->setFocus();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f.list("List1"), &focusIn);
        QCOMPARE(f.list("List1")->listIndex(), -1);
        QVERIFY(f.clicks.isEmpty());
    }

    // While the modal loop runs, other windows' timers keep ticking at 500, 1000 and 1500; the
    // tick due at 2000, the same moment as the modal's own, runs only after ShowModal has
    // returned.
    void modalNestsWhileOtherTimersTick()
    {
        test::VirtualDesktop d;
        frmProbe &p = Host::form<frmProbe>();
        p.stopAfter = 100;
        p.timer("Timer1")->setEnabled(true);
        Host::form<frmModal>().ShowModal(); // returns when its 2000 ms timer unloads it
        QCOMPARE(d.clock.now(), 2000);
        QCOMPARE(p.ticks, (QList<qint64>{500, 1000, 1500}));
        d.clock.runFor(0);
        QCOMPARE(p.ticks, (QList<qint64>{500, 1000, 1500, 2000}));
        QVERIFY(!Host::isLoaded<frmModal>());
    }

    // Hiding the modal window ends ShowModal at 700 ms but leaves the window loaded.
    void modalReturnsWhenHidden()
    {
        test::VirtualDesktop d;
        Host::form<frmProbe>();
        d.clock.at(700, [] { Host::form<frmModal>().Hide(); });
        Host::form<frmModal>().ShowModal();
        QCOMPARE(d.clock.now(), 700);
        QVERIFY(Host::isLoaded<frmModal>());
    }

    // cmdOK is both the default and the cancel button, so Return and Escape each press it once.
    void defaultAndCancelKeys()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        f.Show();
        QTest::keyClick(&f, Qt::Key_Return);
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.clicks, (QStringList{"ok", "ok"}));
        f.button("cmdOK")->hide(); // a hidden default button is not pressed
        QTest::keyClick(&f, Qt::Key_Return);
        QCOMPARE(f.clicks.size(), 2);
    }

    void keyPreviewSeesKeysOfControls()
    {
        test::VirtualDesktop d;
        Host::form<frmProbe>();
        frmKeys &k = Host::form<frmKeys>();
        k.Show();
        QTest::keyClick(k.button("cmdA"), Qt::Key_X);
        QVERIFY(!Host::isLoaded<frmKeys>());
    }

    // A control disabled by a handler while it has the focus keeps it: keys
    // reach nothing there until Tab moves on.
    void disabledControlKeepsTheFocus()
    {
        test::VirtualDesktop d;
        frmSelfDisabling &f = Host::form<frmSelfDisabling>();
        f.Show();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.button("cmdOnce"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), f.button("cmdOnce"));
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(f.clicks, QStringList{"once"});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.button("cmdNext"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f.clicks, (QStringList{"once", "next"}));
    }

    // Closing the only loaded window unloads it and so ends the program.
    void closeButtonUnloadsAndLastWindowEnds()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        f.Show();
        f.close();
        QVERIFY(!Host::isLoaded<frmProbe>());
        QVERIFY(Host::ended());
        QCOMPARE(d.events({"unload", "end"}), (QStringList{"unload frmProbe", "end"}));
    }

    // End stops everything at once: no timer ticks afterwards and no unload handler runs, so the
    // window is still loaded.
    void endAtOnceRunsNothingMore()
    {
        test::VirtualDesktop d;
        frmProbe &f = Host::form<frmProbe>();
        f.timer("Timer1")->setEnabled(true);
        Host::End();
        d.clock.runFor(5000);
        QVERIFY(f.ticks.isEmpty());
        QVERIFY(Host::isLoaded<frmProbe>()); // no unload handler ran
        QCOMPARE(d.events({"end"}), QStringList{"end"});
    }

    // guard catches what the handler throws, shows it in a message box titled Virtual Quorvix,
    // then ends the program.
    void failureInHandlerIsReportedAndEnds()
    {
        test::VirtualDesktop d;
        Host::guard([] { throw std::runtime_error("no printer"); });
        QVERIFY(Host::ended());
        QCOMPARE(d.events({"msgbox", "end"}), (QStringList{"msgbox Virtual Quorvix | no printer", "end"}));
    }

    // A key that was never written reads back as the given default; the settings file lies under
    // XDG_CONFIG_HOME.
    void settingsRoundTrip()
    {
        Settings::write("Options", "Show Tips at Startup", "0");
        QCOMPARE(Settings::read("Options", "Show Tips at Startup", "1"), QString("0"));
        QCOMPARE(Settings::read("Options", "Missing", "1"), QString("1"));
        QVERIFY(Settings::filePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    }

    // The minor number is written out in full, with no padding or truncation, as 12 gives
    // "1.12.0".
    void versionText_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.4.0") << 4 << "Version 1.4.0";
        QTest::newRow("two-digit minor") << 12 << "Version 1.12.0";
    }
    void versionText()
    {
        QFETCH(int, minor);
        QFETCH(QString, text);
        QCOMPARE(App::versionText({1, minor, 0}), text);
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
