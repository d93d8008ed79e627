#include "WebEnginePane.h"

#include "Journal.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace quorvix::site {

namespace {

bool isLocal(const QUrl &url) { return url.scheme() == QLatin1String("file"); }

// Where a page may go; nothing else is loaded or handed to another program.
bool allowedScheme(const QUrl &url)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                     QStringLiteral("about"), QStringLiteral("blob")};
    return schemes.contains(url.scheme());
}

// A local page stays local: every request it makes, or a frame inside it
// makes, for anything but a local file is blocked, WebSockets included.
class LocalPageFence final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (isLocal(info.requestUrl()) || (!isLocal(info.firstPartyUrl()) && !isLocal(info.initiator())))
            return;
        qCInfo(lcBrowser) << "blocked a local page's request:" << info.requestUrl().toString(QUrl::RemoveUserInfo)
                          << "from" << info.firstPartyUrl().toString(QUrl::RemoveUserInfo);
        info.block(true);
    }
};

QWebEngineProfile *&profileSlot()
{
    static QWebEngineProfile *profile = nullptr;
    return profile;
}

// One profile for every window, off the record: nothing of the pages is
// kept on disk.
QWebEngineProfile *sharedProfile()
{
    QWebEngineProfile *&p = profileSlot();
    if (p)
        return p;
    p = new QWebEngineProfile;
    QWebEngineSettings *s = p->settings();
    // A local page shows the pictures and styles beside it; it runs no
    // script (see Page), so it cannot read what it loads.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Links to other schemes start nothing (by default a click hands them
    // to the desktop).
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    p->setUrlRequestInterceptor(new LocalPageFence(p));
    QObject::connect(p, &QWebEngineProfile::downloadRequested, p, [](QWebEngineDownloadRequest *d) {
        qCInfo(lcBrowser) << "download refused:" << d->url().toString();
        d->cancel();
    });
    return p;
}

class Page final : public QWebEnginePage {
public:
    explicit Page(QObject *parent) : QWebEnginePage(sharedProfile(), parent)
    {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                    qCInfo(lcBrowser) << "permission refused:" << origin.toString() << feature;
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        // However a local page came to be shown, it runs no script.
        connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
            if (isLocal(url))
                settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        });
    }

protected:
    // Pop-ups are refused: pages open no windows of their own.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    // Only the allowed schemes, in every frame. A local page runs no
    // script: WebRTC, which no request interceptor sees, needs one.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!allowedScheme(url)) {
            qCInfo(lcBrowser) << "navigation refused:" << url.scheme() + QLatin1Char(':') << type
                              << (isMainFrame ? "main frame" : "subframe");
            return false;
        }
        // Nothing on a local page leads off the machine: links, forms and
        // frames to other schemes are refused; the user may still type an
        // address or go back.
        const bool byPage = type != NavigationTypeTyped && type != NavigationTypeBackForward
                            && type != NavigationTypeReload && type != NavigationTypeRedirect;
        if (byPage && isLocal(this->url()) && !isLocal(url) && url.scheme() != QLatin1String("about")) {
            qCInfo(lcBrowser) << "navigation refused: a local page's" << type << "to"
                              << url.toString(QUrl::RemoveUserInfo);
            return false;
        }
        if (isMainFrame)
            settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !isLocal(url));
        return true;
    }
};

class WebEnginePane final : public QWebEngineView, public WebPane {
public:
    explicit WebEnginePane(QWidget *parent) : QWebEngineView(parent)
    {
        setObjectName(QStringLiteral("brwWebBrowser"));
        setPage(new Page(this));
        connect(this, &QWebEngineView::loadStarted, this, [this] { m_busy = true; });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
            m_busy = false;
            if (onDownloadComplete)
                onDownloadComplete();
        });
    }

    QWidget *widget() override { return this; }

    // The engine reports the start of a load a little later; the window
    // asks right away, so the pane is busy from the request on.
    void navigate(const QUrl &url) override
    {
        m_busy = true;
        load(url);
    }
    void goBack() override
    {
        if (history()->canGoBack()) {
            m_busy = true;
            back();
        }
    }
    void goForward() override
    {
        if (history()->canGoForward()) {
            m_busy = true;
            forward();
        }
    }
    void reload() override
    {
        m_busy = true;
        QWebEngineView::reload();
    }
    void stop() override
    {
        QWebEngineView::stop();
        m_busy = false;
    }
    bool busy() const override { return m_busy; }
    QString locationName() const override
    {
        const QString t = title();
        return t.isEmpty() ? url().toString() : t;
    }

private:
    bool m_busy = false;
};

} // namespace

WebPane *createEnginePane(QWidget *parent) { return new WebEnginePane(parent); }

void prepareEngine() { sharedProfile(); }

void releaseEngine()
{
    delete profileSlot();
    profileSlot() = nullptr;
}

} // namespace quorvix::site
