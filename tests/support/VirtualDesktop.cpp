#include "VirtualDesktop.h"

#include <QDir>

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

} // namespace quorvix::test
