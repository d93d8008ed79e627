// User controls of the window host: the property bag, the lifecycle, the
// window slots and procedures, and terminate when the holding window unloads.
#include "Form.h"
#include "NotifyIcon.h"
#include "UserControl.h"
#include "VirtualDesktop.h"

#include <QtTest>

#include <memory>

using namespace quorvix;

namespace {

// Records which lifecycle hooks ran, in order. init() clears it before every test.
QStringList g_calls;

// Each hook logs to g_calls and keeps one text value, so a test can see whether InitProperties or
// ReadProperties ran and what was read.
class Probe : public UserControl {
public:
    explicit Probe(QWidget *parent) : UserControl(parent) {}
    QString text;

protected:
    void UserControl_Initialize() override { g_calls << "initialize"; }
    void UserControl_InitProperties() override
    {
        g_calls << "init";
        text = "fresh";
    }
    void UserControl_ReadProperties(const PropertyBag &bag) override
    {
        g_calls << "read";
        // The default "none" is used only when the bag has no key matching "Text" in any case
        // spelling.
        text = bag.readText("Text", "none");
    }
    void UserControl_WriteProperties(PropertyBag &bag) override
    {
        g_calls << "write";
        bag.WriteProperty("Text", text);
    }
    void UserControl_Terminate() override { g_calls << "terminate"; }
};

class frmHolder : public Form {
public:
    frmHolder() : Form({.name = "frmHolder", .width = 3000, .height = 3000})
    {
        // The key is stored as "text" while ReadProperties asks for "Text". The expected "kept"
        // therefore depends on lookup ignoring case.
        probe = UserControl::create<Probe>(client(), "Probe1", PropertyBag{{"text", QString("kept")}});
    }
    Probe *probe = nullptr;
};

QStringList g_messages;
// Returns 42 rather than 0 so a test can tell this procedure's answer from the default
// procedure's.
win::LRESULT recordingProc(win::HWND, quint32 msg, win::WPARAM w, win::LPARAM l)
{
    g_messages << QStringLiteral("%1 %2 %3").arg(msg).arg(w).arg(l);
    return 42;
}

} // namespace

class TestUserControl : public QObject {
    Q_OBJECT
private slots:
    void init() { g_calls.clear(); }

    void propertyBagMatchesKeysWithoutCase()
    {
        PropertyBag bag{{"InTray", true}, {"TrayTip", QString("tip")}};
        // Writing an existing key under another spelling replaces its value but keeps the first
        // spelling and the key order.
        bag.WriteProperty("INTRAY", false);
        QCOMPARE(bag.names(), (QStringList{"InTray", "TrayTip"}));
        QCOMPARE(bag.readBool("intray", true), false);
        QCOMPARE(bag.readText("traytip", "x"), QString("tip"));
        // A missing key or a value of another type reads the default.
        QCOMPARE(bag.readText("Missing", "def"), QString("def"));
        QCOMPARE(bag.readText("InTray", "def"), QString("def"));
        QVERIFY(bag.readPicture("TrayTip", Picture{}).isNull());
        // As booleans, -1 reads as true and 0 as false.
        PropertyBag numbers{{"On", qint32(-1)}, {"Off", qint32(0)}};
        QVERIFY(numbers.readBool("on", false));
        QVERIFY(!numbers.readBool("off", true));
    }

    void lifecycleReadsStoredValuesOrInitialises()
    {
        std::unique_ptr<Probe> fresh(UserControl::create<Probe>(nullptr, "a"));
        QCOMPARE(g_calls, (QStringList{"initialize", "init"}));
        QCOMPARE(fresh->text, QString("fresh"));
        g_calls.clear();
        // With a bag, Initialize is followed by ReadProperties and never by InitProperties. The
        // uppercase "TEXT" key still matches.
        std::unique_ptr<Probe> stored(UserControl::create<Probe>(nullptr, "b", PropertyBag{{"TEXT", QString("s")}}));
        QCOMPARE(g_calls, (QStringList{"initialize", "read"}));
        QCOMPARE(stored->text, QString("s"));
        QCOMPARE(stored->saveProperties().readText("text", {}), QString("s"));
        QVERIFY(stored->ambient().UserMode);
        // Passing nullptr means no bag, and the last argument overrides the ambient values, here
        // turning UserMode off.
        std::unique_ptr<Probe> designed(UserControl::create<Probe>(nullptr, "c", nullptr, {.UserMode = false}));
        QVERIFY(!designed->ambient().UserMode);
    }

    void windowSlotsAndProcedures()
    {
        std::unique_ptr<Probe> c(UserControl::create<Probe>(nullptr, "a"));
        const win::HWND h = c->hWnd();
        QVERIFY(h != 0);
        QCOMPARE(UserControl::fromHandle(h), c.get());
        const auto def = reinterpret_cast<win::LONG_PTR>(&win::DefWindowProcA);
        const auto mine = reinterpret_cast<win::LONG_PTR>(&recordingProc);
        // A new control's window starts on the default procedure with user data 0. Each
        // SetWindowLongA call returns the slot's previous value.
        QCOMPARE(win::GetWindowLongA(h, win::GWL_WNDPROC), def);
        QCOMPARE(win::SetWindowLongA(h, win::GWL_WNDPROC, mine), def);
        QCOMPARE(win::SetWindowLongA(h, win::GWL_USERDATA, 7), win::LONG_PTR(0));
        QCOMPARE(win::GetWindowLongA(h, win::GWL_USERDATA), win::LONG_PTR(7));
        g_messages.clear();
        QCOMPARE(win::SendMessageA(h, 1125, 3, 513), win::LRESULT(42));
        QCOMPARE(g_messages, QStringList{"1125 3 513"});
        QCOMPARE(win::SetWindowLongA(h, win::GWL_WNDPROC, def), mine);
        // Once the default procedure is back, the message is answered with 0 and recordingProc
        // never sees it, so the log stays at one entry.
        QCOMPARE(win::SendMessageA(h, 1125, 3, 513), win::LRESULT(0));
        QCOMPARE(g_messages.size(), 1);

        // After the control is destroyed, its handle maps to nothing, messages to it return 0, and
        // setting a slot returns 0 rather than the 7 stored earlier.
        c.reset();
        QCOMPARE(UserControl::fromHandle(h), nullptr);
        QCOMPARE(win::SendMessageA(h, 1125, 0, 0), win::LRESULT(0));
        QCOMPARE(win::SetWindowLongA(h, win::GWL_USERDATA, 1), win::LONG_PTR(0));
    }

    void terminateRunsOnceWhenTheHolderUnloads()
    {
        test::VirtualDesktop d;
        frmHolder &f = Host::form<frmHolder>();
        QCOMPARE(f.probe->text, QString("kept"));
        // Showing and hiding the holder must not terminate the probe. Only unloading does.
        f.Show();
        f.Hide();
        QVERIFY(!g_calls.contains("terminate"));
        f.Show();
        g_calls.clear();
        // Terminate runs during close itself, and processing the deferred deletion afterwards does
        // not run it a second time.
        f.close(); // the close button unloads
        QCOMPARE(g_calls, QStringList{"terminate"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_calls, QStringList{"terminate"});
    }

    void terminateRunsForAHiddenHolderToo()
    {
        test::VirtualDesktop d;
        frmHolder &f = Host::form<frmHolder>();
        g_calls.clear();
        // The holder was never shown, so terminate comes only from the deletion that Unload posts.
        // Hence the events are flushed before the check.
        f.Unload(); // never shown: no hide to see, only its deletion
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_calls, QStringList{"terminate"});
    }

    void endingAtOnceRunsNoTerminate()
    {
        test::VirtualDesktop d;
        frmHolder &f = Host::form<frmHolder>();
        f.Show();
        g_calls.clear();
        // Ending the host at once skips terminate, and the later shutdown does not run it either.
        Host::End();
        QVERIFY(!g_calls.contains("terminate"));
        Host::shutdown();
        QVERIFY(!g_calls.contains("terminate"));
    }
};

QTEST_MAIN(TestUserControl)
#include "tst_usercontrol.moc"
