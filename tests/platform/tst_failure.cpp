// The host's failure policy: a handler's failure, whatever the program bound
// it to, is reported and ends the program with a status that says so.
#include "Form.h"
#include "VirtualDesktop.h"

#include <QtTest>
#include <stdexcept>

using namespace quorvix;

namespace {

enum class Fault { None, InLoad, InClick, InSignal, NotAnException };
Fault g_fault = Fault::None;

// A window that fails where the test says; without a fault, its OK button
// unloads it and so ends the program.
class frmFaulty : public Form {
    Q_OBJECT
public:
    frmFaulty()
        // clang-format off
        : Form({.name = "frmFaulty", .width = 3000, .height = 1500},
               {
                   {.name = "cmdOK", .kind = Kind::Button, .caption = "OK", .width = 1200, .height = 375},
               })
    // clang-format on
    {
        onClick("cmdOK", [this] {
            if (g_fault == Fault::InClick)
                throw std::runtime_error("click failed");
            if (g_fault == Fault::NotAnException)
                throw 42;
            Unload();
        });
        Host::connect(this, &frmFaulty::poked, this, [](int n) {
            if (n > 0)
                throw std::runtime_error("signal handler failed");
        });
    }
    void Form_Load() override
    {
        if (g_fault == Fault::InLoad)
            throw std::runtime_error("load failed");
    }

signals:
    void poked(int n);
};

} // namespace

class TestFailure : public QObject {
    Q_OBJECT
private slots:
    // The program's run, start-up window to the end of the event loop, and
    // its exit status.
    void exitStatus_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("last window unloaded") << int(Fault::None) << 0 << "";
        QTest::newRow("load handler fails") << int(Fault::InLoad) << 1 << "load failed";
        QTest::newRow("click handler fails") << int(Fault::InClick) << 1 << "click failed";
        QTest::newRow("handler bound to a signal fails") << int(Fault::InSignal) << 1 << "signal handler failed";
        QTest::newRow("something not an exception thrown") << int(Fault::NotAnException) << 1 << "Unexpected failure";
    }
    void exitStatus()
    {
        QFETCH(int, fault);
        QFETCH(int, status);
        QFETCH(QString, message);
        test::VirtualDesktop d;
        g_fault = Fault(fault);
        // What the user does once the program runs: press OK, or something
        // sets off the bound signal.
        QObject thisRun; // its pending action goes with it
        QTimer::singleShot(0, &thisRun, [] {
            if (auto *f = Host::ifLoaded<frmFaulty>()) {
                if (g_fault == Fault::InSignal)
                    emit f->poked(1);
                else
                    f->button("cmdOK")->click();
            }
        });
        QCOMPARE(Host::run<frmFaulty>(), status);
        QCOMPARE(d.events({"end"}), QStringList{"end"});
        const QStringList boxes = d.events({"msgbox"});
        if (message.isEmpty())
            QVERIFY(boxes.isEmpty());
        else
            QCOMPARE(boxes, QStringList{"msgbox Virtual Quorvix | " + message});
        g_fault = Fault::None;
    }
};

QTEST_MAIN(TestFailure)
#include "tst_failure.moc"
