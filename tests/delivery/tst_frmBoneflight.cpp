// The flight window: 33 moves on exact twips, the landing, and leaving it
// by either button, Enter or the close button, flying or landed.
#include "DeliveryKit.h"
#include "frmBoneflight.h"

#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

// Drives the flight window on the virtual desktop's clock, checking the bone tick by tick in twips
// and in widget pixels, and checking the journal of events each way of leaving writes.
class TestBoneflight : public QObject {
    Q_OBJECT
private slots:
    void flightMakesThirtyThreeMovesAndLandsOnTheThirtyFourthTick()
    {
        test::VirtualDesktop d;
        const qint64 t0 = d.clock.now();
        frmBoneflight &f = Host::form<frmBoneflight>();
        f.Show();
        PictureBox *bone = f.picture("picMovingbone");
        QCOMPARE(f.defaultButton(), f.button("CmdPaste"));
        QCOMPARE(f.movingBonePosition(), QPoint(1440, 1680));
        QCOMPARE(bone->size(), QSize(38, 38));

        // Each 50 ms tick moves the bone 80 twips right and 40 up, so tick 33 ends at 1440 + 80 *
        // 33 = 4080 and 1680 - 40 * 33 = 360; until then the pointer is the hourglass and no cue
        // has played.
        for (int tick = 1; tick <= 33; ++tick) {
            d.clock.runFor(50);
            const QPoint expected(1440 + 80 * tick, 1680 - 40 * tick);
            QCOMPARE(f.movingBonePosition(), expected);
            QCOMPARE(bone->pos(), QPoint(px(expected.x()), px(expected.y())));
            QCOMPARE(f.mousePointer(), Pointer::Hourglass);
            QVERIFY(!f.landed());
        }
        QVERIFY(f.picture("picComputer")->isVisible());
        QVERIFY(!f.label("lblBonetoPaste")->isVisible());
        QVERIFY(d.events({"cue"}).isEmpty());

        // The 34th tick, at 34 * 50 = 1700 ms, moves nothing: it lands the bone where tick 33 left
        // it, plays the stamp cue, stops Timer1 and swaps the computer pictures for the Paste
        // label.
        d.clock.runFor(50);
        QVERIFY(f.landed());
        QCOMPARE(f.movingBonePosition(), QPoint(4080, 360));
        QCOMPARE(since(t0, {"cue"}), QStringList{"1700 cue 4 Stamp.wav"});
        QCOMPARE(f.mousePointer(), Pointer::Custom);
        QVERIFY(!f.timer("Timer1")->enabled());
        QVERIFY(!f.picture("picComputer")->isVisible());
        QVERIFY(!f.picture("picScreen")->isVisible());
        QVERIFY(f.label("lblBonetoPaste")->isVisible());
        // The stamp stops 30 twips short of the Paste button.
        QCOMPARE(f.picture("imgClippaste")->x() - (bone->x() + bone->width()), px(30));

        // Five more seconds with the timer off bring no further move and no second cue.
        d.clock.runFor(5000);
        QCOMPARE(f.movingBonePosition(), QPoint(4080, 360));
        QCOMPARE(d.events({"cue"}).size(), 1);
    }

    // Each row leaves at 500 ms, while the bone still flies (tick 10), or at 2500 ms, after the
    // 1700 ms landing, so only landed rows carry the stamp cue; Paste, Enter and Print 'n Paste
    // hide before unloading, and the close button unloads without a hide.
    void leaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("at");
        QTest::addColumn<QStringList>("expected");
        const QString stamp = "1700 cue 4 Stamp.wav";
        const QStringList printed{"print 128 at 4896,6336"};
        QTest::newRow("paste only, flying")
            << "paste" << 500 << QStringList{"500 hide frmBoneflight", "500 unload frmBoneflight"};
        QTest::newRow("paste only, landed")
            << "paste" << 2500 << QStringList{stamp, "2500 hide frmBoneflight", "2500 unload frmBoneflight"};
        QTest::newRow("enter, flying") << "enter" << 500
                                       << QStringList{"500 hide frmBoneflight", "500 unload frmBoneflight"};
        QTest::newRow("enter, landed") << "enter" << 2500
                                       << QStringList{stamp, "2500 hide frmBoneflight", "2500 unload frmBoneflight"};
        QTest::newRow("print 'n paste, flying")
            << "print" << 500
            << QStringList{"500 print 128 at 4896,6336", "500 hide frmBoneflight", "500 unload frmBoneflight"};
        QTest::newRow("print 'n paste, landed") << "print" << 2500
                                                << QStringList{stamp, "2500 print 128 at 4896,6336",
                                                               "2500 hide frmBoneflight", "2500 unload frmBoneflight"};
        QTest::newRow("close button, flying") << "close" << 500 << QStringList{"500 unload frmBoneflight"};
    }
    void leaving()
    {
        QFETCH(QString, how);
        QFETCH(int, at);
        QFETCH(QStringList, expected);
        test::VirtualDesktop d;
        PdfPrinter pdf;
        console(5, 0);
        QGuiApplication::clipboard()->setText("held");
        Journal::clear();
        const qint64 t0 = d.clock.now();
        // The leaving is put on the clock before the window opens, because ShowModal does not
        // return until the window goes; Return reaches the default button, CmdPaste, so the Enter
        // rows match the Paste rows.
        d.clock.at(t0 + at, [how] {
            frmBoneflight *f = Host::ifLoaded<frmBoneflight>();
            if (how == "paste")
                f->button("CmdPaste")->click();
            else if (how == "print")
                f->button("cmdPrintnpaste")->click();
            else if (how == "close")
                f->close();
            else
                QVERIFY(test::pressKey(Qt::Key_Return));
        });

        Host::form<frmBoneflight>().ShowModal();

        // ShowModal returns at the moment of leaving, so the clock has run exactly up to it; three
        // more seconds then show that nothing follows the unload.
        QCOMPARE(d.clock.now(), t0 + at);
        d.clock.runFor(3000);
        QCOMPARE(since(t0, {"cue", "print", "hide", "unload"}).join('\n'), expected.join('\n'));
        QVERIFY(!Host::isLoaded<frmBoneflight>());
        // Leaving never touches the clipboard.
        QVERIFY(d.events({"clipboard"}).isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("held"));
    }
};

QTEST_MAIN(TestBoneflight)
#include "tst_frmBoneflight.moc"
