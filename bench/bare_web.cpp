// A plain web view that puts the page's title in its caption: the yardstick
// for opening a page in the program's browser.
// Usage: bench_bare_web URL [WIDTH HEIGHT]   (800 x 600 unless given)
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: bench_bare_web URL");
        return 2;
    }
    QWebEngineView view;
    view.setWindowTitle(QStringLiteral("Bare Web"));
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&view](bool ok) {
        if (ok)
            view.setWindowTitle(view.title());
    });
    view.resize(argc > 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 800,
                argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 600);
    view.show();
    view.load(QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])));
    return app.exec();
}
