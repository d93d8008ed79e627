// Every window the user sees, opened the way the program opens it: which
// control has the focus, which button is drawn as the default one, and what
// Enter and Esc do. Keys go to whatever has the focus.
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
    bool modal; // how the program shows it
};

// Every window by name, from the tests' one map of them.
const QMap<QString, Window> &windows()
{
    static const QMap<QString, Window> all = [] {
        QMap<QString, Window> m;
        for (const QString &name : test::windowNames())
            m.insert(name, {[name]() -> Form & { return test::loadWindow(name); }, test::shownModally(name)});
        return m;
    }();
    return all;
}

// The button drawn as the default one, if one is on show.
QString drawnDefault(Form &f)
{
    QStringList names;
    for (QPushButton *b : f.findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisible())
            names << b->objectName();
    return names.join(QLatin1Char('+'));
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
        QTest::addColumn<QString>("drawn");      // the button drawn as the default one at opening
        QTest::addColumn<QStringList>("effect"); // cues and unloads the keys cause
        QTest::addColumn<bool>("site");          // the keys open the web site

        const QStringList none;
        const auto row = [](const char *window, const char *keys) -> QTestData & {
            return QTest::addRow("%s %s", window, keys) << QString(window) << QString(keys);
        };
        const QStringList okOfTip{"cue 0006 POP.wav", "cue drum.wav", "unload frmSplash", "unload frmTip"};
        row("frmTip", "Enter") << "cmdOK"
                               << "cmdOK" << okOfTip << false;
        row("frmTip", "Escape") << "cmdOK"
                                << "cmdOK" << okOfTip << false;
        // Enter goes to a button that has the focus.
        row("frmTip", "Tab Enter") << "cmdOK"
                                   << "cmdOK" << QStringList{"cue 0001 ANVIL.wav"} << false;
        // The default button InstaBone is hidden: Enter presses nothing.
        row("Form1", "Enter") << "List1"
                              << "" << none << false;
        row("Form1", "Escape") << "List1"
                               << "" << none << false;
        // Key preview: any key ends the splash, silently.
        row("frmSplash", "Enter") << ""
                                  << "" << QStringList{"unload frmSplash"} << false;
        row("frmSplash", "Escape") << ""
                                   << "" << QStringList{"unload frmSplash"} << false;
        for (const char *w : {"frmNoBS", "frmFeelgood", "frmGod", "frmLadiesBone", "frmHbone2", "frmUnsubscribe",
                              "frmIfThats", "frmHbone"}) {
            row(w, "Enter") << ""
                            << "" << none << false;
            row(w, "Escape") << ""
                             << "" << none << false;
        }
        row("frmBoneflight", "Enter") << "CmdPaste"
                                      << "CmdPaste" << QStringList{"unload frmBoneflight"} << false;
        row("frmBoneflight", "Escape") << "CmdPaste"
                                       << "CmdPaste" << none << false;
        // The large button is the default one and buys without a cue.
        row("frmPitch0", "Enter") << "Command1"
                                  << "Command1" << none << true;
        row("frmPitch0", "Escape") << "Command1"
                                   << "Command1" << none << false;
        // No default button: Enter goes to the buy button, first in the tab order.
        for (const char *w : {"frmPitch1", "frmPitch2", "frmPitch3", "frmPitch4", "frmPitch5", "frmPitch6", "frmPitch7",
                              "frmPitch8", "frmPitch9"}) {
            row(w, "Enter") << "OKButton"
                            << "OKButton" << QStringList{kBuyCue} << true;
            row(w, "Escape") << "OKButton"
                             << "OKButton" << none << false;
        }
        row("frmAbout", "Enter") << "cmdOK"
                                 << "cmdOK" << QStringList{"unload frmAbout"} << false;
        row("frmAbout", "Escape") << "cmdOK"
                                  << "cmdOK" << QStringList{"unload frmAbout"} << false;
    }

    void keys()
    {
        QFETCH(QString, window);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(QString, drawn);
        QFETCH(QStringList, effect);
        QFETCH(bool, site);

        test::VirtualDesktop d;
        const Window w = windows().value(window);
        QVERIFY(w.use);
        Form &f = w.use();
        QPointer<Form> form(&f);
        QString focusSeen = QStringLiteral("(not opened)");
        QString drawnSeen;
        QStringList effectSeen;
        bool siteSeen = false;
        const auto press = [&] {
            QCoreApplication::processEvents(); // the window system activates the window
            QWidget *fw = QApplication::focusWidget();
            if (QApplication::activeWindow() != &f)
                return;
            focusSeen = fw ? fw->objectName() : QString();
            drawnSeen = drawnDefault(f);
            Journal::clear();
            for (const QString &key : keys.split(QLatin1Char(' '))) {
                QWidget *target =
                    QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
                if (!target)
                    break;
                QTest::keyClick(target, key == QLatin1String("Enter")    ? Qt::Key_Return
                                        : key == QLatin1String("Escape") ? Qt::Key_Escape
                                                                         : Qt::Key_Tab);
            }
            effectSeen = d.events({"cue", "unload"});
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
            press();
        }
        QCOMPARE(focusSeen, focus);
        QCOMPARE(drawnSeen, drawn);
        QCOMPARE(effectSeen, effect);
        QCOMPARE(siteSeen, site);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
