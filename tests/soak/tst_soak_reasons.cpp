// Five hundred walks of the chain of reasons, from the View entry to the
// last window, while the hidden console keeps the program going.
#include "Pitches.h"
#include "Soak.h"
#include "VirtualDesktop.h"

#include <QtTest>

using namespace quorvix;

namespace {
// Stands for the console: loaded and hidden, so that the program does not
// end when the chain closes its last window.
class Keeper : public Form {
public:
    Keeper() : Form({.name = "Keeper", .caption = "Keeper"}) {}
};
} // namespace

class TestSoakReasons : public QObject {
    Q_OBJECT
private slots:
    void fiveHundredWalks()
    {
        test::VirtualDesktop d;
        Host::form<Keeper>();
        d.clock.runFor(1000);
        const bool ok = soak::run(500, [&](int round) {
            pitches::ShowReasons();
            int steps = 0;
            while (Host::loadedNames() != QStringList{"Keeper"} && steps < 20) {
                Form *shown = nullptr;
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *f = qobject_cast<Form *>(w); f && f->loaded() && f->isVisible())
                        shown = f;
                QVERIFY2(shown, qPrintable(QStringLiteral("walk %1 step %2: %3")
                                               .arg(round)
                                               .arg(steps)
                                               .arg(Host::loadedNames().join(' '))));
                shown->button("CancelButton")->click();
                ++steps;
            }
            QCOMPARE(steps, 10);
            Journal::clear();
        });
        QVERIFY(ok);
    }
};

QTEST_MAIN(TestSoakReasons)
#include "tst_soak_reasons.moc"
