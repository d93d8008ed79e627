#pragma once

#include <QByteArray>
#include <QString>

namespace quorvix::Sound {

// The desktop's sound service for a bare 8-bit file name, as played with
// flags 0: returns when the sound has finished. The name is looked for in the
// working directory, then beside the executable, ignoring case; a file that
// is missing or cannot be decoded plays the default sound instead. With no
// sound server the call is silent but still takes the sound's length.
void play(const QByteArray &name);

// A cue plays for at most this long: the longest shipped cue lasts under
// three seconds, and a file must not freeze the program for the length its
// header claims.
constexpr qint64 kMaxCueMs = 30000;
// Nor is more than a cue's worth of samples held: 30 s of 48 kHz stereo.
constexpr qint64 kMaxCueSamples = 48000LL * 2 * 30;
// How long past a cue's own length the sound server may keep the program
// waiting before the cue is given up.
constexpr qint64 kServerGraceMs = 4000;

struct Pcm {
    int rate = 0;
    int channels = 0;
    QByteArray samples; // interleaved signed 16-bit, native endian
    bool ok() const { return rate > 0 && channels > 0 && !samples.isEmpty(); }
    qint64 lengthMs() const;
};

// Finds a file by bare name; empty when there is none.
QString resolve(const QString &name);
// Decodes any format libsndfile reads to 16-bit PCM, its first kMaxCueMs
// only; not ok() on failure.
Pcm decode(const QString &path);
Pcm decodeBytes(const QByteArray &data);
// The freedesktop bell where installed, else a short built-in tone.
const Pcm &defaultSound();

// Blocks while the PCM plays on the sound server (or, without one, for its
// length), never longer than its length and kServerGraceMs. Returns false
// when no server answered.
// The connection to the sound server is kept for a few seconds after a cue,
// so that the next one of a sequence starts at once; it is closed after
// that, and at once by release().
bool output(const Pcm &pcm);
void release();

} // namespace quorvix::Sound
