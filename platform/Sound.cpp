#include "Sound.h"

#include "Files.h"

#include "App.h"
#include "Clock.h"
#include "Journal.h"
#include "Paint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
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
    QString found = Files::findIgnoringCase(QDir::currentPath(), name);
    if (found.isEmpty())
        found = Files::findIgnoringCase(App::path(), name);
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

// A file far beyond any cue is not read at all.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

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
    if (info.channels >= 1 && info.channels <= 8 && info.samplerate >= 1000 && info.samplerate <= 384000
        && info.frames > 0) {
        // Only the first kMaxCueMs are played, and no more than a cue's worth
        // of samples is ever held, whatever the header claims.
        const sf_count_t channels = info.channels;
        const sf_count_t frameCap =
            std::min<sf_count_t>(sf_count_t(info.samplerate) * kMaxCueMs / 1000, kMaxCueSamples / channels);
        const sf_count_t wanted = std::min(info.frames, frameCap);
        QByteArray buf(qsizetype(wanted * channels * 2), Qt::Uninitialized);
        auto *to = reinterpret_cast<qint16 *>(buf.data());
        // Read as floats and scaled here: libsndfile's own conversion to 16
        // bits leaves floating-point data unscaled, every sample 0 or 1.
        constexpr sf_count_t kChunkFrames = 4096;
        std::vector<float> in(size_t(kChunkFrames * channels));
        sf_count_t got = 0;
        while (got < wanted) {
            const sf_count_t n = sf_readf_float(f, in.data(), std::min(kChunkFrames, wanted - got));
            if (n <= 0)
                break;
            for (sf_count_t i = 0; i < n * channels; ++i) {
                const float v = in[size_t(i)];
                *to++ = v == v ? qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)) : 0;
            }
            got += n;
        }
        if (got > 0) {
            buf.truncate(qsizetype(got * channels * 2));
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

namespace {

enum class Outcome { Played, NoServer, Failed, Stalled };

// Plays through the sound server's asynchronous API on a loop of our own,
// so that every wait has a deadline: a server that stops answering costs a
// cue its length and the grace, not the rest of the run. The flags are those
// the simple API uses, so a cue still blocks for as long as it sounds.
Outcome playOnServer(const Pcm &pcm, const QElapsedTimer &since, qint64 deadlineMs, QByteArray &error)
{
    pa_mainloop *loop = pa_mainloop_new();
    if (!loop)
        return Outcome::NoServer;
    pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Virtual Quorvix");
    pa_stream *stream = nullptr;
    pa_operation *drain = nullptr;
    int drained = -1; // -1 while the drain is pending, then its success
    const auto cleanup = qScopeGuard([&] {
        if (drain) {
            pa_operation_cancel(drain);
            pa_operation_unref(drain);
        }
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_mainloop_free(loop);
    });
    const auto failed = [&](Outcome o) {
        error = pa_strerror(context ? pa_context_errno(context) : PA_ERR_INTERNAL);
        return o;
    };
    // One turn of the loop, waiting no later than the deadline; false once
    // the deadline has passed.
    const auto step = [&] {
        const qint64 left = deadlineMs - since.elapsed();
        if (left <= 0)
            return false;
        if (pa_mainloop_prepare(loop, int(std::min<qint64>(left, 1000) * 1000)) < 0 || pa_mainloop_poll(loop) < 0
            || pa_mainloop_dispatch(loop) < 0)
            return false;
        return true;
    };
    const auto broken = [&] {
        return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context))
               || (stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)));
    };

    if (!context || pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return failed(Outcome::NoServer);
    while (pa_context_get_state(context) != PA_CONTEXT_READY) {
        if (broken())
            return failed(Outcome::NoServer);
        if (!step())
            return Outcome::Stalled;
    }

    pa_sample_spec ss{};
    ss.format = PA_SAMPLE_S16NE;
    ss.rate = uint32_t(pcm.rate);
    ss.channels = uint8_t(pcm.channels);
    stream = pa_stream_new(context, "cue", &ss, nullptr);
    const auto flags =
        pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    if (!stream || pa_stream_connect_playback(stream, nullptr, nullptr, flags, nullptr, nullptr) < 0)
        return failed(Outcome::Failed);
    while (pa_stream_get_state(stream) != PA_STREAM_READY) {
        if (broken())
            return failed(Outcome::Failed);
        if (!step())
            return Outcome::Stalled;
    }

    const size_t frameBytes = size_t(2 * pcm.channels);
    const size_t total = size_t(pcm.samples.size());
    size_t written = 0;
    while (written < total) {
        if (broken())
            return failed(Outcome::Failed);
        size_t n = pa_stream_writable_size(stream);
        if (n == size_t(-1))
            return failed(Outcome::Failed);
        n = std::min(n, total - written);
        n -= n % frameBytes;
        if (n > 0) {
            if (pa_stream_write(stream, pcm.samples.constData() + written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return failed(Outcome::Failed);
            written += n;
        } else if (!step()) {
            return Outcome::Stalled;
        }
    }

    drain = pa_stream_drain(
        stream, [](pa_stream *, int success, void *user) { *static_cast<int *>(user) = success ? 1 : 0; }, &drained);
    if (!drain)
        return failed(Outcome::Failed);
    while (drained < 0) {
        if (broken())
            return failed(Outcome::Failed);
        if (!step())
            return Outcome::Stalled;
    }
    return drained ? Outcome::Played : failed(Outcome::Failed);
}

void waitOut(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

} // namespace

bool output(const Pcm &pcm)
{
    QElapsedTimer since;
    since.start();
    const qint64 length = pcm.lengthMs();
    QByteArray error;
    switch (playOnServer(pcm, since, length + kServerGraceMs, error)) {
    case Outcome::Played: return true;
    case Outcome::NoServer:
        qCDebug(lcSound) << "no sound server:" << error.constData();
        waitOut(length - since.elapsed());
        return false;
    case Outcome::Failed:
        // The server went away mid-cue: the rest is silent but still takes
        // its time, as with no server at all.
        qCDebug(lcSound) << "playback failed:" << error.constData();
        waitOut(length - since.elapsed());
        return true;
    case Outcome::Stalled:
        qCDebug(lcSound) << "sound server not answering; cue given up after" << since.elapsed() << "ms";
        return false;
    }
    return false;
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
