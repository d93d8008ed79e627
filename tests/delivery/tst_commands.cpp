// The console's four delivery commands, step by step on the virtual clock.
#include "Delivery.h"
#include "DeliveryKit.h"
#include "NotifyIcon.h"
#include "frmBoneflight.h"
#include "frmNoBS.h"

#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

namespace {
// Journal kinds that since() keeps. Any other kind is dropped from the expected lists below.
const QStringList kSteps{"cue", "clipboard", "load", "modal", "show", "hide", "unload", "print", "picture", "msgbox"};
}

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // console() defaults to style 5, sentiment 0, whose stamp is bitmap 128. All times are
    // relative to t0 on the virtual clock.
    void flipRunsItsSequenceInOrder()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        const qint64 t0 = d.clock.now();
        const qint64 boing = len("00 boner boing.wav");
        // The No BS warning opens when the boing ends and closes itself 2500 ms later. That is
        // when the flight window opens.
        const qint64 flight = boing + 2500; // the warning closes itself
        const qint64 paste = flight + 3000; // the user leaves well after the landing
        // Scheduled before Flip is called, because the click must fire on the virtual clock while
        // Flip's windows are open. Without it the flight window would never reach its paste step.
        d.clock.at(t0 + paste, [] { Host::ifLoaded<frmBoneflight>()->button("CmdPaste")->click(); });

        delivery::Flip();

        // The Satisfied cue starts 1500 ms after frmFeelgood opens. That window unloads 1500 ms
        // after the cue ends, and the pitch generator loads at the same moment. For example, the
        // stamp cue lands at flight + 34 × 50 = flight + 1700 ms.
        const qint64 sigh = paste + 1500;
        const qint64 done = sigh + len("20 Satisfied.wav") + 1500;
        const QStringList expected{
            "0 clipboard clear",
            "0 cue 00 boner boing.wav",
            QString("%1 clipboard put 128").arg(boing),
            QString("%1 load frmNoBS").arg(boing),
            QString("%1 modal frmNoBS").arg(boing),
            QString("%1 unload frmNoBS").arg(flight),
            QString("%1 load frmBoneflight").arg(flight),
            QString("%1 modal frmBoneflight").arg(flight),
            QString("%1 cue 4 Stamp.wav").arg(flight + 34 * 50),
            QString("%1 hide frmBoneflight").arg(paste),
            QString("%1 unload frmBoneflight").arg(paste),
            QString("%1 load frmFeelgood").arg(paste),
            QString("%1 modal frmFeelgood").arg(paste),
            QString("%1 cue 20 Satisfied.wav").arg(sigh),
            QString("%1 unload frmFeelgood").arg(done),
            QString("%1 load frmPitchgen").arg(done),
            QString("%1 hide Form1").arg(done),
        };
        // The lines are joined so that a failure prints the whole sequence, not just the first
        // differing line.
        QCOMPARE(since(t0, kSteps).join("\n"), expected.join("\n"));
        QVERIFY(f.loaded());
        QVERIFY(!f.isVisible());
        QVERIFY(sameImage(clipboardImage(), Resources::bitmap(128).image));
    }

    // Closing a comic window early lets the sequence go on.
    void flipGoesOnWhenTheWarningIsClosedEarly()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        const qint64 t0 = d.clock.now();
        // The warning is closed 1000 ms after it opens, 1500 ms before it would close itself.
        const qint64 close = len("00 boner boing.wav") + 1000;
        d.clock.at(t0 + close, [] { Host::ifLoaded<frmNoBS>()->close(); });
        d.clock.at(t0 + close + 100, [] { Host::ifLoaded<frmBoneflight>()->button("CmdPaste")->click(); });

        delivery::Flip();

        const QStringList windows = since(t0, {"load", "unload"});
        // close - 1000 is the end of the boing. The flight window opens at the moment of the early
        // close, not at boing + 2500. The paste click 100 ms later unloads it.
        QCOMPARE(windows.mid(0, 4),
                 (QStringList{QString("%1 load frmNoBS").arg(close - 1000), QString("%1 unload frmNoBS").arg(close),
                              QString("%1 load frmBoneflight").arg(close),
                              QString("%1 unload frmBoneflight").arg(close + 100)}));
        QVERIFY(d.events({"load"}).contains("load frmFeelgood"));
        QVERIFY(!f.isVisible());
    }

    void copyLoadsTheStampAndLeavesTheConsoleAsItWas()
    {
        test::VirtualDesktop d;
        Form1 &f = console(6, 2);
        const qint64 t0 = d.clock.now();
        // An hourglass is set here so the test can see that Copy puts the pointer back to Custom.
        f.setMousePointer(Pointer::Hourglass);

        delivery::Copy();

        QCOMPARE(since(t0, kSteps),
                 (QStringList{"0 clipboard clear", "0 clipboard put 140",
                              "0 msgbox Locked & Loaded Bone | Quorvix has been loaded on to the Paste Button of "
                              "your waiting application"}));
        // Copy plays no cue and opens no window, so no virtual time passes.
        QCOMPARE(d.clock.now(), t0);
        QVERIFY(f.isVisible());
        QCOMPARE(f.mousePointer(), Pointer::Custom);
        QVERIFY(sameImage(clipboardImage(), Resources::bitmap(140).image));
    }

    // The clipboard takes the picture as it was when the drag ended; the
    // loader then sets it again from the lists.
    void dragCompletionReloadsTheChoiceWithoutFlightOrPitch()
    {
        test::VirtualDesktop d;
        Form1 &f = console(5, 0);
        PictureBox *box = f.picture("picQuorvix");
        // The app icon stands in the box so the clipboard takes "icon", the picture at the end of
        // the drag. The box is then set to 128 from the lists only after the boing.
        box->setPicture(Resources::appIcon());
        const qint64 t0 = d.clock.now();
        const qint64 boing = len("00 boner boing.wav");
        // Boing, then the 2500 ms warning, then 1500 ms into frmFeelgood is when the Satisfied cue
        // starts.
        const qint64 sigh = boing + 2500 + 1500;

        delivery::DragCompleted();

        const QStringList expected{
            "0 clipboard clear",
            "0 clipboard put icon",
            "0 cue 00 boner boing.wav",
            QString("%1 picture 128").arg(boing),
            QString("%1 load frmNoBS").arg(boing),
            QString("%1 modal frmNoBS").arg(boing),
            QString("%1 unload frmNoBS").arg(boing + 2500),
            QString("%1 load frmFeelgood").arg(boing + 2500),
            QString("%1 modal frmFeelgood").arg(boing + 2500),
            QString("%1 cue 20 Satisfied.wav").arg(sigh),
            QString("%1 unload frmFeelgood").arg(sigh + len("20 Satisfied.wav") + 1500),
            QString("%1 hide Form1").arg(sigh + len("20 Satisfied.wav") + 1500),
        };
        QCOMPARE(since(t0, kSteps).join("\n"), expected.join("\n"));
        QCOMPARE(box->picture().name, QString("128"));
        QVERIFY(!f.isVisible());
        // Five more seconds on the clock show that the pitch generator is left out, not merely
        // late.
        d.clock.runFor(5000);
        QVERIFY(!d.events({"load"}).contains("load frmPitchgen"));
    }

    void printPrintsWarnsAndHides()
    {
        test::VirtualDesktop d;
        PdfPrinter pdf;
        Form1 &f = console(5, 0);
        const qint64 t0 = d.clock.now();

        delivery::Print();

        // Printing takes no virtual time. The warning unloads 2500 ms after opening, and the
        // console hides at that same instant.
        QCOMPARE(since(t0, kSteps),
                 (QStringList{"0 clipboard clear", "0 clipboard put 128", "0 print 128 at 4896,6336", "0 load frmNoBS",
                              "0 modal frmNoBS", "2500 unload frmNoBS", "2500 hide Form1"}));
        // The PDF printer must have written a page.
        QVERIFY(QFileInfo(pdf.path()).size() > 0);
        QCOMPARE(f.mousePointer(), Pointer::Custom);
        QVERIFY(!f.isVisible());
        QVERIFY(sameImage(clipboardImage(), Resources::bitmap(128).image));
    }

    // A printer that fails is reported and the command goes on.
    void printWithAFailingPrinterTellsAndGoesOn()
    {
        test::VirtualDesktop d;
        // The folder does not exist, so the printer cannot start its page.
        Printer::setPdfOutput("/nonexistent-folder/page.pdf");
        Form1 &f = console(5, 0);

        delivery::Print();
        // Output goes back to the default before the checks, so later tests are not affected.
        Printer::setPdfOutput({});

        QCOMPARE(d.events({"print", "msgbox", "modal", "hide"}),
                 (QStringList{"print failed: the printer could not start the page",
                              "msgbox Virtual Quorvix | Quorvix could not be printed: the printer could not start "
                              "the page.",
                              "modal frmNoBS", "hide Form1"}));
        // The failure is reported in a message box, yet the program does not end and the console
        // stays loaded.
        QVERIFY(!Host::ended());
        QVERIFY(f.loaded());
        QCOMPARE(f.mousePointer(), Pointer::Custom);
    }

    // Without a notification area nothing could show the console again: every
    // command that hides it puts it down to the taskbar instead.
    void withoutATrayTheConsoleStaysWithinReach_data()
    {
        QTest::addColumn<QString>("command");
        // One row per command, named by the key used in the map below.
        for (const char *c : {"flip", "print", "drag", "tray only", "God's Own Bone", "InstaBone"})
            QTest::newRow(c) << QString(c);
    }
    void withoutATrayTheConsoleStaysWithinReach()
    {
        QFETCH(QString, command);
        test::VirtualDesktop d;
        PdfPrinter pdf;
        NotifyIcon::setAvailableForTests(false);
        Form1 &f = console(5, 0);
        const QMap<QString, std::function<void()>> commands{
            {"flip",
             [&] {
                 // Same timing as the flip test: boing, 2500 ms warning, then paste 3000 ms after
                 // the flight window opens.
                 d.clock.at(d.clock.now() + len("00 boner boing.wav") + 2500 + 3000,
                            [] { Host::ifLoaded<frmBoneflight>()->button("CmdPaste")->click(); });
                 delivery::Flip();
             }},
            {"print", [] { delivery::Print(); }},
            {"drag", [] { delivery::DragCompleted(); }},
            {"tray only", [&] { f.button("Command1")->click(); }},
            {"God's Own Bone", [] { delivery::OpenGodsOwnBone(); }},
            {"InstaBone", [] { delivery::InstaBone(); }},
        };
        // Each row name is a key of this map, so value() always finds a command here.
        commands.value(command)();
        NotifyIcon::setAvailableForTests(std::nullopt);
        QVERIFY(f.loaded());
        QVERIFY(f.isVisible());
        // With no tray, no command may hide the console, or nothing could bring it back.
        QVERIFY(!d.events({"hide"}).contains("hide Form1"));
        if (command != "InstaBone") // which sets it back to normal itself
            QCOMPARE(f.state(), WindowState::Minimized);
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
