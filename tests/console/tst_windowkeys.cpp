// Every window the user sees, opened the way the program opens it: which
// control has the focus and what Enter, Esc, access keys and character keys
// do. Keys go to whatever has the focus.
#include "Form1.h"
#include "VirtualDesktop.h"
#include "Windows.h"
#include "about/frmAbout.h"
#include "delivery/frmBoneflight.h"
#include "delivery/frmFeelgood.h"
#include "delivery/frmGod.h"
#include "delivery/frmHbone.h"
#include "delivery/frmHbone2.h"
#include "delivery/frmIfThats.h"
#include "delivery/frmLadiesBone.h"
#include "delivery/frmNoBS.h"
#include "delivery/frmUnsubscribe.h"
#include "frmSplash.h"
#include "frmTip.h"
#include "pitches/frmPitch0.h"
#include "pitches/frmPitch1.h"
#include "pitches/frmPitch2.h"
#include "pitches/frmPitch3.h"
#include "pitches/frmPitch4.h"
#include "pitches/frmPitch5.h"
#include "pitches/frmPitch6.h"
#include "pitches/frmPitch7.h"
#include "pitches/frmPitch8.h"
#include "pitches/frmPitch9.h"
#if __has_include("browser/WebPane.h")
#include "browser/WebPane.h"
#define HAVE_WEB_PANE 1
#endif

#include <QtTest>
#include <stdexcept>

using namespace quorvix;
using namespace quorvix::pitches;

namespace {

struct Window {
    std::function<Form &()> use;
    bool modal;     // how the program shows it
    int settle = 0; // virtual ms the window runs before the keys
};

// Every window by name, from the tests' one map of them.
const QMap<QString, Window> &windows()
{
    static const QMap<QString, Window> all = [] {
        QMap<QString, Window> m;
        for (const QString &name : test::windowNames())
            m.insert(name, {[name]() -> Form & { return test::loadWindow(name); }, test::shownModally(name)});
        // Once the demonstration has disabled both lists.
        m.insert(QStringLiteral("Form1 demonstrated"), {m.value(QStringLiteral("Form1")).use, false, 30000});
        return m;
    }();
    return all;
}

const QString kBuyCue = QStringLiteral("cue 0002 YES YES YES quickie.wav");

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifdef HAVE_WEB_PANE
        // The site opens all the same, with no page inside.
        site::setWebPaneFactory([](QWidget *) -> site::WebPane * { throw std::runtime_error("no web engine"); });
#endif
    }

    void keys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus");      // at opening; empty: the window itself
        QTest::addColumn<QStringList>("effect"); // cues and unloads the keys cause
        QTest::addColumn<bool>("site");          // the keys open the web site

        const QStringList none;
        const auto row = [](const char *window, const char *keys) -> QTestData & {
            return QTest::addRow("%s %s", window, keys) << QString(window) << QString(keys);
        };
        const QStringList okOfTip{"cue 0006 POP.wav", "cue drum.wav", "unload frmSplash", "unload frmTip"};
        row("frmTip", "Enter") << "cmdOK" << okOfTip << false;
        row("frmTip", "Escape") << "cmdOK" << okOfTip << false;
        // Enter goes to a button that has the focus.
        row("frmTip", "Tab Enter") << "cmdOK" << QStringList{"cue 0001 ANVIL.wav"} << false;
        // The default button InstaBone is hidden: Enter presses nothing.
        row("Form1", "Enter") << "List1" << none << false;
        row("Form1", "Escape") << "List1" << none << false;
        // Key preview: any key ends the splash, silently.
        row("frmSplash", "Enter") << "" << QStringList{"unload frmSplash"} << false;
        row("frmSplash", "Escape") << "" << QStringList{"unload frmSplash"} << false;
        for (const char *w : {"frmNoBS", "frmFeelgood", "frmGod", "frmLadiesBone", "frmHbone2", "frmUnsubscribe",
                              "frmIfThats", "frmHbone"}) {
            row(w, "Enter") << "" << none << false;
            row(w, "Escape") << "" << none << false;
        }
        row("frmBoneflight", "Enter") << "CmdPaste" << QStringList{"unload frmBoneflight"} << false;
        row("frmBoneflight", "Escape") << "CmdPaste" << none << false;
        // The large button is the default one and buys without a cue.
        row("frmPitch0", "Enter") << "Command1" << none << true;
        row("frmPitch0", "Escape") << "Command1" << none << false;
        // No default button: Enter goes to the buy button, first in the tab order.
        for (const char *w : {"frmPitch1", "frmPitch2", "frmPitch3", "frmPitch4", "frmPitch5", "frmPitch6", "frmPitch7",
                              "frmPitch8", "frmPitch9"}) {
            row(w, "Enter") << "OKButton" << QStringList{kBuyCue} << true;
            row(w, "Escape") << "OKButton" << none << false;
        }
        row("frmAbout", "Enter") << "cmdOK" << QStringList{"unload frmAbout"} << false;
        row("frmAbout", "Escape") << "cmdOK" << QStringList{"unload frmAbout"} << false;

        // A key that produces a character, in any script, ends the splash;
        // keys that produce none leave it.
        for (const char *key : {"й", "€", "ő"})
            row("frmSplash", key) << "" << QStringList{"unload frmSplash"} << false;
        for (const char *key : {"Shift", "F5", "Down"})
            row("frmSplash", key) << "" << none << false;
        // The focused list, disabled by the demonstration, keeps the focus:
        // Enter and Space reach nothing ("System Tray Icon Only" is not
        // pressed); Tab moves on to that button.
        row("Form1 demonstrated", "Enter Space") << "List1" << none << false;
        row("Form1 demonstrated", "Tab Space")
            << "List1" << QStringList{"cue 0001 fart-ahhh.wav", "hidden Form1"} << false;
        row("Form1 demonstrated", "Alt+F") << "List1" << QStringList{"menu mnuFile"} << false;
        // Access keys.
        row("Form1", "Alt+F") << "List1" << QStringList{"menu mnuFile"} << false;
        row("frmTip", "Alt+N") << "cmdOK" << QStringList{"cue 0001 ANVIL.wav"} << false;
        row("frmTip", "Alt+S") << "cmdOK" << none << false; // its check box is disabled
        row("frmAbout", "Alt+S") << "cmdOK" << QStringList{"launch"} << false;
    }

    void keys()
    {
        QFETCH(QString, window);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(QStringList, effect);
        QFETCH(bool, site);

        test::VirtualDesktop d;
        const Window w = windows().value(window);
        QVERIFY(w.use);
        Form &f = w.use();
        QPointer<Form> form(&f);
        QString focusSeen = QStringLiteral("(not opened)");
        QStringList effectSeen;
        bool siteSeen = false;
        const auto press = [&] {
            QCoreApplication::processEvents(); // the window system activates the window
            QWidget *fw = QApplication::focusWidget();
            if (QApplication::activeWindow() != &f)
                return;
            focusSeen = fw ? fw->objectName() : QString();
            Journal::clear();
            for (const QString &key : keys.split(QLatin1Char(' '))) {
                QWidget *target =
                    QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
                if (!target)
                    break;
                static const QMap<QString, Qt::Key> named{
                    {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
                    {"Space", Qt::Key_Space},  {"Shift", Qt::Key_Shift},   {"F5", Qt::Key_F5},
                    {"Down", Qt::Key_Down},
                };
                if (key.startsWith(QLatin1String("Alt+"))) {
                    QTest::keyClick(target, Qt::Key(key.at(4).unicode()), Qt::AltModifier);
                } else if (named.contains(key)) {
                    QTest::keyClick(target, named.value(key));
                } else {
                    // A character of the keyboard layout: the key code is its
                    // capital, as the window system reports it.
                    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key.toUpper().at(0).unicode()), key,
                                        Qt::NoModifier);
                }
            }
            effectSeen = d.events({"cue", "unload", "launch"});
            for (QString &e : effectSeen)
                if (e.startsWith(QLatin1String("launch")))
                    e = QStringLiteral("launch");
            // What is left on the screen: a menu the keys opened, the window
            // gone without being unloaded.
            if (QWidget *popup = QApplication::activePopupWidget()) {
                effectSeen << QStringLiteral("menu ") + popup->objectName();
                popup->close();
            }
            if (form && form->loaded() && !form->isVisible())
                effectSeen << QStringLiteral("hidden ") + form->formName();
            siteSeen = test::siteRequest(Journal::entries()) >= 0;
        };
        if (w.modal) {
            d.clock.at(d.clock.now() + 10, press);
            d.clock.at(d.clock.now() + 20, [form] {
                if (form && form->loaded())
                    form->Unload();
            });
            f.ShowModal();
        } else {
            f.Show();
            d.clock.runFor(w.settle);
            press();
        }
        QCOMPARE(focusSeen, focus);
        QCOMPARE(effectSeen, effect);
        QCOMPARE(siteSeen, site);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
