// The two self-closing comic windows.
#include "DeliveryKit.h"
#include "frmFeelgood.h"
#include "frmNoBS.h"

#include <QtTest>

using namespace quorvix;
using namespace deliverytest;

// Opens each self-closing window modally on a virtual desktop and reads the cue and unload times
// off its journal.
class TestSelfClosing : public QObject {
    Q_OBJECT
private slots:
    void feelGoodSighsOnceAndClosesAfterTheSound()
    {
        test::VirtualDesktop d;
        const qint64 t0 = d.clock.now();
        // The sigh plays at 1500 ms and the window unloads 1500 ms after the sound has run its
        // length, so the unload lands at 1500 + sigh + 1500.
        const qint64 sigh = len("20 Satisfied.wav");
        Host::form<frmFeelgood>().ShowModal();
        d.clock.runFor(10000);
        QCOMPARE(since(t0, {"cue", "unload"}),
                 (QStringList{"1500 cue 20 Satisfied.wav", QString("%1 unload frmFeelgood").arg(1500 + sigh + 1500)}));
    }

    void warningClosesItselfAfterTwoAndAHalfSeconds()
    {
        test::VirtualDesktop d;
        const qint64 t0 = d.clock.now();
        // No runFor is needed: ShowModal returns only once the warning has unloaded itself at 2500
        // ms, and it plays no cue.
        Host::form<frmNoBS>().ShowModal();
        QCOMPARE(since(t0, {"cue", "modal", "unload"}), (QStringList{"0 modal frmNoBS", "2500 unload frmNoBS"}));
    }

    // The windows as they are defined: fixed dialog and tool flags, the
    // warning's red text; captions and places are read off the display
    // (tst_delivery_desktop).
    void windowsKeepTheirDefinitions()
    {
        test::VirtualDesktop d;
        frmFeelgood &g = Host::form<frmFeelgood>();
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(g.minimumSize(), g.maximumSize());
        QVERIFY(g.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(g.mousePointer(), Pointer::Custom);
        frmNoBS &w = Host::form<frmNoBS>();
        QVERIFY(!w.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(w.label("Label1")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestSelfClosing)
#include "tst_frmFeelgood.moc"
