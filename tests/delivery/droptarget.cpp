// Another program for the drag tests: a window that takes any drop, prints
// what it was offered, saves the dropped image and the dropped file's
// picture beside the path given, then quits.
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {
// Window that accepts any drop and reports on stdout, one item per line. The test reads these
// lines: "ready" once shown, then one "format" line per offered type, one "url" line per URL, and
// "dropped" last.
class Target : public QWidget {
public:
    explicit Target(QString out) : m_out(std::move(out))
    {
        setAcceptDrops(true);
        setWindowTitle("drop target");
        setGeometry(700, 300, 240, 240);
    }

protected:
    void showEvent(QShowEvent *) override
    {
        // "ready" is printed 200 ms after showing, so the window has time to come up before the
        // test starts the mouse script that waits on this line.
        QTimer::singleShot(200, this, [] {
            std::printf("ready\n");
            std::fflush(stdout);
        });
    }
    // Accepting the proposed action on enter and on every move is what lets the drag end in a drop
    // here rather than a refusal.
    void dragEnterEvent(QDragEnterEvent *e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent *e) override
    {
        const QMimeData *m = e->mimeData();
        for (const QString &f : m->formats())
            std::printf("format %s\n", qPrintable(f));
        for (const QUrl &u : m->urls())
            std::printf("url %s\n", qPrintable(u.toString()));
        // The image is saved twice: once from the decoded image data as .image.png, and once from
        // the raw image/png bytes as .png-data.png. The test compares the second.
        const QImage image = qvariant_cast<QImage>(m->imageData());
        if (!image.isNull())
            image.save(m_out + ".image.png");
        const QByteArray png = m->data("image/png");
        if (!png.isEmpty())
            QImage::fromData(png).save(m_out + ".png-data.png");
        e->acceptProposedAction();
        std::printf("dropped\n");
        std::fflush(stdout);
        // Quitting is queued rather than called directly, so the drop is accepted and this handler
        // returns first.
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    QString m_out;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Without an argument the files go under /tmp/droptarget.
    Target t(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/droptarget"));
    t.show();
    // Ends the program after 30 s even if nothing was dropped.
    QTimer::singleShot(30000, &app, &QApplication::quit);
    return app.exec();
}
