// Placeholder until the About window lands.
#include "About.h"

#include "Journal.h"

namespace quorvix::about {
void ShowAbout() { Journal::record(QStringLiteral("todo"), QStringLiteral("ShowAbout")); }
} // namespace quorvix::about
