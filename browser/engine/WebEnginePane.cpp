// The web engine behind the browser windows, built as a module of its own so
// that only a program that opens a browser window loads it.
#include "browser/WebPane.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWebEngineHistory>
#include <QWebEngineView>

// Exported by Qt GUI without a public header; QGuiApplication uses it to
// install the context that AA_ShareOpenGLContexts asks for.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

class WebEnginePane final : public QWebEngineView, public quorvix::site::WebPane {
public:
    explicit WebEnginePane(QWidget *parent) : QWebEngineView(parent)
    {
        setObjectName(QStringLiteral("brwWebBrowser"));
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

extern "C" Q_DECL_EXPORT quorvix::site::WebPane *quorvix_create_web_pane(QWidget *parent)
{
    // The engine shares one OpenGL context with the windows it draws in.
    // QApplication makes it when the program asks for shared contexts
    // before starting; if it did not, make it here, as it would have.
    // Installed even when it cannot be created (no OpenGL): the engine then
    // draws in software.
    static const bool shared = [] {
        if (QOpenGLContext::globalShareContext())
            return false;
        auto *context = new QOpenGLContext(qApp);
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();
        qt_gl_set_global_share_context(context);
        return true;
    }();
    Q_UNUSED(shared)
    return new WebEnginePane(parent);
}
