// A plain web view that puts the page's title in its caption: the yardstick
// for opening a page in the program's browser.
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
    view.resize(800, 600);
    view.show();
    view.load(QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])));
    return app.exec();
}
