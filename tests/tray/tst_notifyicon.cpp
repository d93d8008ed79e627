// The notification-area service: records in, icons shown, clicks delivered
// to the window as its callback message.
#include "NotifyIcon.h"
#include "UserControl.h"
#include "VirtualDesktop.h"

#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace quorvix;

namespace {

// A bare UserControl subclass whose only use here is its window handle, which icons are registered
// against and clicks are sent to.
class Window : public UserControl {
public:
    explicit Window(QWidget *parent) : UserControl(parent) {}
};

QStringList g_messages;
// Logs each message as "msg wParam lParam" so a test can compare the exact callback sequence the
// window received.
win::LRESULT recordingProc(win::HWND, quint32 msg, win::WPARAM w, win::LPARAM l)
{
    g_messages << QStringLiteral("%1 %2 %3").arg(msg).arg(w).arg(l);
    return 0;
}

// A record written out by hand: the six little-endian words, then the tip.
QByteArray record(quint32 hWnd, quint32 id, quint32 flags, quint32 callback, quint32 hIcon, const QByteArray &tip = {},
                  quint32 size = 88)
{
    // The buffer is six 4-byte words (24 bytes) followed by a 64-byte tip field at offset 24. The
    // size word comes from the argument, so a wrong size can be tested without changing the buffer
    // length.
    QByteArray r(88, '\0');
    const quint32 words[] = {size, hWnd, id, flags, callback, hIcon};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian(words[i], r.data() + 4 * i);
    r.replace(24, tip.size(), tip);
    return r;
}

// The desktop is built before the window, so the window and its icons are destroyed first. The
// constructor installs recordingProc and clears the log left by any earlier test.
struct Fixture {
    test::VirtualDesktop d;
    std::unique_ptr<Window> w{UserControl::create<Window>(nullptr, "w")};
    Fixture()
    {
        win::SetWindowLongA(w->hWnd(), win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(&recordingProc));
        g_messages.clear();
    }
};

} // namespace

class TestNotifyIcon : public QObject {
    Q_OBJECT
private slots:
    void addModifyDelete()
    {
        Fixture f;
        const win::HWND h = f.w->hWnd();
        const Picture icon = Resources::appIcon();
        const quint32 hIcon = win::iconHandle(icon);
        QVERIFY(hIcon != 0);
        // The handle is stable: asking again for the same picture gives the same value.
        QCOMPARE(win::iconHandle(icon), hIcon);

        // The 6-byte tip, "tip", a NUL, then two blanks, shows as "tip" because the text stops at
        // the first NUL.
        QVERIFY(win::Shell_NotifyIconA(win::NIM_ADD, record(h, 0, 7, 1125, hIcon, QByteArray("tip\0  ", 6))));
        QCOMPARE(NotifyIcon::icons().size(), 1);
        QCOMPARE(NotifyIcon::icons()[0].tip, QString("tip"));
        QCOMPARE(NotifyIcon::icons()[0].icon, icon.image);
        QCOMPARE(NotifyIcon::icons()[0].callbackMessage, 1125u);
        // A second add of the same icon fails; other windows and ids are separate icons.
        QVERIFY(!win::Shell_NotifyIconA(win::NIM_ADD, record(h, 0, 1, 1125, 0)));
        // Fails because only id 0 was added for this window.
        QVERIFY(!win::Shell_NotifyIconA(win::NIM_MODIFY, record(h, 1, 4, 0, 0, "x")));

        // A modify changes only what its flags say; a tip without a NUL is
        // shown whole.
        const QByteArray full(64, 'y');
        // The 64 'y' bytes fill the whole field from offset 24 to 88 and leave no terminating NUL.
        QVERIFY(win::Shell_NotifyIconA(win::NIM_MODIFY, record(h, 0, 4, 0, 0, full)));
        QCOMPARE(NotifyIcon::icons()[0].tip, QString(full));
        QCOMPARE(NotifyIcon::icons()[0].icon, icon.image);
        QCOMPARE(NotifyIcon::icons()[0].callbackMessage, 1125u);

        QVERIFY(win::Shell_NotifyIconA(win::NIM_DELETE, record(h, 0, 0, 0, 0)));
        QVERIFY(NotifyIcon::icons().isEmpty());
        QVERIFY(!win::Shell_NotifyIconA(win::NIM_DELETE, record(h, 0, 0, 0, 0)));
        // A size word of 87 instead of 88 makes the add fail.
        QVERIFY(!win::Shell_NotifyIconA(win::NIM_ADD, record(h, 0, 1, 1125, 0, {}, 87)));

        // The failed calls are still logged: the duplicate add, the modify of id 1 and the second
        // delete. The add with size 87 is absent, so a wrong size is rejected before anything is
        // logged.
        QCOMPARE(f.d.events({"tray"}),
                 (QStringList{"tray add flags=7 tip=tip", "tray add flags=1 tip=", "tray modify flags=4 tip=x",
                              "tray modify flags=4 tip=" + QString(full),
                              "tray delete flags=0 tip=", "tray delete flags=0 tip="}));
    }

    void clicksReachTheWindow_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("left") << QSystemTrayIcon::Trigger << QStringList{"1125 0 513", "1125 0 514"};
        QTest::newRow("right") << QSystemTrayIcon::Context << QStringList{"1125 0 516", "1125 0 517"};
        // A double click yields a single message, and the Unknown row below yields none.
        QTest::newRow("double") << QSystemTrayIcon::DoubleClick << QStringList{"1125 0 515"};
        QTest::newRow("middle") << QSystemTrayIcon::MiddleClick << QStringList{"1125 0 519", "1125 0 520"};
        QTest::newRow("unknown") << QSystemTrayIcon::Unknown << QStringList{};
    }
    void clicksReachTheWindow()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(QStringList, messages);
        Fixture f;
        QVERIFY(win::Shell_NotifyIconA(win::NIM_ADD, record(f.w->hWnd(), 0, 1, 1125, 0)));
        // In every expected message wParam is 0, the icon id used here, and only lParam varies
        // with the reason.
        NotifyIcon::activate(f.w->hWnd(), 0, reason);
        QCOMPARE(g_messages, messages);
    }

    void noCallbackWithoutMessageFlagOrIcon()
    {
        Fixture f;
        // Activating an icon that was never added delivers nothing.
        NotifyIcon::activate(f.w->hWnd(), 0, QSystemTrayIcon::Trigger); // not added
        // This record has only flags 4 and a null icon handle, so activating it must deliver
        // nothing either.
        QVERIFY(win::Shell_NotifyIconA(win::NIM_ADD, record(f.w->hWnd(), 0, 4, 1125, 0, "t")));
        NotifyIcon::activate(f.w->hWnd(), 0, QSystemTrayIcon::Trigger);
        QCOMPARE(g_messages, QStringList{});
    }

    void iconsGoWithTheirWindow()
    {
        Fixture f;
        QVERIFY(win::Shell_NotifyIconA(win::NIM_ADD, record(f.w->hWnd(), 0, 1, 1125, 0)));
        // Destroying the window removes its icons with no explicit delete.
        f.w.reset();
        QVERIFY(NotifyIcon::icons().isEmpty());
    }
};

QTEST_MAIN(TestNotifyIcon)
#include "tst_notifyicon.moc"
