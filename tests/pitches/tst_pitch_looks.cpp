// The pitch windows on a real display: their captions and places as other
// programs see them, grabbed to PNG (beside the test, in pitch-shots/) and
// checked where a wrong look is easy to miss.
#include "OnScreen.h"
#include "PitchTestKit.h"
#include "Units.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFontInfo>
#include <QtTest>

using namespace quorvix;
using namespace pitchtest;

namespace {
// A pitch window in red with a label over a picture, the label without a
// back colour of its own.
class frmOverlap : public PitchWindow {
public:
    frmOverlap()
        // clang-format off
        : PitchWindow({.name = "frmOverlap", .caption = "overlap", .width = 3000, .height = 1500, .back = 0x000000FF,
                       .border = Border::FixedDialog, .taskbar = false},
                      {
                          {.name = "Image1", .kind = Kind::Image, .left = 0, .top = 0, .width = 480, .height = 480,
                           .picture = "icon"},
                          {.name = "Label1", .kind = Kind::Label, .caption = "", .left = 0, .top = 0, .width = 1500,
                           .height = 600},
                      })
    // clang-format on
    {}
};
} // namespace

class TestPitchLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }

    void grabEach_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry"); // twips
        const QString plain = "Real Bliss with a real Quorvix™ !";
        QTest::newRow("frmPitch0") << "frmPitch0" << plain << QRect(1170, 2355, 10185, 3780);
        QTest::newRow("frmPitch1") << "frmPitch1" << plain << QRect(3330, 2625, 8175, 3195);
        QTest::newRow("frmPitch2") << "frmPitch2" << plain << QRect(885, 2490, 9330, 3195);
        QTest::newRow("frmPitch3") << "frmPitch3" << plain << QRect(645, 3600, 9885, 3195);
        QTest::newRow("frmPitch4") << "frmPitch4" << plain << QRect(885, 3435, 9075, 3195);
        QTest::newRow("frmPitch5") << "frmPitch5" << plain << QRect(1980, 3555, 7260, 3195);
        QTest::newRow("frmPitch6") << "frmPitch6" << plain << QRect(2040, 3450, 7770, 3195);
        QTest::newRow("frmPitch7") << "frmPitch7" << plain << QRect(2040, 3795, 6030, 3195);
        QTest::newRow("frmPitch8 two trailing blanks") << "frmPitch8" << plain + "  " << QRect(1155, 3855, 9345, 3345);
        QTest::newRow("frmPitch9 no blank before !")
            << "frmPitch9"
            << "Real Bliss with a real Quorvix™!" << QRect(1935, 3660, 8295, 3840);
    }
    void grabEach()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        test::VirtualDesktop d;
        Form &f = use(window);
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The caption and the place as another program reads them.
        const test::OnScreen seen = test::onScreen(f);
        QCOMPARE(seen.title, caption);
        QCOMPARE(seen.geometry, pxRect(geometry.x(), geometry.y(), geometry.width(), geometry.height()));
        const QImage shot = f.grab().toImage();
        QDir().mkpath("pitch-shots");
        QVERIFY(shot.save("pitch-shots/" + window + ".png"));

        // A wrapped caption is drawn by its button: nothing inside a button
        // would be read a second time by a screen reader.
        for (QPushButton *b : f.findChildren<QPushButton *>())
            QVERIFY2(b->findChildren<QWidget *>().isEmpty(), qPrintable(b->objectName()));
    }

    void ornateTitlesUseTheStandIn()
    {
        test::VirtualDesktop d;
        for (const char *w : {"frmPitch2", "frmPitch9"}) {
            Form &f = use(w);
            QCOMPARE(QFontInfo(f.label("lblTitle")->font()).family(), QString("Goudy Bookletter 1911"));
        }
        QCOMPARE(QFontInfo(use("frmPitch9").label("Label1")->font()).family(), QString("Goudy Bookletter 1911"));
    }

    // The urinating figure stands at the window's left edge.
    void pitch5FigureAtTheLeftEdge()
    {
        test::VirtualDesktop d;
        Form &f = use("frmPitch5");
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QImage shot = f.client()->grab().toImage();
        const QColor back = f.palette().color(QPalette::Window);
        const QRect strip = f.picture("Image1")->geometry().intersected(f.client()->rect());
        int inked = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                inked += shot.pixelColor(x, y) != back;
        QVERIFY2(inked > strip.width() * strip.height() / 20, qPrintable(QString::number(inked)));
    }

    // Labels are opaque: one without a back colour shows the desktop's dialog
    // colour over both the window's colour and the picture beneath it.
    void labelWithoutBackColourIsOpaque()
    {
        test::VirtualDesktop d;
        frmOverlap f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QImage shot = f.client()->grab().toImage();
        const QColor dialog = QApplication::palette().color(QPalette::Window);
        const QRect label = f.label("Label1")->geometry();
        int other = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                other += shot.pixelColor(x, y) != dialog;
        QCOMPARE(other, 0);
        QCOMPARE(shot.pixelColor(label.right() + 5, label.bottom() + 5), QColor(Qt::red));
    }
};

QTEST_MAIN(TestPitchLooks)
#include "tst_pitch_looks.moc"
