// The ten pitch windows as built from their definitions.
#include "App.h"
#include "Picture.h"
#include "PitchTestKit.h"
#include "Units.h"
#include "VirtualDesktop.h"

#include <QImageReader>
#include <QtTest>

using namespace quorvix;
using namespace pitchtest;

class TestPitchWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutes(); }

    // A fixed dialog frame off the taskbar; the caption and the place are
    // read off the display (tst_pitch_looks).
    void frames_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &w : allPitches())
            QTest::newRow(qPrintable(w)) << w;
    }
    void frames()
    {
        QFETCH(QString, window);
        test::VirtualDesktop d;
        Form &f = use(window);
        QCOMPARE(f.minimumSize(), f.maximumSize());
        const Qt::WindowFlags flags = f.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(f.mousePointer(), Pointer::Custom);
        QVERIFY(!f.windowIcon().isNull());
        QVERIFY(!f.isVisible()); // loading alone shows nothing
    }

    // Only frmPitch0 has a default button, its large buy button.
    void defaultButtons()
    {
        test::VirtualDesktop d;
        for (const QString &w : allPitches()) {
            Form &f = use(w);
            QCOMPARE(f.defaultButton(), w == "frmPitch0" ? f.button("Command1") : nullptr);
        }
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("shown"); // pixels in the client area
        QTest::newRow("1") << "frmPitch1"
                           << "pitch1_skeleton.gif" << QRect(392, 48, 109, 155);
        QTest::newRow("2") << "frmPitch2"
                           << "pitch2_woman.gif" << QRect(440, 8, 175, 209);
        QTest::newRow("3 stretched") << "frmPitch3"
                                     << "pitch3_oldman.gif" << QRect(440, 144, 80, 68);
        QTest::newRow("4") << "frmPitch4"
                           << "pitch4_heart.gif" << QRect(24, 176, 439, 28);
        QTest::newRow("5 left of the window") << "frmPitch5"
                                              << "pitch5_pisser.gif" << QRect(-296, 16, 378, 54);
        QTest::newRow("6") << "frmPitch6"
                           << "pitch6_teen.gif" << QRect(416, 40, 80, 165);
        QTest::newRow("7") << "frmPitch7"
                           << "pitch7_prick.gif" << QRect(0, 56, 96, 125);
    }
    // Each picture is its file's first frame, placed and sized as defined.
    void pictures()
    {
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(QRect, shown);
        test::VirtualDesktop d;
        PictureBox *img = use(window).picture("Image1");
        QImageReader reader(QDir(App::path()).filePath("pictures/" + file));
        const QImage first = reader.read();
        QVERIFY(!first.isNull());
        QCOMPARE(img->picture().image, first);
        QCOMPARE(img->geometry(), shown);
        QCOMPARE(img->frameWidth(), 0);
    }

    // frmPitch5 shows the right-hand 82 pixels of its strip; frmPitch7's
    // picture lies over its label, frmPitch4's under its buttons.
    void overlaps()
    {
        test::VirtualDesktop d;
        PictureBox *strip = use("frmPitch5").picture("Image1");
        QCOMPARE(strip->geometry().right() + 1, 82);

        Form &seven = use("frmPitch7");
        QWidget *client = seven.client();
        const QList<QObject *> order = client->children();
        QVERIFY(order.indexOf(seven.picture("Image1")) > order.indexOf(seven.label("Label2")));
        QVERIFY(seven.picture("Image1")->geometry().intersects(seven.label("Label2")->geometry()));

        Form &four = use("frmPitch4");
        const QList<QObject *> order4 = four.client()->children();
        QVERIFY(order4.indexOf(four.picture("Image1")) < order4.indexOf(four.button("OKButton")));
        QVERIFY(order4.indexOf(four.picture("Image1")) < order4.indexOf(four.button("CancelButton")));
    }

    // Buttons keep the desktop's button colours on coloured windows.
    void buttonsKeepButtonColours()
    {
        test::VirtualDesktop d;
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (const QString &w : allPitches()) {
            Form &f = use(w);
            for (QPushButton *b : f.findChildren<QPushButton *>())
                QCOMPARE(b->palette().color(QPalette::Button), face);
        }
        QCOMPARE(use("frmPitch9").palette().color(QPalette::Window), QColor(Qt::black));
    }
};

QTEST_MAIN(TestPitchWindows)
#include "tst_pitchwindows.moc"
