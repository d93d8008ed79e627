// Another program on the clipboard, for the clipboard tests: it offers what
// the mode names and a format named after its process, says "ready" and
// serves until it is ended.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    auto *data = new QMimeData;
    if (mode == QLatin1String("secret")) {
        data->setText(QStringLiteral("hunter2"));
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    } else if (mode == QLatin1String("huge")) {
        data->setText(QString(4 * 1024 * 1024, QLatin1Char('x')));
        data->setHtml(QStringLiteral("<b>kept</b>"));
    } else {
        data->setText(QStringLiteral("kept text"));
        data->setHtml(QStringLiteral("<b>kept</b>"));
        for (int i = 0; i < 12; ++i)
            data->setData(QStringLiteral("application/x-other-%1").arg(i), QByteArray(100, 'o'));
    }
    data->setData(QStringLiteral("application/x-other-owner-%1").arg(QCoreApplication::applicationPid()), "me");
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
