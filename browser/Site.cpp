#include "Site.h"

#include "BrowserProcess.h"
#include "Clock.h"
#include "Journal.h"
#include "Operations.h"
#include "modPlayWav.h"

namespace quorvix::site {

namespace {

// The browser process, started first when none runs; nullptr when there is
// none to be had. On the virtual clock, unless a test gives a browser to
// start, the journal is the request.
BrowserProcess *browser(bool warn = true)
{
    if (Host::ended() || (Clock::instance().isVirtual() && !BrowserProcess::programSetForTests()))
        return nullptr;
    if (!Host::isLoaded<BrowserProcess>() && !BrowserProcess::available()) {
        if (warn)
            qCWarning(lcBrowser) << "no browser beside the program:" << BrowserProcess::program();
        return nullptr;
    }
    return &Host::form<BrowserProcess>();
}

void run(const QStringList &steps)
{
    for (const QString &s : steps)
        Journal::record(QStringLiteral("browser"), s);
    if (BrowserProcess *b = browser())
        b->send(steps);
}

} // namespace

void OpenHomePage() { run(steps::openHomePage()); }
void OpenFaqPage() { run(steps::openFaqPage()); }
void OpenReadmePage() { run(steps::openReadmePage()); }
void ShowContainer() { run(steps::showContainer()); }

// A missing browser is reported once, by the operation that follows.
void StartBrowser() { browser(false); }

void BuyAtWebsite()
{
    StartBrowser();
    PlayWav(QStringLiteral("0002 YES YES YES quickie.wav"));
    ShowContainer();
}

} // namespace quorvix::site
