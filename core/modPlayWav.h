#pragma once

#include <QString>

namespace quorvix {
// Plays a WAV file by bare name and returns when it has finished; a file
// that is not found plays the desktop's default sound. Nothing is reported.
void PlayWav(const QString &name);
} // namespace quorvix

using quorvix::PlayWav;
