// Placeholder until the browser windows land.
#include "Site.h"

#include "Journal.h"

namespace quorvix::site {
namespace {
void todo(const char *what) { Journal::record(QStringLiteral("todo"), QString::fromLatin1(what)); }
} // namespace
void OpenHomePage() { todo("OpenHomePage"); }
void OpenFaqPage() { todo("OpenFaqPage"); }
void OpenReadmePage() { todo("OpenReadmePage"); }
void ShowContainer() { todo("ShowContainer"); }
void BuyAtWebsite() { todo("BuyAtWebsite"); }
} // namespace quorvix::site
