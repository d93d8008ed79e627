// Desktop services against the real thing: the X clipboard read by another
// process (also beside another program's contents), and sound played on a PulseAudio null sink and recorded from its
// monitor.
#include "Clipboard.h"
#include "Picture.h"
#include "Sound.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sndfile.h>

#include <cmath>

using namespace quorvix;

namespace {

// Runs a command while our event loop keeps serving the clipboard.
QByteArray run(const QString &program, const QStringList &args, int timeoutMs = 10000)
{
    QProcess p;
    QSignalSpy done(&p, &QProcess::finished);
    p.start(program, args);
    if (!done.wait(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return "TIMEOUT";
    }
    return p.readAllStandardOutput();
}

// Starts another program that puts what `mode` names on the clipboard, and
// waits until this process sees it there.
bool startOwner(QProcess &owner, const QString &mode)
{
    owner.start(CLIP_OWNER, {mode});
    if (!owner.waitForReadyRead(10000))
        return false;
    const QString mark = QStringLiteral("application/x-other-owner-%1").arg(owner.processId());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (QGuiApplication::clipboard()->mimeData()->hasFormat(mark))
            return true;
    }
    return false;
}

// Mean power of a tone in one block (Goertzel).
double power(const std::vector<short> &s, size_t from, size_t n, double freq, int rate)
{
    const double k = 2 * std::cos(2 * M_PI * freq / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < from + n && i < s.size(); ++i) {
        const double s0 = s[i] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(n * n);
}

// Amplitude of a tone in one block: the block holds whole periods of it, so
// other such tones add nothing.
double amplitude(const std::vector<short> &s, size_t from, size_t n, double freq, int rate)
{
    double re = 0, im = 0;
    for (size_t i = from; i < from + n && i < s.size(); ++i) {
        re += s[i] * std::cos(2 * M_PI * freq * double(i - from) / rate);
        im += s[i] * std::sin(2 * M_PI * freq * double(i - from) / rate);
    }
    return 2 * std::hypot(re, im) / double(n) / 32768.0;
}

std::vector<short> readRecording(const QString &path)
{
    SF_INFO info{};
    SNDFILE *f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!f)
        return {};
    std::vector<short> s(size_t(info.frames));
    sf_readf_short(f, s.data(), info.frames);
    sf_close(f);
    return s;
}

// Records the null sink's monitor into a WAV file until the process ends;
// false when the recorder could not start.
bool startRecording(QProcess &recorder, const QString &file)
{
    recorder.start("parecord", {"--device=null.monitor", "--rate=22050", "--channels=1", "--format=s16le",
                                "--file-format=wav", "--latency-msec=20", file});
    if (!recorder.waitForStarted())
        return false;
    QTest::qWait(300); // the recorder's stream needs to be connected before the sounds
    return true;
}

} // namespace

class TestDesktopServices : public QObject {
    Q_OBJECT
private slots:
    void clipboardPictureKeepsTextForOtherProcesses()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display");
        QGuiApplication::clipboard()->setText("kept beside the picture");
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        Clipboard::putPicture({img, "probe", Picture::Type::Bitmap});

        const QByteArray targets = run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"});
        QVERIFY2(targets.contains("image/png"), targets.constData());
        QVERIFY2(targets.contains("text/plain"), targets.constData());
        QVERIFY2(targets.split('\n').count("TARGETS") == 1, targets.constData());

        const QByteArray png = run("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        QImage back;
        QVERIFY(back.loadFromData(png, "PNG"));
        QCOMPARE(back.size(), QSize(20, 10));
        QCOMPARE(back.pixelColor(5, 5), QColor(Qt::magenta));
        QCOMPARE(run("xclip", {"-selection", "clipboard", "-o"}), QByteArray("kept beside the picture"));

        Clipboard::clear();
        const QByteArray after = run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"});
        QVERIFY2(!after.contains("image/png") && !after.contains("text/plain"), after.constData());
    }

    // Another program's clipboard, then a picture put beside it: only its
    // text stays, and only text worth keeping. Another process reads the
    // result.
    void pictureKeepsOnlyText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("text"); // what a paste of text then gives
        QTest::addColumn<bool>("html");
        QTest::newRow("text, HTML and twelve other formats") << "many" << QByteArray("kept text") << true;
        QTest::newRow("4 MB of text") << "huge" << QByteArray() << true;
        QTest::newRow("a password manager's secret") << "secret" << QByteArray() << false;
    }
    void pictureKeepsOnlyText()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, text);
        QFETCH(bool, html);
        QProcess owner;
        QVERIFY(startOwner(owner, mode));
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        Clipboard::putPicture({img, "probe", Picture::Type::Bitmap});
        owner.kill();
        owner.waitForFinished();

        const QList<QByteArray> targets = run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"}).split('\n');
        QVERIFY(targets.contains("image/png"));
        for (const QByteArray &t : targets)
            QVERIFY2(!t.startsWith("application/x-other") && !t.startsWith("x-kde"), t.constData());
        QCOMPARE(targets.contains("text/html"), html);
        QCOMPARE(targets.contains("text/plain"), !text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(run("xclip", {"-selection", "clipboard", "-o"}), text);
        Clipboard::clear();
    }

    // A program that hangs after copying answers no request: the picture
    // still goes on the clipboard after one wait, not one per format.
    void hungOwnerCostsOneWait()
    {
        QProcess owner;
        QVERIFY(startOwner(owner, "many"));
        ::kill(pid_t(owner.processId()), SIGSTOP);
        QElapsedTimer t;
        t.start();
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::green);
        Clipboard::putPicture({img, "probe", Picture::Type::Bitmap});
        const qint64 took = t.elapsed();
        ::kill(pid_t(owner.processId()), SIGCONT);
        owner.kill();
        owner.waitForFinished();
        QVERIFY2(took < 8000, qPrintable(QString::number(took)));
        QVERIFY(run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"}).contains("image/png"));
        Clipboard::clear();
    }

    void twoSoundsPlayBackToBackOnTheServer()
    {
        QTemporaryDir dir;
        const QString rec = dir.filePath("rec.wav");
        QProcess recorder;
        QVERIFY(startRecording(recorder, rec));

        QVERIFY(QDir::setCurrent(QStringLiteral(QUORVIX_TEST_DATA)));
        QElapsedTimer t;
        t.start();
        Sound::play("beep250.wav");
        const qint64 first = t.elapsed();
        Sound::play("low250.wav");
        const qint64 both = t.elapsed();
        QVERIFY2(first >= 240, qPrintable(QString::number(first)));
        QVERIFY2(both >= 490, qPrintable(QString::number(both)));

        QTest::qWait(300);
        recorder.terminate();
        QVERIFY(recorder.waitForFinished());

        SF_INFO info{};
        SNDFILE *f = sf_open(rec.toLocal8Bit().constData(), SFM_READ, &info);
        QVERIFY2(f, "no recording");
        std::vector<short> s(size_t(info.frames));
        sf_readf_short(f, s.data(), info.frames);
        sf_close(f);

        // Blocks of 20 ms: where each tone sounds, and that they never overlap.
        const size_t block = size_t(info.samplerate / 50);
        int highBlocks = 0, lowBlocks = 0, overlap = 0, lastHigh = -1, firstLow = -1;
        for (size_t b = 0; (b + 1) * block <= s.size(); ++b) {
            const bool high = power(s, b * block, block, 660, info.samplerate) > 1e-3;
            const bool low = power(s, b * block, block, 440, info.samplerate) > 1e-3;
            highBlocks += high;
            lowBlocks += low;
            overlap += high && low;
            if (high)
                lastHigh = int(b);
            if (low && firstLow < 0)
                firstLow = int(b);
        }
        QVERIFY2(highBlocks >= 10 && lowBlocks >= 10,
                 qPrintable(QString("high %1 low %2").arg(highBlocks).arg(lowBlocks)));
        QVERIFY2(overlap <= 1, "the two sounds overlapped"); // one 20 ms block may straddle the seam
        QVERIFY(lastHigh <= firstLow);
    }

    // A cue's last samples are heard even when the connection to the server
    // is closed the moment the cue returns, as when the program ends after
    // its last cue. The sound ends on 50 ms of a tone of its own; the
    // recording must hold all of it.
    void lastSamplesAreHeard()
    {
        constexpr int rate = 22050;
        constexpr double body = 441, tail = 2205; // whole periods in 50 samples
        constexpr int bodyFrames = rate / 4, tailFrames = rate / 20;
        QTemporaryDir dir;
        const QString wav = dir.filePath("tail.wav");
        SF_INFO out{};
        out.samplerate = rate;
        out.channels = 1;
        out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE *w = sf_open(wav.toLocal8Bit().constData(), SFM_WRITE, &out);
        QVERIFY(w);
        std::vector<short> pcm;
        for (int i = 0; i < bodyFrames + tailFrames; ++i)
            pcm.push_back(short(16000 * std::sin(2 * M_PI * (i < bodyFrames ? body : tail) * i / rate)));
        sf_writef_short(w, pcm.data(), sf_count_t(pcm.size()));
        sf_close(w);

        const QString rec = dir.filePath("rec.wav");
        QProcess recorder;
        QVERIFY(startRecording(recorder, rec));
        Sound::play(wav.toLocal8Bit());
        Sound::release();
        QTest::qWait(300);
        recorder.terminate();
        QVERIFY(recorder.waitForFinished());

        const std::vector<short> s = readRecording(rec);
        QVERIFY2(!s.empty(), "no recording");
        // Each block's amplitude of a tone, times the block's length, adds
        // up to how long the tone sounded at its full level.
        constexpr size_t block = 50;
        double tailMs = 0, bodyMs = 0;
        for (size_t b = 0; (b + 1) * block <= s.size(); ++b) {
            tailMs += amplitude(s, b * block, block, tail, rate) / (16000 / 32768.0) * block * 1000 / rate;
            bodyMs += amplitude(s, b * block, block, body, rate) / (16000 / 32768.0) * block * 1000 / rate;
        }
        const QString heard = QStringLiteral("body %1 ms, tail %2 ms").arg(bodyMs).arg(tailMs);
        QVERIFY2(bodyMs > 225 && bodyMs < 275, qPrintable(heard));
        QVERIFY2(tailMs > 46 && tailMs < 56, qPrintable(heard));
    }
};

QTEST_MAIN(TestDesktopServices)
#include "tst_desktop_services.moc"
