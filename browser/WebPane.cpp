#include "WebPane.h"

#include "App.h"
#include "Journal.h"

#include <stdexcept>

namespace quorvix::site {

namespace {

WebPaneFactory &testFactory()
{
    static WebPaneFactory f;
    return f;
}

// The module is looked for beside the executable only, and loaded once; it
// stays loaded for the rest of the run, as the engine cannot be unloaded.
QuorvixCreateWebPane engineEntry()
{
    static QuorvixCreateWebPane entry = [] {
        QString error;
        auto fn = reinterpret_cast<QuorvixCreateWebPane>(
            App::moduleEntry(QStringLiteral("quorvix_browser"), QUORVIX_WEB_PANE_ENTRY, &error));
        if (!fn)
            qCWarning(lcBrowser) << "no web engine:" << error;
        return fn;
    }();
    return entry;
}

} // namespace

WebPane *createWebPane(QWidget *parent)
{
    if (testFactory())
        return testFactory()(parent);
    QuorvixCreateWebPane entry = engineEntry();
    if (!entry)
        throw std::runtime_error("the web engine module is missing");
    WebPane *pane = entry(parent);
    if (!pane)
        throw std::runtime_error("the web engine cannot draw on this display");
    return pane;
}

void setWebPaneFactory(WebPaneFactory factory) { testFactory() = std::move(factory); }

} // namespace quorvix::site
