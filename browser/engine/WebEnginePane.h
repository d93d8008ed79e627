#pragma once

#include "browser/engine/WebPane.h"

namespace quorvix::site {

// The web engine behind the browser windows, in the browser process only.
// Its pages keep nothing on disk; they go only to web, local, about: and
// blob: addresses and start no other program. Local pages run no script and
// reach no network, WebSockets included; they show the local files they
// name. Downloads, pop-ups and permission requests are refused.
WebPane *createEnginePane(QWidget *parent);
// Starts the engine ahead of the first pane, while the process waits for
// its first steps.
void prepareEngine();
// Releases the engine's profile once every pane has gone.
void releaseEngine();

} // namespace quorvix::site
