#pragma once

namespace quorvix::about {
// Help "&About Virtual Quorvix Jr.": the About window, modeless.
void ShowAbout();
} // namespace quorvix::about
