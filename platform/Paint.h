#pragma once

namespace quorvix {

// Puts on the screen what handlers have changed so far: pictures, captions,
// highlights, windows shown, hidden or lowered. Widgets only ask for their
// repaint and the display connection sends its requests when the event loop
// comes round; a handler that blocks the thread (a cue playing) would keep
// the old picture up until it returns. Runs no timer and takes no input.
void paintPending();

} // namespace quorvix
