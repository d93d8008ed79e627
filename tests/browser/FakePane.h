#pragma once

#include "browser/engine/WebPane.h"

#include <QList>
#include <QUrl>

#include <QPointer>
#include <QWidget>
#include <functional>

// A browser without an engine: it keeps what it was asked for, and the test
// says when a load has ended and what the page is called.
class FakePane final : public QWidget, public quorvix::site::WebPane {
public:
    explicit FakePane(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("brwWebBrowser")); }

    QWidget *widget() override { return this; }
    void navigate(const QUrl &url) override
    {
        requests << url;
        m_busy = true;
        if (onNavigate)
            onNavigate();
    }
    void goBack() override {} // no history
    void goForward() override {}
    void reload() override { m_busy = true; }
    void stop() override { m_busy = false; }
    bool busy() const override { return m_busy; }
    QString locationName() const override { return title; }

    // The page has arrived.
    void finish(const QString &pageTitle)
    {
        title = pageTitle;
        m_busy = false;
        if (onDownloadComplete)
            onDownloadComplete();
    }

    QList<QUrl> requests;
    QString title;
    std::function<void()> onNavigate;

private:
    bool m_busy = false;
};

inline void useFakePanes()
{
    quorvix::site::setWebPaneFactory([](QWidget *parent) { return new FakePane(parent); });
}

template <class W> FakePane *paneOf(W &w) { return static_cast<FakePane *>(w.browser()); }
