// The browser process: the container MDIForm1 and its three browser windows
// with the web engine, run on the steps the program sends (see Channel.h).
// The program starts it on the first browser operation; it ends when the
// container closes or the program does.
#include "App.h"
#include "Form.h"
#include "Journal.h"
#include "Picture.h"
#include "Units.h"
#include "browser/SiteAddress.h"
#include "browser/engine/WebEnginePane.h"
#include "browser/process/Channel.h"
#include "browser/process/SiteServer.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <exception>

using namespace quorvix;
using namespace quorvix::site;

namespace {

// "--settings=<program>": whose settings to read. A bare name only, as the
// program's own executable name is.
QString settingsProgram(const QStringList &args)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]{0,63}$"));
    for (const QString &a : args)
        if (a.startsWith(QLatin1String("--settings=")) && name.match(a.mid(11)).hasMatch())
            return a.mid(11);
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (!claimChannel())
        return 1;
    // The engine shares its OpenGL contexts with the windows it draws in.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The container's closing ends the process, not its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    setSettingsProgram(settingsProgram(QCoreApplication::arguments()));
    installFontSubstitutes();
    try {
        QApplication::setWindowIcon(Resources::appWindowIcon());
    } catch (const std::exception &) {
    }

    // The engine asks the loopback server for every page of our own address;
    // the address box and the captions keep showing that address.
    SiteServer server(App::path() + QStringLiteral("/site"));
    serveOwnSite(server);
    setWebPaneFactory(createEnginePane);
    // The engine's start-up is the longest part of opening a page: begin it
    // now, as the program may have started this process ahead of its steps.
    QTimer::singleShot(0, qApp, [] { prepareEngine(); });
    const int rc = serveSteps();
    releaseEngine();
    return rc;
}
