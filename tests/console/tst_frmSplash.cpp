// The splash window: gone at the first key, silently, or after its timer
// with the drum; it shows the version text, never its design text.
#include "Sound.h"
#include "VirtualDesktop.h"
#include "frmSplash.h"

#include <QtTest>

using namespace quorvix;

namespace {
// Length in ms of a named sound as the program finds and decodes it; the expected stamps are built
// from it.
qint64 lengthOf(const QString &name) { return Sound::decode(Sound::resolve(name)).lengthMs(); }
} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void endedByItsTimer()
    {
        test::VirtualDesktop d;
        frmSplash &s = Host::form<frmSplash>();
        QCOMPARE(s.label("lblVersion")->caption(), QString("Version 1.4.0"));
        QVERIFY(!s.isVisible()); // the pop plays before it is seen
        s.ShowModal();
        const qint64 pop = lengthOf("0006 POP.wav");
        // Pop at 0 ms, the window shown modal once the pop has played, the drum at 2500 ms, and
        // unload when the drum ends. A 400 ms pop, for example, gives "400 modal frmSplash".
        QCOMPARE(d.lines({"cue", "modal", "unload"}),
                 (QStringList{"0 cue 0006 POP.wav", QStringLiteral("%1 modal frmSplash").arg(pop), "2500 cue drum.wav",
                              QStringLiteral("%1 unload frmSplash").arg(2500 + lengthOf("drum.wav"))}));
    }

    void endedByAKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("letter") << int(Qt::Key_Q);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }
    void endedByAKey()
    {
        QFETCH(int, key);
        test::VirtualDesktop d;
        frmSplash &s = Host::form<frmSplash>();
        QPointer<frmSplash> alive(&s);
        // Schedules the key press at 1200 ms on the virtual clock, so it arrives while ShowModal
        // is running.
        d.clock.at(1200, [&] { QVERIFY(test::pressKey(Qt::Key(key))); });
        s.ShowModal();
        QVERIFY(!Host::isLoaded<frmSplash>());
        QCOMPARE(d.lines({"cue", "hide", "unload"}),
                 (QStringList{"0 cue 0006 POP.wav", "1200 hide frmSplash", "1200 unload frmSplash"}));
        // Five more seconds journal only the pop: a key press ends the splash before the drum.
        d.clock.runFor(5000);
        QCOMPARE(d.events({"cue"}), QStringList{"cue 0006 POP.wav"});
    }

    void notInTheTaskbar()
    {
        test::VirtualDesktop d;
        frmSplash &s = Host::form<frmSplash>();
        // The test takes the Qt::Tool flag as its measure of staying out of the taskbar.
        QVERIFY(s.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(s.windowTitle(), QString("Emotionally, So Right; Behaviorally, So Wrong"));
        QCOMPARE(s.picture("imgLogo")->picture().image.size(), QSize(48, 48));
    }
};

QTEST_MAIN(TestSplash)
#include "tst_frmSplash.moc"
