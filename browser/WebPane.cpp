#include "WebPane.h"

#include "App.h"
#include "Journal.h"

#include <QDir>
#include <QLibrary>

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
        QLibrary lib(QDir(App::path()).filePath(QStringLiteral("quorvix_browser")));
        auto fn = reinterpret_cast<QuorvixCreateWebPane>(lib.resolve(QUORVIX_WEB_PANE_ENTRY));
        if (!fn)
            qCWarning(lcBrowser) << "no web engine:" << lib.errorString();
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
