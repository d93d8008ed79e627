#include "Sound.h"

#include "Files.h"

#include "App.h"
#include "Clock.h"
#include "Journal.h"
#include "Paint.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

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

// How long a connection and its stream stay open after a cue: long enough
// for the next cue of a sequence (the splash's two, the demonstration's
// steps) to start at once, short enough that nothing is held at rest.
constexpr int kLingerMs = 5000;

// One connection to the sound server and one stream, played through the
// asynchronous API on a loop of our own, so that every wait has a deadline:
// a server that stops answering costs a cue its length and the grace, not
// the rest of the run. Both are kept while cues follow each other and closed
// kLingerMs after the last one.
class Server {
public:
    ~Server() { close(); }

    Outcome play(const Pcm &pcm, const QElapsedTimer &since, qint64 deadlineMs, QByteArray &error)
    {
        m_since = &since;
        m_deadlineMs = deadlineMs;
        const Outcome o = playOnce(pcm, error);
        if (o == Outcome::Played)
            lingerThenClose();
        else
            close();
        return o;
    }

    void close()
    {
        if (m_idle)
            m_idle->stop();
        if (m_stream) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        if (m_loop) {
            pa_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }

private:
    Outcome playOnce(const Pcm &pcm, QByteArray &error)
    {
        const auto failed = [&](Outcome o) {
            error = pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_INTERNAL);
            return o;
        };
        if (m_context) {
            // What came while nothing listened, such as the server leaving.
            pa_mainloop_iterate(m_loop, 0, nullptr);
            if (broken())
                close();
        }
        if (!m_context) {
            m_loop = pa_mainloop_new();
            if (!m_loop)
                return Outcome::NoServer;
            m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Virtual Quorvix");
            if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
                return failed(Outcome::NoServer);
            while (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
                if (broken())
                    return failed(Outcome::NoServer);
                if (!step())
                    return Outcome::Stalled;
            }
        }

        pa_sample_spec ss{};
        ss.format = PA_SAMPLE_S16NE;
        ss.rate = uint32_t(pcm.rate);
        ss.channels = uint8_t(pcm.channels);
        if (m_stream && !pa_sample_spec_equal(&ss, &m_spec)) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        if (!m_stream) {
            m_spec = ss;
            m_stream = pa_stream_new(m_context, "cue", &ss, nullptr);
            const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY
                                                 | PA_STREAM_AUTO_TIMING_UPDATE);
            if (!m_stream || pa_stream_connect_playback(m_stream, nullptr, nullptr, flags, nullptr, nullptr) < 0)
                return failed(Outcome::Failed);
            while (pa_stream_get_state(m_stream) != PA_STREAM_READY) {
                if (broken())
                    return failed(Outcome::Failed);
                if (!step())
                    return Outcome::Stalled;
            }
        }

        const size_t frameBytes = size_t(2 * pcm.channels);
        const size_t total = size_t(pcm.samples.size());
        size_t written = 0;
        while (written < total) {
            if (broken())
                return failed(Outcome::Failed);
            size_t n = pa_stream_writable_size(m_stream);
            if (n == size_t(-1))
                return failed(Outcome::Failed);
            n = std::min(n, total - written);
            n -= n % frameBytes;
            if (n > 0) {
                if (pa_stream_write(m_stream, pcm.samples.constData() + written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                    return failed(Outcome::Failed);
                // The server's buffer takes most cues whole; it would wait
                // for the drain before it starts one shorter than its
                // prebuffer.
                if (written == 0)
                    if (pa_operation *o = pa_stream_trigger(m_stream, nullptr, nullptr))
                        pa_operation_unref(o);
                written += n;
            } else if (!step()) {
                return Outcome::Stalled;
            }
        }

        // The drain answers once the server has played the last sample.
        int drained = -1; // -1 while the drain is pending, then its success
        pa_operation *drain = pa_stream_drain(
            m_stream, [](pa_stream *, int success, void *user) { *static_cast<int *>(user) = success ? 1 : 0; },
            &drained);
        if (!drain)
            return failed(Outcome::Failed);
        const auto dropDrain = qScopeGuard([&] {
            if (drained < 0)
                pa_operation_cancel(drain);
            pa_operation_unref(drain);
        });
        while (drained < 0) {
            if (broken())
                return failed(Outcome::Failed);
            if (!step())
                return Outcome::Stalled;
        }
        // The stream stays as it is until the next cue: corking it now could
        // take back what the server holds of this one's end.
        return drained ? Outcome::Played : failed(Outcome::Failed);
    }

    // One turn of the loop, waiting no later than the deadline; false once
    // the deadline has passed.
    bool step()
    {
        const qint64 left = m_deadlineMs - m_since->elapsed();
        if (left <= 0)
            return false;
        return pa_mainloop_prepare(m_loop, int(std::min<qint64>(left, 1000) * 1000)) >= 0
               && pa_mainloop_poll(m_loop) >= 0 && pa_mainloop_dispatch(m_loop) >= 0;
    }

    bool broken() const
    {
        return !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))
               || (m_stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)));
    }

    void lingerThenClose()
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) {
            close();
            return;
        }
        if (!m_idle) {
            m_idle = new QTimer(app);
            m_idle->setSingleShot(true);
            m_idle->setInterval(kLingerMs);
            QObject::connect(m_idle, &QTimer::timeout, [this] { close(); });
        }
        m_idle->start();
    }

    pa_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pa_sample_spec m_spec{};
    QPointer<QTimer> m_idle;
    const QElapsedTimer *m_since = nullptr;
    qint64 m_deadlineMs = 0;
};

Server &server()
{
    static Server s;
    return s;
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
    switch (server().play(pcm, since, length + kServerGraceMs, error)) {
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

void release() { server().close(); }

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
