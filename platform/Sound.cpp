#include "Sound.h"

#include "App.h"
#include "Clock.h"
#include "Journal.h"
#include "Paint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace quorvix::Sound {

qint64 Pcm::lengthMs() const
{
    if (!ok())
        return 0;
    const qint64 frames = samples.size() / qint64(2 * channels);
    return (frames * 1000 + rate - 1) / rate;
}

namespace {

QString findIn(const QString &dirPath, const QString &name)
{
    const QDir dir(dirPath);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QString lower = name.toLower();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &e : entries)
        if (e.toLower() == lower)
            return dir.filePath(e);
    return {};
}

Pcm builtInTone()
{
    Pcm p;
    p.rate = 22050;
    p.channels = 1;
    const int n = p.rate * 15 / 100;
    p.samples.resize(n * 2);
    auto *s = reinterpret_cast<qint16 *>(p.samples.data());
    for (int i = 0; i < n; ++i) {
        const double env = std::min(1.0, std::min(i, n - i) / 300.0);
        s[i] = qint16(9000.0 * env * std::sin(2 * M_PI * 880.0 * i / p.rate));
    }
    return p;
}

} // namespace

QString resolve(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isFile() ? name : QString();
    QString found = findIn(QDir::currentPath(), name);
    if (found.isEmpty())
        found = findIn(App::path(), name);
    return found;
}

namespace {

// libsndfile reads from memory through these.
struct MemoryFile {
    const QByteArray *data;
    sf_count_t pos = 0;
};

sf_count_t memLength(void *user) { return static_cast<MemoryFile *>(user)->data->size(); }

sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    const sf_count_t size = m->data->size();
    sf_count_t to = offset;
    if (whence == SEEK_CUR)
        to += m->pos;
    else if (whence == SEEK_END)
        to += size;
    if (to < 0 || to > size)
        return -1;
    m->pos = to;
    return to;
}

sf_count_t memRead(void *ptr, sf_count_t count, void *user)
{
    auto *m = static_cast<MemoryFile *>(user);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(m->data->size()) - m->pos);
    memcpy(ptr, m->data->constData() + m->pos, size_t(n));
    m->pos += n;
    return n;
}

sf_count_t memWrite(const void *, sf_count_t, void *) { return 0; }

sf_count_t memTell(void *user) { return static_cast<MemoryFile *>(user)->pos; }

// A cue is seconds long; refuse files and headers far beyond that.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr sf_count_t kMaxFrames = 48000LL * 60;

} // namespace

Pcm decodeBytes(const QByteArray &data)
{
    Pcm p;
    if (data.isEmpty() || data.size() > kMaxFileBytes)
        return p;
    MemoryFile mem{&data};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE *f = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!f)
        return p;
    // Read as floats and scaled here: libsndfile's own conversion to 16 bits
    // leaves floating-point data unscaled, every sample 0 or 1.
    if (info.channels >= 1 && info.channels <= 8 && info.samplerate >= 1000 && info.samplerate <= 384000
        && info.frames > 0 && info.frames <= kMaxFrames) {
        std::vector<float> in(size_t(info.frames * info.channels));
        const sf_count_t got = sf_readf_float(f, in.data(), info.frames);
        if (got > 0) {
            QByteArray buf(qsizetype(got * info.channels * 2), Qt::Uninitialized);
            auto *to = reinterpret_cast<qint16 *>(buf.data());
            for (size_t i = 0; i < size_t(got * info.channels); ++i) {
                const float v = in[i];
                to[i] = v == v ? qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)) : 0;
            }
            p.rate = info.samplerate;
            p.channels = info.channels;
            p.samples = buf;
        }
    }
    sf_close(f);
    return p;
}

Pcm decode(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes)
        return {};
    return decodeBytes(f.readAll());
}

const Pcm &defaultSound()
{
    static const Pcm pcm = [] {
        const QString bell = QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga");
        Pcm p = QFileInfo(bell).isFile() ? decode(bell) : Pcm{};
        return p.ok() ? p : builtInTone();
    }();
    return pcm;
}

bool output(const Pcm &pcm)
{
    pa_sample_spec ss{};
    ss.format = PA_SAMPLE_S16NE;
    ss.rate = uint32_t(pcm.rate);
    ss.channels = uint8_t(pcm.channels);
    int err = 0;
    pa_simple *s = pa_simple_new(nullptr, "Virtual Quorvix", PA_STREAM_PLAYBACK, nullptr, "cue", &ss, nullptr,
                                 nullptr, &err);
    if (!s) {
        qCDebug(lcSound) << "no sound server:" << pa_strerror(err);
        QThread::msleep(ulong(pcm.lengthMs()));
        return false;
    }
    QElapsedTimer played;
    played.start();
    bool ok = pa_simple_write(s, pcm.samples.constData(), size_t(pcm.samples.size()), &err) == 0;
    ok = ok && pa_simple_drain(s, &err) == 0;
    pa_simple_free(s);
    if (!ok) {
        // The server went away mid-cue: the rest is silent but still takes
        // its time, as with no server at all.
        qCDebug(lcSound) << "playback failed:" << pa_strerror(err);
        const qint64 rest = pcm.lengthMs() - played.elapsed();
        if (rest > 0)
            QThread::msleep(ulong(rest));
    }
    return true;
}

void play(const QByteArray &name8bit)
{
    Clock &clock = Clock::instance();
    if (clock.halted())
        return;
    const QString name = QString::fromLatin1(name8bit);
    Journal::record(QStringLiteral("cue"), name);
    const QString path = resolve(name);
    Pcm pcm = path.isEmpty() ? Pcm{} : decode(path);
    if (!pcm.ok()) {
        Journal::record(QStringLiteral("sound"), QStringLiteral("default"));
        pcm = defaultSound();
    }
    paintPending(); // what the handler changed stays on screen while the cue plays
    if (clock.isVirtual()) {
        clock.block(pcm.lengthMs());
        return;
    }
    output(pcm);
}

} // namespace quorvix::Sound
