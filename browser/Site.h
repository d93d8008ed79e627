#pragma once

// The product's web site in the program's own browser, which runs in a
// process of its own, started by the first of these.
namespace quorvix::site {
void OpenHomePage();
void OpenFaqPage();
void OpenReadmePage();
void ShowContainer();
// Starts the browser process, when none runs, ahead of an operation that is
// sure to follow once the caller's cue has played, so that the process and
// its engine start while the cue sounds. No window changes until the
// operation's steps arrive.
void StartBrowser();
// The console's entry "Buy a Rubber Stamp at Website": its cue, then the
// container.
void BuyAtWebsite();
} // namespace quorvix::site
