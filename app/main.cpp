#include "App.h"
#include "Form.h"
#include "Picture.h"
#include "Units.h"
#include "console/frmTip.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    using namespace quorvix;
    // The browser's web engine, loaded later on first use, shares GL
    // contexts with the windows; that must be settled before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Windows come and go; the host decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    QApplication::setWindowIcon(QIcon(Resources::appIcon().pixmap()));
    Random::randomize();

    if (!Host::start<frmTip>() || Host::ended())
        return 0;
    const int rc = app.exec();
    Host::shutdown();
    return rc;
}
