#pragma once

// The product's web site in the program's own browser. The web engine is
// loaded only when one of these is first called.
namespace quorvix::site {
void OpenHomePage();
void OpenFaqPage();
void OpenReadmePage();
void ShowContainer();
// Upgrade "Buy a Rubber Stamp at Website" and the pitches' buy buttons.
void BuyAtWebsite();
} // namespace quorvix::site
