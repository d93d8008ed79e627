/*
 * Turns a step line into showing or hiding one browser window. runStep checks the line, takes the
 * text after the first space as the window's name, and calls Show or Hide on that window. runSteps
 * runs a list in order and ignores lines that are not steps.
 */
#include "Steps.h"

#include "BrowserWindow.h"
#include "MDIForm1.h"
#include "Operations.h"

namespace quorvix::site {

namespace {
template <class T> void showOrHide(bool show)
{
    if (show)
        browserWindow<T>().Show();
    else
        browserWindow<T>().Hide();
}
} // namespace

bool runStep(const QString &step)
{
    if (!steps::isStep(step))
        return false;
    const bool show = step.startsWith(QLatin1String("show "));
    const QString window = step.section(QLatin1Char(' '), 1);
    if (window == QLatin1String("MDIForm1")) {
        if (show)
            Host::form<MDIForm1>().Show();
        else
            Host::form<MDIForm1>().Hide();
    } else if (window == QLatin1String("frmBrowser")) {
        showOrHide<frmBrowser>(show);
    } else if (window == QLatin1String("frmBrowser1")) {
        showOrHide<frmBrowser1>(show);
    } else {
        // Any name other than the three above that passes the check is taken as frmBrowserReadme.
        showOrHide<frmBrowserReadme>(show);
    }
    return true;
}

void runSteps(const QStringList &steps)
{
    for (const QString &s : steps)
        runStep(s);
}

} // namespace quorvix::site
