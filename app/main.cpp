#include "App.h"
#include "Form.h"
#include "Picture.h"
#include "Units.h"
#include "console/frmTip.h"

#include "Journal.h"

#include <QApplication>
#include <QThreadPool>

namespace {
// Marks the first paint of a top-level window in the start-up log.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            quorvix::startupStep("paint");
            deleteLater();
        }
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    using namespace quorvix;
    startupStep("main");
    // In a Wayland session the program runs through XWayland: windows keep
    // their defined positions, and the tray and the clipboard hand-over at
    // exit work as on X. A platform the user chose stays theirs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // Qt::AA_ShareOpenGLContexts is deliberately not set: it loads the GL
    // stack at start-up for every run. Only the browser process, which has
    // the web engine, needs it and sets it.
    QApplication app(argc, argv);
    startupStep("application");
    if (lcStartup().isDebugEnabled())
        app.installEventFilter(new FirstPaint);
    // Windows come and go; the host decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt converts and scales large pictures on pooled threads, which would
    // otherwise linger for half a minute and then wake the idle program.
    QThreadPool::globalInstance()->setExpiryTimeout(2000);
    installFontSubstitutes();
    QApplication::setWindowIcon(Resources::appWindowIcon());
    Random::randomize();
    startupStep("host");

    return Host::run<frmTip>();
}
