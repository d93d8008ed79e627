// The chain of reasons and the buy buttons of the pitch windows.
#include "PitchTestKit.h"
#include "Pitches.h"
#include "Sound.h"
#include "VirtualDesktop.h"
#if __has_include("browser/WebPane.h")
#include "browser/WebPane.h"
// Defined only when the web pane header exists, and it guards the factory set up in initTestCase.
#define HAVE_WEB_PANE 1
#endif

#include <QtTest>

#include <stdexcept>

using namespace quorvix;
using namespace pitchtest;

namespace {

// The length in ms of the sound a cue name resolves to. The chain test uses it to predict when
// each next window appears.
qint64 lengthOf(const QString &cue) { return Sound::decode(Sound::resolve(cue)).lengthMs(); }

// The cue that every OK button of frmPitch1 to frmPitch9 plays before opening the site.
const char *const kBuyCue = "0002 YES YES YES quickie.wav";

// The index of the first journal entry with this kind and detail, or -1 if there is none.
int indexOf(const QList<JournalEntry> &entries, const QString &kind, const QString &detail)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].kind == kind && entries[i].detail == detail)
            return i;
    return -1;
}

} // namespace

// Follows the Cancel buttons from window to window, and checks the buy buttons and the close
// button.
class TestReasons : public QObject {
    Q_OBJECT
private slots:
    // The buy buttons reach the real browser windows, here without a web
    // engine: they open all the same, with nothing inside.
    void initTestCase()
    {
#ifdef HAVE_WEB_PANE
        // Every attempt to create a web pane throws. The test expects the browser windows to open
        // anyway, empty.
        site::setWebPaneFactory([](QWidget *) -> site::WebPane * { throw std::runtime_error("no web engine"); });
#endif
    }

    // From the View entry: every window once, each after the cue of the one
    // before has finished, ending with nothing shown.
    void walkTheWholeChain()
    {
        // A window, the text its Cancel button must carry, and the cue that clicking it plays.
        struct Step {
            const char *window, *caption, *cue;
        };
        // The order is the chain's own. Only one window is loaded at each step, and frmPitch1's
        // "No More Reasons" ends the chain.
        const QList<Step> chain{
            {"frmPitch2", "Next Reason", "22 Mmm.wav"},
            {"frmPitch4", "Next Reason", "94 auto advance.wav"},
            {"frmPitch6", "Next Reason", "5 Fuck Ya.wav"},
            {"frmPitch8", "Next Reason", "20 Satisfied.wav"},
            {"frmPitch9", "Next Reason", "51 Flush.wav"},
            {"frmPitch7", "Next Reason", "73 Belch.wav"},
            {"frmPitch3", "Next Reason", "102 Crowd Cheering.wav"},
            {"frmPitch5", "Next Reason", "51 Flush.wav"},
            {"frmPitch0",
             "Cancel--I'll step aside and let others go first. I'd rather be a loser than risk $14.99 on the "
             "possibility of acting just like a man.  Maybe I'll order later if my balls grow.",
             "34 Stampede.wav"},
            {"frmPitch1", "No More Reasons", "100 Bowling Ball Roll.wav"},
        };
        test::VirtualDesktop d;
        // Starts at 1000 ms, so the times checked below cannot be zero by accident.
        d.clock.runFor(1000);
        pitches::ShowReasons();
        QStringList expected{"load frmPitch2", "show frmPitch2"};
        // The predicted virtual time. Each cue holds the clock for its length, so a cue of length
        // L at 1000 puts the next show at 1000 + L.
        qint64 t = 1000;
        QStringList expectedTimes{"1000 show frmPitch2"};
        for (int i = 0; i < chain.size(); ++i) {
            const Step &s = chain[i];
            QCOMPARE(Host::loadedNames(), QStringList{s.window});
            Form *f = loaded(s.window);
            QVERIFY(f && f->isVisible());
            QCOMPARE(f->button("CancelButton")->text(), QString(s.caption));
            f->button("CancelButton")->click();
            const qint64 len = lengthOf(s.cue);
            QVERIFY2(len > 0, s.cue);
            expected << QString("cue %1").arg(s.cue);
            expectedTimes << QString("%1 cue %2").arg(t).arg(s.cue);
            t += len;
            // The last step has no window after it, so nothing is loaded or shown after its cue.
            if (i + 1 < chain.size()) {
                expected << QString("load %1").arg(chain[i + 1].window) << QString("show %1").arg(chain[i + 1].window);
                expectedTimes << QString("%1 show %2").arg(t).arg(chain[i + 1].window);
            }
            // A window is unloaded only after its successor has been shown.
            expected << QString("unload %1").arg(s.window);
        }
        // The events expected here include no "sound" entry, so every cue in the chain must
        // resolve to a real file.
        QCOMPARE(d.events({"cue", "sound", "load", "show", "unload"}), expected);
        QCOMPARE(d.lines({"cue", "show"}), expectedTimes);
        QVERIFY(Host::loadedNames().isEmpty());
    }

    // Entered in the middle, the chain runs on from there; the next window is
    // the one instance, already open or not.
    void enteredMidwayRunsOnToTheEnd()
    {
        test::VirtualDesktop d;
        // Both windows are open first, so frmPitch1 is already loaded when the chain reaches it.
        use("frmPitch5").Show();
        Form &one = use("frmPitch1");
        one.Show();
        loaded("frmPitch5")->button("CancelButton")->click();
        QCOMPARE(Host::loadedNames(), (QStringList{"frmPitch0", "frmPitch1"}));
        loaded("frmPitch0")->button("CancelButton")->click();
        QCOMPARE(Host::loadedNames(), QStringList{"frmPitch1"});
        QCOMPARE(loaded("frmPitch1"), &one);
        // The first four entries are the setup's loads and shows. The chain's frmPitch1 then gets
        // a show and no load.
        QCOMPARE(d.events({"cue", "load", "show", "unload"}).mid(4),
                 (QStringList{"cue 51 Flush.wav", "load frmPitch0", "show frmPitch0", "unload frmPitch5",
                              "cue 34 Stampede.wav", "show frmPitch1", "unload frmPitch0"}));
    }

    void buyPlaysItsCueThenOpensTheSite_data()
    {
        QTest::addColumn<QString>("window");
        // frmPitch0 is left out here. Its large button is tested on its own below.
        for (const QString &w : allPitches().mid(1))
            QTest::newRow(qPrintable(w)) << w;
    }
    void buyPlaysItsCueThenOpensTheSite()
    {
        QFETCH(QString, window);
        test::VirtualDesktop d;
        Form &f = use(window);
        f.Show();
        // Clears the journal so that entry 0 is the click's own cue.
        Journal::clear();
        f.button("OKButton")->click();
        const QList<JournalEntry> &e = Journal::entries();
        QVERIFY(!e.isEmpty());
        QCOMPARE(e.first().kind, QString("cue"));
        QCOMPARE(e.first().detail, QString(kBuyCue));
        // The site request must come after the cue, and no earlier on the clock than the end of
        // the cue's length.
        const int site = test::siteRequest(e, 1);
        QVERIFY2(site > 0, qPrintable(Journal::lines().join('\n')));
        QVERIFY(e[site].t >= e.first().t + lengthOf(kBuyCue));
        QCOMPARE(d.events({"cue"}), QStringList{QString("cue ") + kBuyCue});
        // Buying leaves the window open and visible, and it is never hidden.
        QVERIFY(loaded(window) && loaded(window)->isVisible());
        QCOMPARE(indexOf(e, "hide", window), -1);
    }

    // frmPitch0's large button buys without a cue, by click and by Enter.
    void largeButtonOfPitch0BuysSilently()
    {
        test::VirtualDesktop d;
        Form &f = use("frmPitch0");
        f.Show();
        QCOMPARE(f.defaultButton(), f.button("Command1"));
        Journal::clear();
        // Enter reaches the default button, Command1.
        QVERIFY(test::pressKey(Qt::Key_Return));
        QVERIFY(test::siteRequest(Journal::entries()) >= 0);
        Journal::clear();
        f.button("Command1")->click();
        QVERIFY(test::siteRequest(Journal::entries()) >= 0);
        // Neither the key nor the click plays a cue or a sound.
        QVERIFY(d.events({"cue", "sound"}).isEmpty());
        QVERIFY(loaded("frmPitch0") && loaded("frmPitch0")->isVisible());
    }

    void closeButtonOnlyUnloads_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &w : allPitches())
            QTest::newRow(qPrintable(w)) << w;
    }
    void closeButtonOnlyUnloads()
    {
        QFETCH(QString, window);
        test::VirtualDesktop d;
        use(window).Show();
        // Closing the frame plays no cue and opens no next window; it only unloads.
        loaded(window)->close();
        QVERIFY(!loaded(window));
        QCOMPARE(d.events({"cue", "load", "show", "unload"}),
                 (QStringList{"load " + window, "show " + window, "unload " + window}));
    }
};

// Builds the test program's main around this class.
QTEST_MAIN(TestReasons)
#include "tst_reasons.moc"
