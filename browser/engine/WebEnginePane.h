#pragma once

#include "browser/engine/WebPane.h"

namespace quorvix::site {

// The web engine behind the browser windows, in the browser process only.
// Its pages keep nothing on disk, local pages reach neither other local
// files nor remote addresses, and downloads, pop-ups and permission
// requests are refused.
WebPane *createEnginePane(QWidget *parent);
// Starts the engine ahead of the first pane, while the process waits for
// its first steps.
void prepareEngine();
// Releases the engine's profile once every pane has gone.
void releaseEngine();

} // namespace quorvix::site
