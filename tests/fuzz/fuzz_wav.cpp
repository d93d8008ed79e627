// Any bytes as a sound file: decoding never crashes, never yields samples
// that do not fit its own format, and never gives a cue longer than the cap
// on playing time or more samples than a cue may hold, whatever length the
// file claims.
#include "Sound.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Sound::Pcm pcm = Sound::decodeBytes(bytes);
    if (!pcm.ok())
        return 0;
    if (pcm.samples.size() % (2 * pcm.channels) != 0)
        std::abort();
    if (pcm.lengthMs() > Sound::kMaxCueMs || pcm.samples.size() / 2 > Sound::kMaxCueSamples)
        std::abort();
    return 0;
}
