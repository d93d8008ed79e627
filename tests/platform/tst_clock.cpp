// The virtual clock: due order, sounds blocking the thread, long sequences
// in no wall time.
#include "Sound.h"
#include "VirtualDesktop.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace quorvix;

// Tests the virtual clock that timers, sounds and the pitch tests run on.
class TestClock : public QObject {
    Q_OBJECT
private slots:
    void firesInDueOrderTiesBySchedule()
    {
        test::VirtualDesktop d;
        QStringList fired;
        // "c" and "d" are both due at 300. They must fire in the order they were scheduled.
        d.clock.schedule(300, [&] { fired << "c"; });
        d.clock.schedule(100, [&] { fired << "a"; });
        d.clock.schedule(300, [&] { fired << "d"; });
        d.clock.schedule(200, [&] { fired << "b"; });
        const auto h = d.clock.schedule(250, [&] { fired << "cancelled"; });
        // A cancelled handle never fires.
        d.clock.cancel(h);
        d.clock.runFor(1000);
        QCOMPARE(fired, (QStringList{"a", "b", "c", "d"}));
        // runFor moves the clock the whole span, even past the last timer.
        QCOMPARE(d.clock.now(), 1000);
    }

    void blockDelaysDueTimersWhichThenFireInOrder()
    {
        test::VirtualDesktop d;
        QList<QPair<QString, qint64>> fired;
        d.clock.schedule(100, [&] {
            fired << qMakePair(QString("sound"), d.clock.now());
            // block moves the clock from 100 to 1100 inside the callback. The timers due at 200
            // and 300 are then overdue, and both fire at 1100 in due order.
            d.clock.block(1000); // a one-second sound plays
        });
        d.clock.schedule(300, [&] { fired << qMakePair(QString("t300"), d.clock.now()); });
        d.clock.schedule(200, [&] { fired << qMakePair(QString("t200"), d.clock.now()); });
        d.clock.runFor(2000);
        QCOMPARE(fired, (QList<QPair<QString, qint64>>{{"sound", 100}, {"t200", 1100}, {"t300", 1100}}));
    }

    void tenSecondSequenceRunsWithoutWaiting()
    {
        test::VirtualDesktop d;
        QElapsedTimer wall;
        wall.start();
        int ticks = 0;
        // The callback schedules itself every 50 ms while now is below 10000. That gives ticks at
        // 50, 100, up to 10000, which is 200 in all, and the last one does not schedule again.
        std::function<void()> tick = [&] {
            ++ticks;
            if (d.clock.now() < 10000)
                d.clock.schedule(50, tick);
        };
        d.clock.schedule(50, tick);
        d.clock.runFor(10000);
        QCOMPARE(ticks, 200);
        // Waited out on the wall clock the sequence would take ten seconds.
        QVERIFY2(wall.elapsed() < 10000, qPrintable(QString::number(wall.elapsed())));
    }

    void soundTakesItsLengthOnTheVirtualClock()
    {
        test::VirtualDesktop d;
        QTemporaryDir dir;
        const QString path = dir.filePath("Beep.wav");
        // The stored file is named Beep.wav, and each play below asks for it with other capitals.
        QVERIFY(QFile::copy(QStringLiteral(QUORVIX_TEST_DATA "/beep250.wav"), path));
        QVERIFY(QDir::setCurrent(dir.path()));
        Sound::play("BEEP.WAV"); // other capitals find the file
        Sound::play("beep.wav");
        // Each play holds the clock for the file's 250 ms, so the second cue falls at 250 and the
        // clock ends at 500.
        QCOMPARE(d.lines({"cue", "sound"}), (QStringList{"0 cue BEEP.WAV", "250 cue beep.wav"}));
        QCOMPARE(d.clock.now(), 500);
    }

    void missingOrBrokenFilePlaysDefaultSoundOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A null array stands for no file at all, unlike the empty but non-null one in the next
        // row.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("not a wave") << QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 20);
    }
    void missingOrBrokenFilePlaysDefaultSoundOnce()
    {
        QFETCH(QByteArray, content);
        test::VirtualDesktop d;
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        // The file is written only for the empty and malformed rows.
        if (!content.isNull()) {
            QFile f(dir.filePath("broken.wav"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Sound::play("broken.wav");
        // One cue is logged, then the default sound plays once, and the clock moves by the default
        // sound's length alone.
        QCOMPARE(d.events({"cue", "sound"}), (QStringList{"cue broken.wav", "sound default"}));
        QCOMPARE(d.clock.now(), Sound::defaultSound().lengthMs());
        QVERIFY(d.clock.now() > 0);
    }
};

// Builds the test program's main around this class.
QTEST_MAIN(TestClock)
#include "tst_clock.moc"
