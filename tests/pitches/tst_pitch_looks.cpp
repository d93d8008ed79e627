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

        // Captions wrapped onto several lines stay inside their buttons.
        for (QLabel *caption : f.findChildren<QLabel *>()) {
            if (!caption->objectName().endsWith("_caption"))
                continue;
            QVERIFY(caption->isVisible());
            QVERIFY2(caption->heightForWidth(caption->width()) <= caption->height(), qPrintable(caption->objectName()));
            QVERIFY(qobject_cast<QPushButton *>(caption->parentWidget())->rect().contains(caption->geometry()));
        }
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
};

QTEST_MAIN(TestPitchLooks)
#include "tst_pitch_looks.moc"
