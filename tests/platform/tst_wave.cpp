// Sound files whose samples are stored as floating point play at their level,
// not as silence.
#include "Sound.h"

#include <QTest>

#include <algorithm>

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
};

QTEST_GUILESS_MAIN(TestWave)
#include "tst_wave.moc"
