// A thousand flips and a thousand special stamps on one console, as a
// user who never quits would run them.
#include "Delivery.h"
#include "DeliveryKit.h"
#include "Soak.h"
#include "frmBoneflight.h"

#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

// Each test function builds its own virtual desktop and opens the console with `console(5, 0)`,
// then runs its rounds through `soak::run` and checks the value that call returns.
class TestSoakDelivery : public QObject {
    Q_OBJECT
private slots:
    void thousandFlips()
    {
        test::VirtualDesktop d;
        Form1 &f = console(5, 0);
        const bool ok = soak::run(1000, [&](int i) {
            // Walks the selection through List1's entries, one per round. With four entries, round
            // 6 selects index 2.
            f.list("List1")->setListIndex(i % f.list("List1")->count());
            // The paste button is looked up when this callback fires, 8000 ms of virtual time
            // after now, not when it is scheduled. A round where frmBoneflight is not loaded at
            // that instant clicks nothing.
            d.clock.at(d.clock.now() + 8000, [] {
                if (auto *flight = Host::ifLoaded<frmBoneflight>())
                    flight->button("CmdPaste")->click();
            });
            delivery::Flip();
            d.clock.runFor(1000); // the pitch generator shows its pitch
            QVERIFY(!f.isVisible());
            QVERIFY(!clipboardImage().isNull());
            // Closing all but the console and showing it again puts every round back at the same
            // start.
            soak::closeAllBut({"Form1"});
            f.Show();
            // This confirms that no window from the round stayed loaded.
            QCOMPARE(Host::loadedNames(), QStringList{"Form1"});
            // Clearing the journal each round keeps it from growing over a thousand rounds.
            Journal::clear();
        });
        QVERIFY(ok);
    }

    void thousandSpecialStamps()
    {
        using Opener = void (*)();
        const Opener openers[] = {&delivery::OpenGodsOwnBone,      &delivery::OpenLadiesBone,
                                  &delivery::OpenMixedMessage,     &delivery::OpenUnsubscribe,
                                  &delivery::OpenIfThatsNotEnough, &delivery::InstaBone};
        test::VirtualDesktop d;
        Form1 &f = console(5, 0);
        const bool ok = soak::run(1000, [&](int i) {
            // Cycles through the six openers in order, so round 7 runs OpenLadiesBone.
            openers[i % 6]();
            d.clock.runFor(1000);
            QVERIFY(Host::isLoaded<Form1>());
            QCOMPARE(f.state(), WindowState::Normal);
            QVERIFY(!clipboardImage().isNull());
            soak::closeAllBut({"Form1"});
            f.Show();
            QCOMPARE(Host::loadedNames(), QStringList{"Form1"});
            Journal::clear();
        });
        QVERIFY(ok);
    }
};

QTEST_MAIN(TestSoakDelivery)
#include "tst_soak_delivery.moc"
