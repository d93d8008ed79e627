#pragma once

#include "Picture.h"

namespace quorvix::Clipboard {

// Removes the data of every format.
void clear();
// Puts the picture in the usual image types (image/png first) and keeps the
// text already there (plain and HTML, of a sensible size, not a password
// manager's), so text stays beside the picture.
void putPicture(const Picture &picture);

} // namespace quorvix::Clipboard
