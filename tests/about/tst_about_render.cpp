// The About window on a real X display: every text fits its label with the
// desktop's fonts, and the colours are where the definition puts them.
#include "About.h"
#include "Units.h"
#include "VirtualDesktop.h"
#include "frmAbout.h"

#include <QScreen>
#include <QtTest>

using namespace quorvix;

namespace {
// Share of the pixels in r that are close to c.
double shareOf(const QImage &img, const QRect &r, QColor c, int tolerance = 40)
{
    int hits = 0, total = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            ++total;
            if (qAbs(p.red() - c.red()) <= tolerance && qAbs(p.green() - c.green()) <= tolerance
                && qAbs(p.blue() - c.blue()) <= tolerance)
                ++hits;
        }
    return total ? double(hits) / total : 0;
}
} // namespace

class TestAboutRender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display");
        installFontSubstitutes();
    }

    void looksRight()
    {
        test::VirtualDesktop d;
        about::ShowAbout();
        frmAbout &f = *Host::ifLoaded<frmAbout>();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // No text is cut off: wrapped texts need no more height than they
        // have, single lines no more width.
        for (const char *name : {"lblDisclaimer", "Label2"}) {
            Label *l = f.label(name);
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                                                  .arg(name)
                                                                                  .arg(l->heightForWidth(l->width()))
                                                                                  .arg(l->height())));
        }
        for (const char *name : {"lblTitle", "lblVersion", "Label3", "lblDescription", "Label1"}) {
            Label *l = f.label(name);
            const QSize need = l->fontMetrics().size(0, l->text());
            QVERIFY2(need.width() <= l->width() && need.height() <= l->height(),
                     qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                    .arg(name)
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(l->width())
                                    .arg(l->height())));
        }

        const QPoint origin = f.client()->mapToGlobal(QPoint(0, 0));
        const QColor red = vbColor(0x000000C0);
        const QRect warning = pxRect(120, 2280, 9615, 1305);
        QImage shot;
        // Grab the screen until the server has drawn the window.
        const bool drawn = QTest::qWaitFor([&] {
            shot = f.screen()->grabWindow(0).toImage().copy(QRect(origin, f.client()->size()));
            return shareOf(shot, warning, red) > 0.02;
        });
        shot.save("quorvix-about.png"); // in the build folder, for a look
        QVERIFY(drawn);                 // the red warning
        QVERIFY(shareOf(shot, pxRect(1680, 0, 7755, 1080), vbColor(0x00800000)) > 0.02);   // navy title
        QVERIFY(shareOf(shot, pxRect(5520, 1080, 4095, 375), vbColor(0x00008000)) > 0.02); // green line
    }
};

QTEST_MAIN(TestAboutRender)
#include "tst_about_render.moc"
