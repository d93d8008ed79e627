// Looks at the browser: opens a page of the site (QUORVIX_SITE) in the real
// engine and saves a picture of the container. Not a test; run by hand:
//   probe_browser <home|faq|readme> <out.png> [width height]
#include "App.h"
#include "Form.h"
#include "Units.h"
#include "browser/BrowserWindow.h"
#include "browser/MDIForm1.h"
#include "browser/Site.h"
#include "browser/WebPane.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using namespace quorvix;
using namespace quorvix::site;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("PROBE_NO_SHARED_GL"))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("home");
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp/browser.png");
    if (page == QLatin1String("faq"))
        OpenFaqPage();
    else if (page == QLatin1String("readme"))
        OpenReadmePage();
    else
        OpenHomePage();
    auto &c = Host::form<MDIForm1>();
    // Give the pages time to arrive and paint, then take the picture.
    if (argc > 3)
        c.resize(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    const auto report = [&c](const char *when) {
        qInfo() << when << c.visibleWindows() << c.size();
        for (QMdiSubWindow *s : c.workspace()->subWindowList(QMdiArea::StackingOrder))
            qInfo() << "  " << s->objectName() << s->geometry() << s->isVisible() << s->isMaximized()
                    << (c.workspace()->activeSubWindow() == s);
    };
    report("at once");
    QTimer::singleShot(4000, [&] {
        report("later");
        c.grab().save(out);
        Host::End();
    });
    const int rc = app.exec();
    Host::shutdown();
    return rc;
}
