#pragma once

// The product's web site in the program's own browser. The web engine is
// loaded only when one of these is first called.
namespace quorvix::site {
void OpenHomePage();
void OpenFaqPage();
void OpenReadmePage();
void ShowContainer();
// The console's entry "Buy a Rubber Stamp at Website": its cue, then the
// container.
void BuyAtWebsite();
} // namespace quorvix::site
