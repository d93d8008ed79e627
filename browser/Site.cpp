#include "Site.h"

#include "BrowserWindow.h"
#include "MDIForm1.h"
#include "modPlayWav.h"

namespace quorvix::site {

void OpenHomePage()
{
    browserWindow<frmBrowser>().Show();
    browserWindow<frmBrowser1>().Hide();
    Host::form<MDIForm1>().Show();
}

void OpenFaqPage()
{
    browserWindow<frmBrowser1>().Show();
    browserWindow<frmBrowser>().Hide();
    Host::form<MDIForm1>().Show();
}

void OpenReadmePage()
{
    browserWindow<frmBrowserReadme>().Show();
    Host::form<MDIForm1>().Show();
}

void ShowContainer() { Host::form<MDIForm1>().Show(); }

void BuyAtWebsite()
{
    PlayWav(QStringLiteral("0002 YES YES YES quickie.wav"));
    ShowContainer();
}

} // namespace quorvix::site
