#pragma once

#include "Picture.h"

namespace quorvix::Clipboard {

// Removes the data of every format.
void clear();
// Puts the picture in the usual image types (image/png first) and keeps the
// other formats already there, so text stays beside the picture.
void putPicture(const Picture &picture);

} // namespace quorvix::Clipboard
