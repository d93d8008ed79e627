// The cue player on the virtual clock with the program's own sounds: a name
// in other capitals finds its file, an empty one plays the default, a long
// file is cut, and names go to the sound service in 8 bits. Cues one after
// the other and missing files are the clock's own tests (tst_clock).
#include "Sound.h"
#include "VirtualDesktop.h"
#include "modPlayWav.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;

namespace {
qint64 lengthOf(const QString &name) { return Sound::decode(Sound::resolve(name)).lengthMs(); }

// A mono 8-bit PCM WAV file of `frames` silent frames at `rate`.
QByteArray wav8(int rate, quint32 frames)
{
    QByteArray b;
    const auto u32 = [&](quint32 v) { b.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&](quint16 v) { b.append(reinterpret_cast<const char *>(&v), 2); };
    b += "RIFF";
    u32(36 + frames);
    b += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(rate));
    u32(quint32(rate)); // bytes per second
    u16(1);             // block
    u16(8);             // bits
    b += "data";
    u32(frames);
    b.append(QByteArray(qsizetype(frames), char(0x80)));
    return b;
}
} // namespace

class TestPlayWav : public QObject {
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("as on disk") << "94 Auto Advance.wav" << true;
        QTest::newRow("lower case") << "94 auto advance.wav" << true;
        QTest::newRow("shouting") << "0002 YES YES YES quickie.wav" << true;
        QTest::newRow("capital D") << "Drum.wav" << true;
        QTest::newRow("empty name") << "" << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        test::VirtualDesktop d;
        PlayWav(name);
        const QStringList expected =
            found ? QStringList{("cue " + name).trimmed()} : QStringList{("cue " + name).trimmed(), "sound default"};
        QCOMPARE(d.events({"cue", "sound"}), expected);
        const qint64 len = found ? lengthOf(name) : Sound::defaultSound().lengthMs();
        QVERIFY(len > 0);
        QCOMPARE(d.clock.now(), len);
    }

    // A cue's file may claim any length: at 1000 Hz under 3 MB last 48
    // minutes. A cue plays for 30 s at most.
    void longFilesAreCut_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<quint32>("frames");
        QTest::addColumn<qint64>("blocks");
        QTest::newRow("48 minutes at 1000 Hz") << 1000 << quint32(2880000) << qint64(30000);
        QTest::newRow("one minute at 8000 Hz") << 8000 << quint32(480000) << qint64(30000);
        QTest::newRow("29 s at 1000 Hz plays whole") << 1000 << quint32(29000) << qint64(29000);
    }
    void longFilesAreCut()
    {
        QFETCH(int, rate);
        QFETCH(quint32, frames);
        QFETCH(qint64, blocks);
        QTemporaryDir dir;
        QFile f(dir.filePath("long.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav8(rate, frames));
        f.close();
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        test::VirtualDesktop d;
        PlayWav("long.wav");
        QDir::setCurrent(before);
        QCOMPARE(d.events({"cue", "sound"}), QStringList{"cue long.wav"});
        QCOMPARE(d.clock.now(), blocks);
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
