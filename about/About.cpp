/*
 * Shows the About window, but only when its form reports itself loaded.
 */
#include "About.h"

#include "frmAbout.h"

namespace quorvix::about {

void ShowAbout()
{
    frmAbout &f = Host::form<frmAbout>();
    if (f.loaded())
        f.Show();
}

} // namespace quorvix::about
