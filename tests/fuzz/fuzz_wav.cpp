// Any bytes as a sound file: decoding never crashes and never yields
// samples that do not fit its own format.
#include "Sound.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const quorvix::Sound::Pcm pcm = quorvix::Sound::decodeBytes(bytes);
    if (pcm.ok() && pcm.samples.size() % (2 * pcm.channels) != 0)
        std::abort();
    return 0;
}
