// The cue player on the virtual clock: a cue takes its sound's length, a
// name in other capitals finds its file, a missing one plays the default.
#include "Sound.h"
#include "VirtualDesktop.h"
#include "modPlayWav.h"

#include <QtTest>

using namespace quorvix;

namespace {
qint64 lengthOf(const QString &name) { return Sound::decode(Sound::resolve(name)).lengthMs(); }
} // namespace

class TestPlayWav : public QObject {
    Q_OBJECT
private slots:
    void cuesPlayOneAfterTheOther()
    {
        test::VirtualDesktop d;
        const qint64 pop = lengthOf("0006 POP.wav");
        QVERIFY(pop > 0);
        PlayWav("0006 POP.wav");
        PlayWav("drum.wav");
        QCOMPARE(d.lines({"cue", "sound"}),
                 (QStringList{"0 cue 0006 POP.wav", QStringLiteral("%1 cue drum.wav").arg(pop)}));
        QCOMPARE(d.clock.now(), pop + lengthOf("drum.wav"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("as on disk") << "94 Auto Advance.wav" << true;
        QTest::newRow("lower case") << "94 auto advance.wav" << true;
        QTest::newRow("shouting") << "0002 YES YES YES quickie.wav" << true;
        QTest::newRow("capital D") << "Drum.wav" << true;
        QTest::newRow("no such file") << "99 Nothing Here.wav" << false;
        QTest::newRow("empty name") << "" << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        test::VirtualDesktop d;
        PlayWav(name);
        const QStringList expected = found ? QStringList{("cue " + name).trimmed()}
                                           : QStringList{("cue " + name).trimmed(), "sound default"};
        QCOMPARE(d.events({"cue", "sound"}), expected);
        const qint64 len = found ? lengthOf(name) : Sound::defaultSound().lengthMs();
        QVERIFY(len > 0);
        QCOMPARE(d.clock.now(), len);
    }

    // The desktop takes 8-bit names; characters outside Latin-1 cannot
    // match any file and end at the default sound.
    void eightBitNames()
    {
        test::VirtualDesktop d;
        PlayWav(QStringLiteral("caf\u00E9 \u263A.wav"));
        QCOMPARE(d.events({"cue", "sound"}), (QStringList{"cue caf\u00E9 ?.wav", "sound default"}));
    }
};

QTEST_MAIN(TestPlayWav)
#include "tst_playwav.moc"
