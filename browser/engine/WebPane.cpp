/*
 * Builds panes through one factory, which setWebPaneFactory replaces. createWebPane turns an unset
 * factory or a null pane into an exception, so a caller gets either a pane or a throw.
 */
#include "WebPane.h"

#include <stdexcept>

namespace quorvix::site {

namespace {
WebPaneFactory &factory()
{
    static WebPaneFactory f;
    return f;
}
} // namespace

WebPane *createWebPane(QWidget *parent)
{
    if (!factory())
        throw std::runtime_error("no web engine in this process");
    WebPane *pane = factory()(parent);
    if (!pane)
        throw std::runtime_error("the web engine cannot draw on this display");
    return pane;
}

void setWebPaneFactory(WebPaneFactory factory_) { factory() = std::move(factory_); }

} // namespace quorvix::site
