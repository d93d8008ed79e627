// The PNG file a drag offers to targets that take only files: every drag
// writes a new file, so a target still reading an earlier drop's file reads
// that picture whole.
#include "Delivery.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <memory>

using namespace quorvix;

class TestDragFile : public QObject {
    Q_OBJECT
private slots:
    void earlierDropKeepsItsPicture()
    {
        QImage red(150, 125, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(150, 100, QImage::Format_RGB32);
        blue.fill(Qt::blue);

        const std::unique_ptr<QMimeData> first(delivery::stampDragData({red, "red", Picture::Type::Bitmap}));
        QCOMPARE(first->urls().size(), 1);
        QFile dropped(first->urls().first().toLocalFile());
        QVERIFY(dropped.open(QIODevice::ReadOnly)); // the target has begun to read

        const std::unique_ptr<QMimeData> second(delivery::stampDragData({blue, "blue", Picture::Type::Bitmap}));
        QCOMPARE(second->urls().size(), 1);

        QImage earlier;
        QVERIFY(earlier.loadFromData(dropped.readAll(), "PNG"));
        QCOMPARE(earlier.size(), red.size());
        QCOMPARE(earlier.pixelColor(10, 10), QColor(Qt::red));
        QImage now(second->urls().first().toLocalFile(), "PNG");
        QCOMPARE(now.size(), blue.size());
        QCOMPARE(now.pixelColor(10, 10), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestDragFile)
#include "tst_dragfile.moc"
