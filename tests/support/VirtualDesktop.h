#pragma once

#include "Clock.h"
#include "Form.h"
#include "Journal.h"
#include "VirtualClock.h"

#include <QStringList>

namespace quorvix::test {

// The program's world on the virtual clock: timers and sounds take virtual
// time, the journal records what happened. One per test function; it leaves
// no window loaded behind it.
class VirtualDesktop {
public:
    VirtualDesktop();
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    VirtualClock clock;

    // Journal lines "t kind detail" of the given kinds (all when empty).
    QStringList lines(const QStringList &kinds = {}) const { return Journal::lines(kinds); }
    // Journal lines "kind detail", without instants.
    QStringList events(const QStringList &kinds = {}) const { return Journal::events(kinds); }
};

// Where a key the user presses now goes: the widget that has the focus, or
// the active window when none has. Lets the window system's activation of a
// window just shown arrive first.
QWidget *keyTarget();
// Presses and releases a key there; false when no window is active.
bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Index of the first journal entry from `from` on that asks the site for a
// page (a URL, a browser step or a browser window), or -1.
int siteRequest(const QList<JournalEntry> &entries, int from = 0);

} // namespace quorvix::test
