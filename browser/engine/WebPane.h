#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace quorvix::site {

// What a browser window needs of its embedded browser. The browser process
// puts the web engine behind it; the window tests put a stand-in.
class WebPane {
public:
    virtual ~WebPane() = default;
    // The widget placed in the window; it owns the pane.
    virtual QWidget *widget() = 0;
    // Starts loading and returns at once; busy from this moment on.
    virtual void navigate(const QUrl &url) = 0;
    virtual void goBack() = 0;    // nothing when there is no earlier page
    virtual void goForward() = 0; // nothing when there is no later page
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool busy() const = 0;
    // The current page's title, or its address while it has none.
    virtual QString locationName() const = 0;
    // A load has ended: done, failed or stopped.
    std::function<void()> onDownloadComplete;
};

// Builds a pane inside parent. Throws when no web engine can be had; the
// window then goes without one.
WebPane *createWebPane(QWidget *parent);

// What builds the panes: the web engine in the browser process, a stand-in
// in tests; nullptr leaves the windows without a browser. A factory may
// return nullptr or throw when its engine cannot work here.
using WebPaneFactory = std::function<WebPane *(QWidget *parent)>;
void setWebPaneFactory(WebPaneFactory factory);

} // namespace quorvix::site
