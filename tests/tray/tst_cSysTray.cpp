// The tray icon control: the records it hands to the shell, its properties
// and persistence, the window hook, the notifications it turns into events
// and actions, and the console's instance.
#include "Form1.h"
#include "NotifyIcon.h"
#include "Units.h"
#include "VirtualDesktop.h"
#include "delivery/frmHbone.h"
#include "tray/cSysTray.h"
#include "tray/mSysTray.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace quorvix;

namespace {

// Longer than 64 characters. The shell gets only its first 64, ending in "More Op".
const QString kConsoleTip = QStringLiteral("Left Click for InstaBone--Right Click To Restore/Quit or More Options");

// One call to the shell: op is the NIM_ code passed, and data is the raw record bytes.
struct Call {
    quint32 op;
    QByteArray data;
};

// Every record handed to the shell while it lives.
struct Spy {
    QList<Call> calls;
    Spy()
    {
        // The lambda captures `this`, so the destructor removes the spy before `calls` goes away.
        NotifyIcon::setSpy([this](quint32 op, const QByteArray &d) { calls.append({op, d}); });
    }
    ~Spy() { NotifyIcon::setSpy({}); }
};

// The record as the shell must receive it, written out from its layout.
QByteArray record(quint32 hWnd, quint32 flags, quint32 callback, quint32 hIcon, const QByteArray &tip = {})
{
    // The record is 88 bytes. It starts with six little-endian 32-bit words: 88, hWnd, a zero
    // word, flags, the callback message and the icon handle, at offsets 0 to 20. The tip field
    // runs from offset 24 to the end, 64 bytes. Bytes the tip does not cover stay zero, so
    // `record(h, 1, 1125, 0)` is all zero from offset 24.
    QByteArray r(88, '\0');
    const quint32 words[] = {88, hWnd, 0, flags, callback, hIcon};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian(words[i], r.data() + 4 * i);
    r.replace(24, tip.size(), tip);
    return r;
}

// The bag the console's own control reads: in the tray, the application icon, and the long tip.
PropertyBag consoleBag(bool inTray = true)
{
    return {{"InTray", inTray}, {"TrayIcon", Resources::appIcon()}, {"TrayTip", kConsoleTip}};
}

using Control = std::unique_ptr<cSysTray>;

// A null bag makes the control start from its initial properties. The ambient value decides user
// mode, which designModeStoresWithoutAdding turns off.
Control make(const PropertyBag *bag = nullptr, UserControl::Ambient ambient = {})
{
    return Control(UserControl::create<cSysTray>(nullptr, "cSysTray1", bag, ambient));
}

// The icon handle a record carries, and the picture behind it.
quint32 hIconOf(const QByteArray &data) { return qFromLittleEndian<quint32>(data.constData() + 20); }
// Resolves the icon handle at offset 20 back to its picture, so a record's icon can be compared by
// image.
QImage iconOf(const QByteArray &data) { return win::iconFromHandle(hIconOf(data)).image; }

// Turns a window procedure into the integer GetWindowLongA returns, so the two can be compared.
win::LONG_PTR addressOf(win::WNDPROC p) { return reinterpret_cast<win::LONG_PTR>(p); }

} // namespace

// Needed so Picture can serve as a QTest data column.
Q_DECLARE_METATYPE(quorvix::Picture)

class TestSysTray : public QObject {
    Q_OBJECT
private slots:
    // Reading the bag sends one call per property, in bag order. Flag 1 travels with callback
    // 1125, flag 2 with the icon handle, and flag 4 with the tip, each in its own call.
    void readPropertiesAddsThenModifiesIconThenTip()
    {
        test::VirtualDesktop d;
        Spy spy;
        const PropertyBag bag = consoleBag();
        Control c = make(&bag);
        const quint32 h = c->hWnd();
        QCOMPARE(spy.calls.size(), 3);
        // The control creates the icon handle itself, so the test takes it from the record and
        // checks only the picture behind it.
        const quint32 hIcon = hIconOf(spy.calls[1].data);
        QVERIFY(hIcon != 0);
        // InTray comes first: the add knows neither picture nor tip yet.
        QCOMPARE(spy.calls[0].op, win::NIM_ADD);
        QCOMPARE(spy.calls[0].data, record(h, 1, 1125, 0));
        QCOMPARE(spy.calls[1].op, win::NIM_MODIFY);
        QCOMPARE(spy.calls[1].data, record(h, 2, 0, hIcon));
        QCOMPARE(spy.calls[2].op, win::NIM_MODIFY);
        QCOMPARE(spy.calls[2].data,
                 record(h, 4, 0, 0, "Left Click for InstaBone--Right Click To Restore/Quit or More Op"));
        // The journal's tray lines mirror the three calls, with the tip cut at the same point.
        QCOMPARE(
            d.events({"tray"}),
            (QStringList{"tray add flags=1 tip=", "tray modify flags=2 tip=",
                         "tray modify flags=4 tip=Left Click for InstaBone--Right Click To Restore/Quit or More Op"}));
        QCOMPARE(win::iconFromHandle(hIcon).image, Resources::appIcon().image);
        QVERIFY(c->InTray() && c->added());
        QCOMPARE(c->TrayTip(), kConsoleTip);
        QCOMPARE(c->picture().image, Resources::appIcon().image);

        // What the control writes back is what it read.
        const PropertyBag saved = c->saveProperties();
        // Names are written in bag order. Reading them back with lower-case names still finds
        // them.
        QCOMPARE(saved.names(), (QStringList{"InTray", "TrayIcon", "TrayTip"}));
        QVERIFY(saved.readBool("intray", false));
        QCOMPARE(saved.readText("traytip", {}), kConsoleTip);
        QCOMPARE(saved.readPicture("trayicon", {}).image, Resources::appIcon().image);

        // Clearing first means only the removal is counted. The delete carries flags 0 and no
        // callback, icon or tip.
        spy.calls.clear();
        c->setInTray(false);
        QCOMPARE(spy.calls.size(), 1);
        QCOMPARE(spy.calls[0].op, win::NIM_DELETE);
        QCOMPARE(spy.calls[0].data, record(h, 0, 0, 0));
    }

    void addCarriesTheValuesAlreadySet()
    {
        test::VirtualDesktop d;
        Spy spy;
        Control c = make(); // init properties: default tip and the control's own picture
        QCOMPARE(c->TrayTip(), cSysTray::kDefaultTip);
        QCOMPARE(c->TrayTip().size(), 23);
        QCOMPARE(c->TrayIcon().image, Resources::trayControlIcon().image);
        QVERIFY(!c->InTray());
        // InTray starts false, so creating a control without a bag sends nothing to the shell.
        QVERIFY(spy.calls.isEmpty());
        c->setInTray(true);
        QCOMPARE(spy.calls.size(), 1);
        // Added after its properties are set, the control sends one add with flags 7 (1+2+4),
        // carrying callback, icon and tip together. The 23-character default tip fills the field
        // as 23 bytes, a zero, then 40 spaces: 64 bytes.
        QCOMPARE(spy.calls[0].data, record(c->hWnd(), 7, 1125, hIconOf(spy.calls[0].data),
                                           QByteArray("cSysTray: tray icon tip\0", 24) + QByteArray(40, ' ')));
        QCOMPARE(iconOf(spy.calls[0].data), Resources::trayControlIcon().image);
        QCOMPARE(NotifyIcon::icons().size(), 1);
        QCOMPARE(NotifyIcon::icons()[0].tip, cSysTray::kDefaultTip);
    }

    // Each field is exactly 64 bytes: the tip's 8-bit bytes, one zero byte, then spaces to fill. A
    // tip of 64 bytes or more fills the field with no zero, as the "64" and "console" rows show.
    void tipField_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("empty") << QString() << QByteArray(1, '\0') + QByteArray(63, ' ');
        QTest::newRow("short") << "abc" << QByteArray("abc\0", 4) + QByteArray(60, ' ');
        QTest::newRow("63") << QString(63, 'x') << QByteArray(63, 'x') + QByteArray(1, '\0');
        QTest::newRow("64") << QString(64, 'x') << QByteArray(64, 'x');
        QTest::newRow("console") << kConsoleTip
                                 << QByteArray("Left Click for InstaBone--Right Click To Restore/Quit or More Op");
        // The system's 8-bit encoding is UTF-8: no character is lost, and the
        // field is cut where a whole character ends.
        QTest::newRow("UTF-8") << QString::fromUtf8("Gr\u00FC\u00DFe \u263A")
                               << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                             "e \xE2\x98\xBA\0",
                                             12)
                                      + QByteArray(52, ' ');
        // Six letters at two bytes each give 12 bytes; with the zero that makes 13, plus 51 spaces
        // is 64.
        QTest::newRow("Cyrillic") << QString::fromUtf8("\u041F\u0440\u0438\u0432\u0435\u0442")
                                  << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\0", 13)
                                         + QByteArray(51, ' ');
        // The 63 x's leave one byte, but é needs two in UTF-8. So é is dropped and the zero takes
        // its place. The check at the end shows TrayTip still returns the whole string.
        QTest::newRow("cut at a character's end")
            << QString(63, 'x') + QChar(0x00E9) << QByteArray(63, 'x') + QByteArray(1, '\0');
    }
    void tipField()
    {
        QFETCH(QString, tip);
        QFETCH(QByteArray, field);
        QCOMPARE(field.size(), 64);
        test::VirtualDesktop d;
        const PropertyBag bag = consoleBag();
        Control c = make(&bag);
        // The spy is made after the control, so the three calls made while reading the bag are not
        // counted.
        Spy spy;
        c->setTrayTip(tip);
        QCOMPARE(spy.calls.size(), 1);
        QCOMPARE(spy.calls[0].op, win::NIM_MODIFY);
        QCOMPARE(spy.calls[0].data, record(c->hWnd(), 4, 0, 0, field));
        QCOMPARE(c->TrayTip(), tip);
    }

    // Setting InTray to the value it already has sends nothing and marks nothing changed. That
    // value is false on a bare control and true on one read from the console's bag.
    void inTraySameValueDoesNothing()
    {
        test::VirtualDesktop d;
        Spy spy;
        Control out = make();
        out->clearChangedProperties();
        out->setInTray(false);
        const PropertyBag bag = consoleBag();
        Control in = make(&bag);
        in->clearChangedProperties();
        spy.calls.clear();
        in->setInTray(true);
        QVERIFY(spy.calls.isEmpty());
        QCOMPARE(out->changedProperties(), QStringList{});
        QCOMPARE(in->changedProperties(), QStringList{});
    }

    // Going into the tray replaces the control window's procedure with TrayWndProc. USERDATA
    // points at the control, and PrevWndProc keeps the old procedure. Leaving the tray puts the
    // old procedure back and takes the icon out.
    void windowHookInstalledAndRemoved()
    {
        test::VirtualDesktop d;
        Control c = make();
        const win::HWND h = c->hWnd();
        const auto own = win::GetWindowLongA(h, win::GWL_WNDPROC);
        c->setInTray(true);
        QCOMPARE(win::GetWindowLongA(h, win::GWL_WNDPROC), addressOf(&mSysTray::TrayWndProc));
        QCOMPARE(win::GetWindowLongA(h, win::GWL_USERDATA), reinterpret_cast<win::LONG_PTR>(c.get()));
        QCOMPARE(mSysTray::PrevWndProc, own);
        c->setInTray(false);
        QCOMPARE(win::GetWindowLongA(h, win::GWL_WNDPROC), own);
        QVERIFY(!c->added());
        QVERIFY(NotifyIcon::icons().isEmpty());
    }

    // Outside user mode, InTray is only stored and marked changed. Nothing reaches the shell, and
    // the window procedure stays the control's own.
    void designModeStoresWithoutAdding()
    {
        test::VirtualDesktop d;
        Spy spy;
        Control c = make(nullptr, {.UserMode = false});
        const auto own = win::GetWindowLongA(c->hWnd(), win::GWL_WNDPROC);
        c->clearChangedProperties();
        c->setInTray(true);
        QVERIFY(c->InTray() && !c->added());
        QCOMPARE(c->changedProperties(), QStringList{"InTray"});
        c->setInTray(false);
        QVERIFY(!c->InTray());
        QVERIFY(spy.calls.isEmpty());
        QCOMPARE(win::GetWindowLongA(c->hWnd(), win::GWL_WNDPROC), own);
    }

    void trayIconOtherThanAnIconDoesNothing_data()
    {
        QTest::addColumn<Picture>("picture");
        QTest::newRow("empty") << Picture{};
        QTest::newRow("bitmap") << Resources::bitmap(110);
    }
    // An empty picture or a bitmap is refused. No call is made, the icon and the face keep the
    // previous picture, and no property is marked changed.
    void trayIconOtherThanAnIconDoesNothing()
    {
        QFETCH(Picture, picture);
        test::VirtualDesktop d;
        const PropertyBag bag = consoleBag();
        Control c = make(&bag);
        c->clearChangedProperties();
        Spy spy;
        c->setTrayIcon(picture);
        QVERIFY(spy.calls.isEmpty());
        QCOMPARE(c->TrayIcon().image, Resources::appIcon().image);
        QCOMPARE(c->picture().image, Resources::appIcon().image);
        QCOMPARE(c->changedProperties(), QStringList{});

        // An icon is taken, also by the face.
        const Picture ico = Resources::trayControlIcon();
        // An icon is accepted: one modify with flag 2, and the face and the changed list follow.
        c->setTrayIcon(ico);
        QCOMPARE(spy.calls.size(), 1);
        QCOMPARE(spy.calls[0].data, record(c->hWnd(), 2, 0, hIconOf(spy.calls[0].data)));
        QCOMPARE(iconOf(spy.calls[0].data), ico.image);
        QCOMPARE(c->picture().image, ico.image);
        QCOMPARE(c->changedProperties(), QStringList{"TrayIcon"});
    }

    // The mouse value is the callback's lParam. For 512 to 518, the rows map move, down, up and
    // double click onto button 1 for 513–515 and button 2 for 516–518. 519 to 521, and values
    // outside that range, raise nothing. Only left down and right up also act: left down loads and
    // shows frmHbone, and right up pops mPopupSys.
    void sendEvent_data()
    {
        QTest::addColumn<int>("mouse");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("actions");
        const QStringList none;
        QTest::newRow("512 move") << 512 << QStringList{"MouseMove 0"} << none;
        QTest::newRow("513 left down") << 513 << QStringList{"MouseDown 0 1"}
                                       << QStringList{"load frmHbone", "show frmHbone"};
        QTest::newRow("514 left up") << 514 << QStringList{"MouseUp 0 1"} << none;
        QTest::newRow("515 left double") << 515 << QStringList{"MouseDblClick 0 1"} << none;
        QTest::newRow("516 right down") << 516 << QStringList{"MouseDown 0 2"} << none;
        QTest::newRow("517 right up") << 517 << QStringList{"MouseUp 0 2"} << QStringList{"popup mPopupSys"};
        QTest::newRow("518 right double") << 518 << QStringList{"MouseDblClick 0 2"} << none;
        QTest::newRow("519 middle down") << 519 << none << none;
        QTest::newRow("520 middle up") << 520 << none << none;
        QTest::newRow("521 middle double") << 521 << none << none;
        QTest::newRow("0") << 0 << none << none;
        QTest::newRow("1125") << 1125 << none << none;
        QTest::newRow("-1") << -1 << none << none;
    }
    void sendEvent()
    {
        QFETCH(int, mouse);
        QFETCH(QStringList, events);
        QFETCH(QStringList, actions);
        test::VirtualDesktop d;
        Form1 &console = Host::form<Form1>();
        cSysTray *tray = console.sysTray();
        QStringList raised;
        // The event comes before the action.
        const auto note = [&](const QString &e) {
            // A show or popup already in the journal when the event arrives adds " late". An
            // expected line without " late" therefore proves the event was raised before its
            // action.
            raised << e + (d.events({"show", "popup"}).isEmpty() ? "" : " late");
        };
        connect(tray, &cSysTray::MouseMove, this, [&](qint32 id) { note(QStringLiteral("MouseMove %1").arg(id)); });
        connect(tray, &cSysTray::MouseDown, this,
                [&](qint32 id, qint16 b) { note(QStringLiteral("MouseDown %1 %2").arg(id).arg(b)); });
        connect(tray, &cSysTray::MouseUp, this,
                [&](qint32 id, qint16 b) { note(QStringLiteral("MouseUp %1 %2").arg(id).arg(b)); });
        connect(tray, &cSysTray::MouseDblClick, this,
                [&](qint32 id, qint16 b) { note(QStringLiteral("MouseDblClick %1 %2").arg(id).arg(b)); });
        Journal::clear();
        // As the shell does it: the callback message through the window.
        win::SendMessageA(tray->hWnd(), 1125, 0, mouse);
        QCOMPARE(raised, events);
        // Including clipboard here checks that nothing reaches the clipboard during the call
        // itself.
        QCOMPARE(d.events({"load", "show", "popup", "clipboard"}), actions);
        // The lambdas capture locals by reference, while `this` outlives them. Disconnecting stops
        // later signals from reaching dead captures.
        disconnect(tray, nullptr, this, nullptr);
    }

    void clicksOnTheConsoleIcon()
    {
        test::VirtualDesktop d;
        Form1 &console = Host::form<Form1>();
        QCOMPARE(NotifyIcon::icons().size(), 1);
        const NotifyIcon::Shown shown = NotifyIcon::icons()[0];
        // The shown tip is the console tip cut to its first 64 characters.
        QCOMPARE(shown.tip, kConsoleTip.left(64));
        QCOMPARE(shown.icon, Resources::appIcon().image);
        Journal::clear();
        NotifyIcon::activate(shown.hWnd, shown.id, QSystemTrayIcon::Trigger);
        QCOMPARE(d.events({"show", "popup", "clipboard"}), QStringList{"show frmHbone"});
        // The big man's window does the rest on its own timer; the console is left as it was.
        d.clock.runUntil([] { return !Host::isLoaded<frmHbone>(); });
        QVERIFY(!d.events({"clipboard"}).isEmpty());
        QVERIFY(!d.events({"hide"}).contains("hide Form1"));
        Journal::clear();
        NotifyIcon::activate(shown.hWnd, shown.id, QSystemTrayIcon::Context);
        QCOMPARE(d.events({"show", "popup"}), QStringList{"popup mPopupSys"});
        Q_UNUSED(console)
    }

    void consoleQuitAndCloseTakeTheIconOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        // Quit and Exit take the icon out and end, and closing also unloads Form1. Host::End alone
        // ends without a delete, which leaves the icon listed.
        QTest::newRow("Quit") << "cmdQuit" << QStringList{"tray delete flags=0 tip=", "end"};
        QTest::newRow("Exit") << "mnuItemExit" << QStringList{"tray delete flags=0 tip=", "end"};
        QTest::newRow("close button") << "close" << QStringList{"tray delete flags=0 tip=", "unload Form1", "end"};
        QTest::newRow("end at once") << "end" << QStringList{"end"};
    }
    void consoleQuitAndCloseTakeTheIconOut()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        test::VirtualDesktop d;
        Form1 &f = Host::form<Form1>();
        f.Show();
        Journal::clear();
        // The "how" value "close" closes the console and "end" calls Host::End. Any other value is
        // first tried as a menu item name, then as a button name.
        if (how == "close")
            f.close();
        else if (how == "end")
            Host::End();
        else if (QAction *a = f.menuItem(qPrintable(how)))
            a->trigger();
        else
            f.button(qPrintable(how))->click();
        QCOMPARE(d.events({"tray", "unload", "end", "hide"}), expected);
        QCOMPARE(NotifyIcon::icons().isEmpty(), how != "end");
    }

    void trayOnlyButtonMinimisesWithoutATray()
    {
        test::VirtualDesktop d;
        // With no tray available, the tray button plays its cue and minimises the console instead
        // of hiding it.
        NotifyIcon::setAvailableForTests(false);
        Form1 &f = Host::form<Form1>();
        f.Show();
        Journal::clear();
        f.button("Command1")->click();
        // Restored before the checks, so a failing comparison cannot leave the override set for
        // later tests.
        NotifyIcon::setAvailableForTests(std::nullopt);
        QCOMPARE(d.events({"cue", "hide", "state"}), (QStringList{"cue 0001 fart-ahhh.wav", "state Form1 minimized"}));
        QVERIFY(f.isVisible());
        QCOMPARE(f.state(), WindowState::Minimized);
    }

    void resizeSnapsBack_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(100, 60);
        QTest::newRow("smaller") << QSize(5, 5);
        QTest::newRow("width only") << QSize(80, 34);
        QTest::newRow("same") << QSize(34, 34);
    }
    // Any requested size snaps back to 510 by 510 in control units. That comes out as 34 pixels
    // here, which both the "same" row and the face test rely on.
    void resizeSnapsBack()
    {
        QFETCH(QSize, size);
        test::VirtualDesktop d;
        QWidget holder;
        cSysTray *c = UserControl::create<cSysTray>(&holder, "cSysTray1");
        holder.show();
        c->resize(size);
        QCOMPARE(c->size(), QSize(px(510), px(510)));
        QCOMPARE(c->Width(), 510);
        QCOMPARE(c->Height(), 510);
    }

    void faceHasARaisedSoftEdge()
    {
        test::VirtualDesktop d;
        QWidget holder;
        cSysTray *c = UserControl::create<cSysTray>(&holder, "cSysTray1");
        holder.show();
        const QImage face = c->grab().toImage();
        QCOMPARE(face.size(), QSize(34, 34));
        const QColor light = c->palette().color(QPalette::Light);
        const QColor dark = c->palette().color(QPalette::Shadow);
        // Positions 1, 17 and 32 are checked, skipping corners 0 and 33. The top and left edges
        // are the Light colour, and the bottom and right edges are the Shadow colour.
        for (int i : {0, 16, 31}) { // corners aside
            QCOMPARE(face.pixelColor(0, i + 1).rgb(), light.rgb());
            QCOMPARE(face.pixelColor(i + 1, 0).rgb(), light.rgb());
            QCOMPARE(face.pixelColor(33, i + 1).rgb(), dark.rgb());
            QCOMPARE(face.pixelColor(i + 1, 33).rgb(), dark.rgb());
        }
        // The picture shows inside the edge.
        QSet<QRgb> inside;
        for (int y = 1; y < 33; ++y)
            for (int x = 1; x < 33; ++x)
                inside.insert(face.pixel(x, y));
        // More than three distinct colours inside the edge means a picture is drawn there, not a
        // flat fill.
        QVERIFY(inside.size() > 3);
    }
};

QTEST_MAIN(TestSysTray)
#include "tst_cSysTray.moc"
