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

} // namespace quorvix::test
