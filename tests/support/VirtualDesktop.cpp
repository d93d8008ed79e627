/*
 * Sets up and tears down the virtual-clock world that each test works in. It also provides helpers
 * to send a key where the user's key would land and to find the journal entry that asks the site
 * for a page. The virtual clock is installed before both resets and removed only after the final
 * one.
 */
#include "VirtualDesktop.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace quorvix::test {

VirtualDesktop::VirtualDesktop()
{
    Clock::install(&clock);
    Host::reset();
    clock.reset();
    Journal::clear();
    Journal::setEnabled(true);
}

VirtualDesktop::~VirtualDesktop()
{
    Host::reset();
    Journal::setEnabled(false);
    Journal::clear();
    Clock::install(nullptr);
}

QWidget *keyTarget()
{
    QCoreApplication::processEvents();
    if (QWidget *w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = keyTarget();
    if (!target)
        return false;
    QTest::keyClick(target, key, modifiers);
    return true;
}

int siteRequest(const QList<JournalEntry> &entries, int from)
{
    for (int i = from; i < entries.size(); ++i) {
        const JournalEntry &e = entries[i];
        // Entries of kind url or browser count whatever their detail. Load and show entries count
        // only for a frmBrowser window or MDIForm1. So "show frmBrowser2" matches, while "show
        // Form1" does not.
        if (e.kind == QLatin1String("url") || e.kind == QLatin1String("browser")
            || ((e.kind == QLatin1String("load") || e.kind == QLatin1String("show"))
                && (e.detail.startsWith(QLatin1String("frmBrowser")) || e.detail == QLatin1String("MDIForm1"))))
            return i;
    }
    // Also returned when `from` is at or past the end of the entries.
    return -1;
}

} // namespace quorvix::test
