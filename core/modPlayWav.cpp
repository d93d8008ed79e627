#include "modPlayWav.h"

#include "Sound.h"

namespace quorvix {

void PlayWav(const QString &name)
{
    // The sound service takes 8-bit names.
    Sound::play(name.toLatin1());
}

} // namespace quorvix
