// The hidden pitch generator: its draw table, its fresh draws and its 25 ms
// life.
#include "App.h"
#include "Pitches.h"
#include "VirtualDesktop.h"
#include "frmPitch1.h"
#include "frmPitchgen.h"

#include <QtTest>

using namespace quorvix;
using namespace quorvix::pitches;

// Checks the hidden generator that draws one pitch window at random. The rows give the rule: the
// digit is r times ten, dropping the fraction. Digits 4, 5 and 6 are shown as frmPitch5, frmPitch6
// and frmPitch1, so frmPitch4 is never drawn.
class TestPitchgen : public QObject {
    Q_OBJECT
private slots:
    void drawTable_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<QString>("shown");
        // Both edges of each tenth are checked. 0.0999999 still gives digit 0, 0.1 gives 1, and
        // 0.4999999 gives 4, which shows frmPitch5.
        QTest::newRow("0 lowest") << 0.0 << "frmPitch0";
        QTest::newRow("0 top edge") << 0.0999999 << "frmPitch0";
        QTest::newRow("1 bottom edge") << 0.1 << "frmPitch1";
        QTest::newRow("2") << 0.25 << "frmPitch2";
        QTest::newRow("3") << 0.3 << "frmPitch3";
        QTest::newRow("4 shows 5") << 0.4 << "frmPitch5";
        QTest::newRow("4 top edge shows 5") << 0.4999999 << "frmPitch5";
        QTest::newRow("5 shows 6") << 0.5 << "frmPitch6";
        QTest::newRow("6 shows 1") << 0.6 << "frmPitch1";
        QTest::newRow("6 top edge shows 1") << 0.6999999 << "frmPitch1";
        QTest::newRow("7") << 0.7 << "frmPitch7";
        QTest::newRow("8") << 0.85 << "frmPitch8";
        QTest::newRow("9") << 0.9 << "frmPitch9";
        QTest::newRow("9 highest") << 0.9999999999 << "frmPitch9";
    }
    void drawTable()
    {
        QFETCH(double, r);
        QFETCH(QString, shown);
        test::VirtualDesktop d;
        // Makes the next random draw return r, so the row's window is known in advance.
        Random::queueForTests({r});
        ShowPitchGenerator();
        // The generator is loaded before the drawn window is loaded and shown, and the generator
        // itself never appears among the shows.
        QCOMPARE(d.events({"load", "show"}), (QStringList{"load frmPitchgen", "load " + shown, "show " + shown}));
        QVERIFY(Host::isLoaded<frmPitchgen>());
        // The generator stays loaded after the draw, but it stays hidden.
        QVERIFY(!Host::ifLoaded<frmPitchgen>()->isVisible());
        // A draw plays no cue.
        QVERIFY(d.events({"cue"}).isEmpty());
    }

    // Drawn afresh each time (no queued values): every digit comes up, so
    // every window of the table is shown, and never a window beside it.
    void freshDrawsReachEveryWindowOfTheTable()
    {
        test::VirtualDesktop d;
        QSet<QString> shown;
        // With 300 draws, every digit of the table comes up.
        for (int i = 0; i < 300; ++i) {
            // Empties the journal so that d.events holds only this round's show.
            Journal::clear();
            ShowPitchGenerator();
            const QStringList s = d.events({"show"});
            QCOMPARE(s.size(), 1);
            // Keeps the window name after "show ".
            shown << s.first().section(' ', 1);
            // Lets the generator's 25 ms run out so that the next call loads it again and draws
            // afresh.
            d.clock.runFor(25);
        }
        QCOMPARE(shown, (QSet<QString>{"frmPitch0", "frmPitch1", "frmPitch2", "frmPitch3", "frmPitch5", "frmPitch6",
                                       "frmPitch7", "frmPitch8", "frmPitch9"}));
    }

    // Loaded for 25 ms; a request meanwhile draws nothing, the next one after
    // it has gone draws afresh.
    void unloadsAfter25msAndIgnoresRequestsMeanwhile()
    {
        test::VirtualDesktop d;
        // The value 0.2 is for the first draw (frmPitch2). The 0.3 stays queued through the two
        // ignored calls and is used by the draw at 30 (frmPitch3).
        Random::queueForTests({0.2, 0.3});
        ShowPitchGenerator();
        d.clock.at(10, [] { ShowPitchGenerator(); });
        d.clock.at(24, [] { ShowPitchGenerator(); });
        // At 24 ms the generator is still loaded, even though a request arrived at that moment.
        d.clock.runFor(24);
        QVERIFY(Host::isLoaded<frmPitchgen>());
        // At 25 ms it has unloaded.
        d.clock.runFor(1);
        QVERIFY(!Host::isLoaded<frmPitchgen>());
        QCOMPARE(d.lines({"load", "show", "unload"}),
                 (QStringList{"0 load frmPitchgen", "0 load frmPitch2", "0 show frmPitch2", "25 unload frmPitchgen"}));

        // The clock's at takes a time from the clock's own start: 30, five ms after the unload.
        // The draw made there unloads at 30 + 25 = 55.
        d.clock.at(30, [] { ShowPitchGenerator(); });
        d.clock.runFor(100);
        QCOMPARE(
            d.lines({"load", "show", "unload"}).mid(4),
            (QStringList{"30 load frmPitchgen", "30 load frmPitch3", "30 show frmPitch3", "55 unload frmPitchgen"}));
        // The drawn windows outlive the generator, and its unloading does not end the program.
        QCOMPARE(Host::loadedNames(), (QStringList{"frmPitch2", "frmPitch3"}));
        QVERIFY(!Host::ended());
    }

    // Digits 1 and 6 both lead to the one instance of frmPitch1.
    void drawnWindowAlreadyOpenIsShownAgain()
    {
        test::VirtualDesktop d;
        // Digit 6 and then digit 1, which both lead to frmPitch1.
        Random::queueForTests({0.6, 0.1});
        ShowPitchGenerator();
        frmPitch1 *first = Host::ifLoaded<frmPitch1>();
        d.clock.runFor(25);
        ShowPitchGenerator();
        d.clock.runFor(25);
        // The second draw reuses the same instance, not a new one.
        QCOMPARE(Host::ifLoaded<frmPitch1>(), first);
        // The second draw shows frmPitch1 with no second load, because it is already loaded.
        QCOMPARE(d.events({"load", "show"}), (QStringList{"load frmPitchgen", "load frmPitch1", "show frmPitch1",
                                                          "load frmPitchgen", "show frmPitch1"}));
        QCOMPARE(Host::loadedNames(), QStringList{"frmPitch1"});
    }
};

// Builds the test program's main around this class.
QTEST_MAIN(TestPitchgen)
#include "tst_frmPitchgen.moc"
