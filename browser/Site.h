#pragma once

// The product's web site in the program's own browser, which runs in a
// process of its own, started by the first of these.
namespace quorvix::site {
void OpenHomePage();
void OpenFaqPage();
void OpenReadmePage();
void ShowContainer();
// The console's entry "Buy a Rubber Stamp at Website": its cue, then the
// container.
void BuyAtWebsite();
} // namespace quorvix::site
