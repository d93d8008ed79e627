// The six special stamps: their openers, their one tick, and closing a
// window before it.
#include "Delivery.h"
#include "DeliveryKit.h"
#include "Windows.h"
#include "frmGod.h"
#include "frmHbone.h"
#include "frmHbone2.h"
#include "frmIfThats.h"
#include "frmLadiesBone.h"
#include "frmUnsubscribe.h"

#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

namespace {
using Opener = void (*)();

// Resolves a row's picture column: "136" names bitmap resource 136, any other value a file under
// pictures/.
QImage picture(const QString &file)
{
    return file == "136" ? Resources::bitmap(136).image : Resources::picture("pictures/" + file).image;
}
} // namespace

// Registering the function-pointer type lets QTest hold each row's opener in a column.
Q_DECLARE_METATYPE(Opener)

class TestStamps : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the opener, its window, the picture and sound of the window's tick, the
    // tick's interval in ms, whether the window is sent back at the tick, and whether the console
    // is hidden once the window unloads.
    void openers_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("toBack");
        QTest::addColumn<bool>("hidesConsole");
        QTest::newRow("God's Own Bone") << &delivery::OpenGodsOwnBone << "frmGod"
                                        << "god.bmp"
                                        << "01 Thunder.wav" << 350 << false << true;
        QTest::newRow("Ladies Bone") << &delivery::OpenLadiesBone << "frmLadiesBone"
                                     << "136"
                                     << "102 Crowd Cheering.wav" << 350 << false << true;
        QTest::newRow("Mixed Message") << &delivery::OpenMixedMessage << "frmHbone2"
                                       << "niceday.bmp"
                                       << "00 boner boing.wav" << 350 << false << false;
        QTest::newRow("Unequivocal Unsubscribe") << &delivery::OpenUnsubscribe << "frmUnsubscribe"
                                                 << "unsubscribe.bmp"
                                                 << "0007 Farts 4 QXJ.wav" << 2000 << false << true;
        QTest::newRow("Complimentary Close") << &delivery::OpenIfThatsNotEnough << "frmIfThats"
                                             << "ifthats.bmp"
                                             << "00014 ultbelch.wav" << 500 << true << true;
        QTest::newRow("InstaBone") << &delivery::InstaBone << "frmHbone"
                                   << "bigman.bmp"
                                   << "00012 FANFARE.wav" << 350 << true << true;
    }
    void openers()
    {
        QFETCH(Opener, open);
        QFETCH(QString, window);
        QFETCH(QString, picture);
        QFETCH(QString, sound);
        QFETCH(int, interval);
        QFETCH(bool, toBack);
        QFETCH(bool, hidesConsole);
        test::VirtualDesktop d;
        Form1 &f = console(5, 0);
        QGuiApplication::clipboard()->setText("older");
        Journal::clear();
        const qint64 t0 = d.clock.now();
        // The tick's interval plus the cue's length: the time the window unloads and frmPitchgen
        // loads.
        const qint64 gone = interval + len(sound.toLatin1().constData());
        QString atTick;
        // Records, at the tick's time, whether the clipboard holds an image.
        d.clock.at(t0 + interval, [&] { atTick = clipboardImage().isNull() ? "empty" : "held"; });

        // The modal opener returns only after its window unloads, so every event below is already
        // in the journal.
        open();

        // Every opener clears the clipboard at 0; Mixed Message then puts bitmap 128 back at once,
        // and InstaBone minimizes and reshows the console before loading its window.
        QStringList expected{"0 clipboard clear"};
        if (window == "frmHbone2")
            expected << "0 clipboard put 128";
        if (window == "frmHbone")
            expected << "0 state Form1 minimized"
                     << "0 show Form1";
        expected << "0 load " + window << "0 modal " + window;
        // Complimentary Close and InstaBone send their window back at the tick, before its picture
        // is put and its cue plays.
        if (toBack)
            expected << QString("%1 back %2").arg(interval).arg(window);
        const QString put = picture == "136" ? "136" : picture;
        expected << QString("%1 clipboard put %2").arg(interval).arg(put)
                 << QString("%1 cue %2").arg(interval).arg(sound) << QString("%1 unload %2").arg(gone).arg(window)
                 << QString("%1 load frmPitchgen").arg(gone);
        // The console is hidden after the unload except for Mixed Message, and InstaBone restores
        // it to normal last.
        if (hidesConsole)
            expected << QString("%1 hide Form1").arg(gone);
        if (window == "frmHbone")
            expected << QString("%1 state Form1 normal").arg(gone);
        const QStringList kinds{"clipboard", "state", "show", "load", "modal", "back", "cue", "unload", "hide"};
        QCOMPARE(since(t0, kinds).join('\n'), expected.join('\n'));

        // Mixed Message held the current stamp until the tick.
        QCOMPARE(atTick, window == "frmHbone2" ? QString("held") : QString("empty"));
        // After the tick the clipboard holds the row's picture and no text, the earlier "older"
        // text having gone with the clear at 0.
        QVERIFY(sameImage(clipboardImage(), ::picture(picture)));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(f.isVisible(), !hidesConsole);
        // Every row ends with the console in its normal state, InstaBone included after its
        // minimize.
        QCOMPARE(f.state(), WindowState::Normal);
    }

    // The same openers, with the console flag as in openers; left names the bitmap still on the
    // clipboard after an early close, and is empty when nothing is left.
    void closedEarly_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("hidesConsole");
        QTest::newRow("God's Own Bone") << &delivery::OpenGodsOwnBone << "frmGod"
                                        << "" << true;
        QTest::newRow("Ladies Bone") << &delivery::OpenLadiesBone << "frmLadiesBone"
                                     << "" << true;
        QTest::newRow("Mixed Message") << &delivery::OpenMixedMessage << "frmHbone2"
                                       << "128" << false;
        QTest::newRow("Unequivocal Unsubscribe") << &delivery::OpenUnsubscribe << "frmUnsubscribe"
                                                 << "" << true;
        QTest::newRow("Complimentary Close") << &delivery::OpenIfThatsNotEnough << "frmIfThats"
                                             << "" << true;
        QTest::newRow("InstaBone") << &delivery::InstaBone << "frmHbone"
                                   << "" << true;
    }
    void closedEarly()
    {
        QFETCH(Opener, open);
        QFETCH(QString, window);
        QFETCH(QString, left);
        QFETCH(bool, hidesConsole);
        test::VirtualDesktop d;
        Form1 &f = console(5, 0);
        Journal::clear();
        // The close comes at 200 ms, before the shortest tick at 350 ms, so no picture is put, no
        // cue plays and frmPitchgen never loads.
        d.clock.at(d.clock.now() + 200, [window] { test::loadedWindow(window)->close(); });

        open();
        d.clock.runFor(5000);

        QCOMPARE(d.events({"cue"}), QStringList{});
        QVERIFY(!d.events({"load"}).contains("load frmPitchgen"));
        QCOMPARE(d.events({"unload"}), QStringList{"unload " + window});
        // Only Mixed Message leaves something, the bitmap 128 it put at 0; every other opener's
        // clear at 0 leaves the clipboard empty.
        if (left.isEmpty())
            QVERIFY(clipboardImage().isNull());
        else
            QVERIFY(sameImage(clipboardImage(), Resources::bitmap(left.toInt()).image));
        // The console ends visible or hidden just as when the window runs to its tick.
        QCOMPARE(f.isVisible(), !hidesConsole);
    }

    // The tray's left press: modeless, nothing cleared, a second press
    // while the window is up does nothing, and it opens afresh afterwards.
    void bigManFromTheTray()
    {
        test::VirtualDesktop d;
        Form1 &f = console(5, 0);
        QGuiApplication::clipboard()->setText("kept");
        Journal::clear();
        const qint64 t0 = d.clock.now();

        // Opened from the tray the window is modeless, so the call returns at once with the clock
        // unmoved; the second call at 100 ms is ignored, and 250 ms more reach the 350 ms tick.
        delivery::ShowBigManStamp();
        QCOMPARE(d.clock.now(), t0);
        d.clock.runFor(100);
        delivery::ShowBigManStamp();
        d.clock.runFor(250);

        // No clear appears: only the load, show, tick and unload, with the unload and the
        // frmPitchgen load at 350 plus the fanfare's length.
        const qint64 gone = 350 + len("00012 FANFARE.wav");
        QCOMPARE(since(t0, {"clipboard", "load", "show", "back", "cue", "unload"}).join('\n'),
                 (QStringList{"0 load frmHbone", "0 show frmHbone", "350 back frmHbone", "350 clipboard put bigman.bmp",
                              "350 cue 00012 FANFARE.wav", QString("%1 unload frmHbone").arg(gone),
                              QString("%1 load frmPitchgen").arg(gone)})
                     .join('\n'));
        // Putting the picture keeps the text beside it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        QVERIFY(sameImage(clipboardImage(), Resources::picture("pictures/bigman.bmp").image));
        // The console stays visible, unlike in the InstaBone opener's row, which hides it.
        QVERIFY(f.isVisible());

        Journal::clear();
        delivery::ShowBigManStamp();
        QCOMPARE(d.events({"load", "show"}), (QStringList{"load frmHbone", "show frmHbone"}));
    }

    // Colours, pointers and picture boxes; the captions and places are read
    // off the display (tst_delivery_desktop).
    void windowsKeepTheirDefinitions_data()
    {
        // Each row gives the window's background colour, its picture box and the box's geometry,
        // mostly converted from twips through pxRect; the Ladies Bone box pairs a converted corner
        // with a size of 154 by 129 pixels.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QRect>("boxGeometry");
        QTest::newRow("frmGod") << "frmGod" << QColor(0x80, 0, 0x80) << "picGodsOwnBone"
                                << pxRect(600, 240, 6975, 9255);
        QTest::newRow("frmLadiesBone") << "frmLadiesBone" << QColor(0xFF, 0xC0, 0xC0) << "picLadiesBone"
                                       << QRect(px(2160), px(1440), 154, 129);
        QTest::newRow("frmHbone2") << "frmHbone2" << QColor(0, 0, 0x80) << "picNiceDayBone"
                                   << pxRect(1080, 840, 4335, 8055);
        QTest::newRow("frmUnsubscribe") << "frmUnsubscribe" << QColor(0, 0, 0) << "picUnsubscribe"
                                        << pxRect(1320, 120, 4455, 8535);
        QTest::newRow("frmIfThats") << "frmIfThats" << QColor(0xFF, 0xFF, 0) << "picIfThats"
                                    << pxRect(1080, 840, 4395, 1815);
        QTest::newRow("frmHbone") << "frmHbone" << QColor(0xC0, 0, 0) << "picBigManBone"
                                  << pxRect(1080, 480, 4335, 8415);
    }
    void windowsKeepTheirDefinitions()
    {
        QFETCH(QString, window);
        QFETCH(QColor, back);
        QFETCH(QString, box);
        QFETCH(QRect, boxGeometry);
        test::VirtualDesktop d;
        // Loading the window is enough here: nothing is shown or run on the clock.
        Form &f = test::loadWindow(window);
        QCOMPARE(f.palette().color(QPalette::Window), back);
        QVERIFY(!f.windowFlags().testFlag(Qt::Tool));
        // Only frmLadiesBone uses the custom pointer; the other five keep the default.
        QCOMPARE(f.mousePointer(), window == "frmLadiesBone" ? Pointer::Custom : Pointer::Default);
        QCOMPARE(f.picture(box.toLatin1().constData())->geometry(), boxGeometry);
        // Timer1 is already enabled as soon as the window is loaded.
        QVERIFY(f.timer("Timer1")->enabled());
    }
};

QTEST_MAIN(TestStamps)
#include "tst_stamps.moc"
