// The sound layer's own limits: floating-point samples play at their level,
// not as silence, and a sound server that stops answering does not hold the
// program beyond a cue's length and a short grace.
#include "Sound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

using namespace quorvix;

class TestWave : public QObject {
    Q_OBJECT
private slots:
    void floatSamplesAreScaled()
    {
        const Sound::Pcm p = Sound::decode(QStringLiteral(QUORVIX_SOURCE_DIR "/tests/fuzz/corpus/wav/float.wav"));
        QVERIFY(p.ok());
        const auto *s = reinterpret_cast<const qint16 *>(p.samples.constData());
        const qsizetype n = p.samples.size() / 2;
        // The file's first samples are 0.00905 and 0.0984 of full scale.
        QCOMPARE(s[0], qint16(297));
        QCOMPARE(s[1], qint16(3225));
        QVERIFY(*std::max_element(s, s + n) > 20000);
    }

    // A server socket that takes the connection and never says a word, as a
    // server that hangs does.
    void stalledServerIsGivenUp()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("native"));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        QVERIFY(size_t(path.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        QCOMPARE(::listen(fd, 8), 0);
        qputenv("PULSE_SERVER", "unix:" + path);
        const auto unset = qScopeGuard([] { qunsetenv("PULSE_SERVER"); });

        Sound::Pcm pcm;
        pcm.rate = 8000;
        pcm.channels = 1;
        pcm.samples = QByteArray(2 * 2000, '\0'); // 250 ms
        QElapsedTimer t;
        t.start();
        Sound::output(pcm);
        const qint64 took = t.elapsed();
        // The cue still takes its length, and the wait ends a few seconds
        // after it at most.
        QVERIFY2(took >= 250, qPrintable(QString::number(took)));
        QVERIFY2(took < 250 + 4000 + 1000, qPrintable(QString::number(took)));
    }
};

QTEST_GUILESS_MAIN(TestWave)
#include "tst_wave.moc"
