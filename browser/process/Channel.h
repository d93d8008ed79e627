#pragma once

namespace quorvix::site {

// The browser process's end of its channel to the program. Steps come in on
// standard input, one a line, each operation followed by "sync <n>"; the
// replies go out on standard output: "done <n>" once an operation's steps
// have run, then "closed" when the container has unloaded or "end" when a
// failure ended the program. The process ends when its container closes or
// its input does (the program is gone). Runs the event loop; returns the
// exit status.
int serveSteps();
// Takes standard input and output for the channel: call it first thing, as
// anything the process opens while a descriptor is closed would take its
// place. False, with a message, when there is no channel: the process then
// ends, as there is no program to serve. serveSteps() ends at once then.
bool claimChannel();

} // namespace quorvix::site
