// Placeholder until the pitch windows land.
#include "Pitches.h"

#include "Journal.h"

namespace quorvix::pitches {
void ShowPitchGenerator() { Journal::record(QStringLiteral("todo"), QStringLiteral("ShowPitchGenerator")); }
void ShowReasons() { Journal::record(QStringLiteral("todo"), QStringLiteral("ShowReasons")); }
} // namespace quorvix::pitches
