// The console on a real X display: the screen shows its controls where the
// definition puts them.
#include "Form1.h"
#include "Units.h"
#include "VirtualDesktop.h"

#include <QScreen>
#include <QtTest>

using namespace quorvix;

namespace {

// Share of the pixels in r that are close to c.
double shareOf(const QImage &img, const QRect &r, QColor c, int tolerance = 24)
{
    int hits = 0, total = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            ++total;
            if (qAbs(p.red() - c.red()) <= tolerance && qAbs(p.green() - c.green()) <= tolerance
                && qAbs(p.blue() - c.blue()) <= tolerance)
                ++hits;
        }
    }
    return total ? double(hits) / total : 0;
}

} // namespace

class TestConsoleRender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display");
        installFontSubstitutes();
    }

    void controlsWhereDefined()
    {
        test::VirtualDesktop d;
        Form1 &f = Host::form<Form1>();
        d.clock.runFor(60000); // the demonstration has chosen B&W, no words
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QColor pink = vbColor(0x00FFC0FF);
        const QRect list1 = pxRect(2760, 4080, 1815, 2580);
        const QRect list2 = pxRect(5160, 4080, 1815, 1530);
        const QPoint origin = f.client()->mapToGlobal(QPoint(0, 0));
        QImage shot;
        // Grab the screen until the server has drawn the window.
        QTest::qWaitFor([&] {
            shot = f.screen()->grabWindow(0).toImage().copy(QRect(origin, f.client()->size()));
            return shareOf(shot, QRect(list1.left() + 4, list1.bottom() - 30, list1.width() - 8, 20), pink) > 0.9;
        });
        shot.save("quorvix-console.png"); // in the build folder, for a look

        // The two lists' pink below their items.
        QVERIFY(shareOf(shot, QRect(list1.left() + 4, list1.bottom() - 30, list1.width() - 8, 20), pink) > 0.9);
        QVERIFY(shareOf(shot, QRect(list2.left() + 4, list2.bottom() - 12, list2.width() - 8, 8), pink) > 0.9);
        // Not pink just outside them.
        QVERIFY(shareOf(shot, QRect(list1.left() - 12, list1.top() + 10, 6, 60), pink) < 0.1);
        // The stamp picture: 150 x 125 of mostly white at the box's corner.
        const QRect stamp(pxRect(3720, 1800, 0, 0).topLeft() + QPoint(2, 2), QSize(150, 125));
        QVERIFY(shareOf(shot, stamp, Qt::white) > 0.5);
        // The title in navy within its label.
        QVERIFY(shareOf(shot, pxRect(0, 0, 6135, 855), vbColor(0x00800000), 60) > 0.02);
        // The Quit button's face is not the window's ground all over.
        const QRect quit = pxRect(8880, 5400, 1215, 975);
        QVERIFY(shareOf(shot, quit, shot.pixelColor(quit.left() - 6, quit.top() + 10), 2) < 0.98);
    }
};

QTEST_MAIN(TestConsoleRender)
#include "tst_console_render.moc"
