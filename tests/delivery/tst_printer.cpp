// Printing the stamp: where it lands on the page and at what size. Pages go
// into PDF files that pdftoppm renders. A failing printer is the Print
// command's test (tst_commands).
#include "Delivery.h"
#include "DeliveryKit.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

namespace {
// The page rendered at 96 dpi, so that a twip is 1/15 of a pixel.
QImage render(const QString &pdf)
{
    const QString out = pdf + ".render";
    QProcess p;
    p.start("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, out});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QImage(out + ".png").convertToFormat(QImage::Format_RGB32);
}

// Bounding box of the pixels that are not white.
QRect inked(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}
} // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
    }

    void stampSitsAtTwoFifthsOfThePage_data()
    {
        QTest::addColumn<QPageSize>("page");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QString>("at");
        QTest::newRow("letter") << QPageSize(QPageSize::Letter) << QSize(12240, 15840) << "4896,6336";
        QTest::newRow("a4") << QPageSize(QPageSize::A4) << QSize(11906, 16838) << "4762.4,6735.2";
        QTest::newRow("legal") << QPageSize(QPageSize::Legal) << QSize(12240, 20160) << "4896,8064";
    }
    void stampSitsAtTwoFifthsOfThePage()
    {
        QFETCH(QPageSize, page);
        QFETCH(QSize, twips);
        QFETCH(QString, at);
        test::VirtualDesktop d;
        PdfPrinter pdf(page);
        Form1 &f = console(5, 0);
        // A solid picture, so that its inked box is the whole picture.
        QImage solid(150, 125, QImage::Format_RGB32);
        solid.fill(QColor(0, 0, 160));
        f.picture("picQuorvix")->setPicture({solid, "solid", Picture::Type::Bitmap});
        {
            Printer probe;
            QCOMPARE(QSize(probe.scaleWidth(), probe.scaleHeight()), twips);
        }

        delivery::PrintStamp();

        QCOMPARE(d.events({"print", "msgbox"}), QStringList{"print solid at " + at});
        const QImage rendered = render(pdf.path());
        QVERIFY(!rendered.isNull());
        QCOMPARE(rendered.size(), QSize(qRound(twips.width() / 15.0), qRound(twips.height() / 15.0)));
        // Natural size: 150 x 125 pixels at 96 dpi, corner at W / 2.5, H / 2.5.
        const QRect box = inked(rendered);
        const QRectF expected(twips.width() / 2.5 / 15, twips.height() / 2.5 / 15, 150, 125);
        QVERIFY2(qAbs(box.left() - expected.left()) <= 1 && qAbs(box.top() - expected.top()) <= 1
                     && qAbs(box.width() - 150) <= 1 && qAbs(box.height() - 125) <= 1,
                 qPrintable(QString("inked %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // The catalogue picture itself reaches the page, pixel for pixel.
    void thePrintShowsTheStamp()
    {
        test::VirtualDesktop d;
        PdfPrinter pdf;
        console(6, 2);
        delivery::PrintStamp();
        const QImage page = render(pdf.path());
        const QImage stamp = Resources::bitmap(140).image.convertToFormat(QImage::Format_RGB32);
        const QImage printed = page.copy(QRect(qRound(4896 / 15.0), qRound(6336 / 15.0), 150, 125));
        int close = 0;
        for (int y = 0; y < 125; ++y)
            for (int x = 0; x < 150; ++x) {
                const QColor a(stamp.pixel(x, y)), b(printed.pixel(x, y));
                close += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 90;
            }
        QVERIFY2(close > 150 * 125 * 8 / 10, qPrintable(QString("%1 of %2 pixels match").arg(close).arg(150 * 125)));
    }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
