// The main console: its definition, the demonstration on the virtual clock,
// the quit commands and the small handlers.
#include "Form1.h"
#include "Sound.h"
#include "Units.h"
#include "VirtualDesktop.h"
#include "tray/cSysTray.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

using namespace quorvix;

namespace {

// Length in milliseconds of a named sound, found and decoded the way the program does it. The
// expectations are built from these real lengths, not from fixed numbers, so they follow the sound
// files.
qint64 lengthOf(const QString &name) { return Sound::decode(Sound::resolve(name)).lengthMs(); }

// Loads the console; its splash runs out on its own timer.
Form1 &console() { return Host::form<Form1>(); }

// Journal lines of what the demonstration should do, built step by step
// from the real lengths of the sounds.
struct Expect {
    // Virtual-clock time in ms at which the next expected line is stamped. A cue moves it on by
    // that sound's length, so the entry after a cue is stamped when the sound ends.
    qint64 t;
    QStringList lines;
    // Adds "t cue name" and then advances t by the decoded length. For example, t = 1000 and a 700
    // ms sound give "1000 cue …" and leave t at 1700 for the next line.
    void cue(const QString &name)
    {
        lines << QStringLiteral("%1 cue %2").arg(t).arg(name);
        t += lengthOf(name);
    }
    // Leaves t unchanged: a picture change takes no clock time, so the next entry shares its
    // stamp.
    void picture(int id) { lines << QStringLiteral("%1 picture %2").arg(t).arg(id); }
};

// The next widget that Tab reaches after w.
QWidget *nextTabStop(QWidget *w)
{
    // Walks the focus chain until it comes back round to w. A chain with no other stop therefore
    // ends in nullptr instead of looping. Widgets without Tab focus, disabled or hidden widgets,
    // and top-level windows are passed over.
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && !n->isHidden() && n != n->window())
            return n;
    return nullptr;
}

// The sound the demonstration is expected to cue at the start of each of its steps.
const QString kStyleCue = QStringLiteral("94 Auto Advance.wav");

// How many pixels of an image are dark: its text.
int darkPixels(const QImage &img)
{
    // Counts pixels in the darker half of the gray range (below 128). The result is an amount of
    // ink, so small antialiasing shifts change it only a little.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

} // namespace

// Each test creates its own test::VirtualDesktop before loading the console. It then checks the
// journal lines and the virtual clock that the desktop provides.
class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void definition()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        QCOMPARE(f.windowTitle(), QString("Virtual Quorvix\u00AE "));
        QCOMPARE(f.client()->size(), QSize(px(10575), px(7230)));
        QCOMPARE(f.list("List1")->geometry(), pxRect(2760, 4080, 1815, 2580));
        QCOMPARE(f.button("Command1")->parentWidget(), f.frame("Frame1"));
        QCOMPARE(f.option("opt9")->parentWidget(), f.frame("Frame3"));
        QCOMPARE(f.option("Option2")->parentWidget(), f.frame("Frame2"));
        QVERIFY(f.option("opt9")->isChecked() && f.option("Option2")->isChecked());
        QVERIFY(!f.option("Option9")->isChecked());
        for (const char *off : {"Option1", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8"})
            QVERIFY2(!f.option(off)->isEnabled(), off);
        QVERIFY(f.button("Command3")->isHidden());
        // Command3 is both hidden and the default button; the test requires both at once.
        QCOMPARE(f.defaultButton(), f.button("Command3"));
        QCOMPARE(f.label("lblVersion")->caption(), QString("Version 1.4.0"));
        // The two lists as the user reads them, in order.
        const auto items = [&](const char *name) {
            QStringList shown;
            for (int i = 0; i < f.list(name)->listCount(); ++i)
                shown << f.list(name)->item(i)->text();
            return shown;
        };
        QCOMPARE(items("List1"), (QStringList{"Lady Quorvix", "Icon Quorvix", "Bare Quorvix", "Attitude Quorvix",
                                              "Aristocratic Quorvix", "B&W Quorvix", "Pink Quorvix", "Medium Quorvix",
                                              "Dark Quorvix", "Darkest Quorvix"}));
        QCOMPARE(items("List2"),
                 (QStringList{"Non-Verbal--Bone Alone", "Latin", "New World", "Irish & Scot", "Litterati"}));
        // Starting from the window itself gives the first Tab stop, which must be List1; the line
        // after it requires List2 next.
        QCOMPARE(nextTabStop(&f), static_cast<QWidget *>(f.list("List1")));
        QCOMPARE(nextTabStop(f.list("List1")), static_cast<QWidget *>(f.list("List2")));
        auto *tray = f.findChild<cSysTray *>("cSysTray2");
        QVERIFY(tray && tray->parentWidget() == f.frame("Frame1"));
        QVERIFY(tray->InTray());
        QVERIFY(f.timer("Timer1")->enabled()); // started when the splash went
        for (const char *t : {"Timer2", "Timer3", "Timer4", "Timer5"})
            QVERIFY2(!f.timer(t)->enabled(), t);
    }

    // Compares the bar's titles in order. Disabled actions are compared by name after sorting, so
    // creation order does not matter. Separators and unnamed actions are left out of that set.
    void menus()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        QStringList bar;
        for (QAction *a : f.menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&View", "&Upgrade", "&Help"}));
        QStringList disabled;
        for (QAction *a : f.findChildren<QAction *>())
            if (!a->isSeparator() && !a->isEnabled() && !a->objectName().isEmpty())
                disabled << a->objectName();
        disabled.sort();
        QCOMPARE(disabled, (QStringList{"mnuItemCut", "mnuItemDelete", "mnuItemNew", "mnuItemOpen", "mnuItemPaste",
                                        "mnuItemPrintpreview", "mnuItemSave", "mnuItemSaveas", "mnuItemSelectall",
                                        "mnuPopQuit", "mnuUpgradeSoftware"}));
        QCOMPARE(f.menuItem("mnuViewNeeds")->text(), QString("Reasons You Need a  Rubber Quorvix\u00AE"));
        QCOMPARE(f.menuItem("mnuHelpmeItem")->text(), QString("&Help "));
        QStringList popup;
        for (QAction *a : f.menu("mPopupSys")->actions())
            popup << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(popup, (QStringList{"&Restore Virtual Quorvix Console or Quit", "-", "&God's Own Bone\u00A9",
                                     "&Ladies Bone", "&Mixed Message ", "&Unequivocal Unsubscribe\u00A9",
                                     "&No More Mr. Nice Guy Complimentary Close", "-", "&Quit"}));
        // The system popup is a menu of its own and must not appear as an entry on the menu bar.
        QVERIFY(!f.menuBar()->actions().contains(f.menu("mPopupSys")->menuAction()));
    }

    void demonstration()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        Journal::clear();
        // The first step starts 1000 ms after loading. Every later stamp adds sound lengths and
        // the fixed pauses below. For example, picture 110 lands at now + 1000 + the style cue's
        // length + the France cue's length.
        Expect e{d.clock.now() + 1000, {}};
        e.cue(kStyleCue);
        e.cue("81 France.wav");
        e.picture(110);
        // The pause after a step's picture before the next style cue: 3500 ms here, 1500 ms after
        // the later steps.
        e.t += 3500;
        e.cue(kStyleCue);
        e.picture(120);
        e.t += 1500;
        e.cue(kStyleCue);
        e.picture(137);
        e.cue("41 bugle in his ass.wav");
        e.picture(136);
        e.t += 1500;
        e.cue(kStyleCue);
        e.picture(146);
        e.cue("103 Worried No.wav");
        e.picture(144);
        e.t += 1500;
        e.cue(kStyleCue);
        e.picture(129);
        e.cue("91 Gasp.wav");
        e.picture(128);
        e.cue("0002 Yes Yes Yes Quickie.wav");

        // Sixty virtual seconds cover the whole chain. Only cue, sound and picture lines are then
        // compared, each with its timestamp.
        d.clock.runFor(60000);
        QCOMPARE(d.lines({"cue", "sound", "picture"}), e.lines);
        QVERIFY(!f.list("List1")->isEnabled());
        QVERIFY(!f.list("List2")->isEnabled());
        // The end state: both lists disabled, List1 left on "B&W", and the last picture shown
        // (128), matching the last picture line expected above.
        QCOMPARE(f.list("List1")->currentItem()->text(), QString("B&W Quorvix"));
        QCOMPARE(f.list("List2")->currentItem()->text(), QString("Non-Verbal--Bone Alone"));
        QCOMPARE(f.picture("picQuorvix")->picture().name, QString("128"));
        // An idle clock means nothing is left to fire after the demonstration. Without this check,
        // a leftover timer could go unnoticed.
        QVERIFY(d.clock.idle()); // every timer has stopped
    }

    // A user's choice plays and loads at once; the next step replaces it.
    void userChoiceOverwrittenByNextStep()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        // Uses the same arithmetic as the demonstration. step2 is when the second style cue
        // begins, and step3 is that cue's end plus the 1500 ms pause.
        const qint64 step1 = d.clock.now() + 1000;
        const qint64 step2 = step1 + lengthOf(kStyleCue) + lengthOf("81 France.wav") + 3500;
        const qint64 step3 = step2 + lengthOf(kStyleCue) + 1500;
        // The user acts 500 ms into the second step, so the choice falls between two demonstration
        // steps.
        const qint64 user = step2 + 500;
        d.clock.runFor(user - d.clock.now());
        Journal::clear();
        f.list("List2")->setCurrentRow(2); // as a click does
        // The choice is handled at once: its cue is stamped at the moment of the click, and
        // picture 118 follows when that sound ends.
        QCOMPARE(d.lines({"cue", "picture"}),
                 (QStringList{QStringLiteral("%1 cue 00011 ScuseMe.wav").arg(user),
                              QStringLiteral("%1 picture 118").arg(user + lengthOf("00011 ScuseMe.wav"))}));
        Journal::clear();
        d.clock.runFor(step3 - d.clock.now());
        // Running on to step3 journals pictures 135 and 136, and List2 ends on row 3. The
        // demonstration's next step therefore overrides the user's row 2.
        QCOMPARE(d.events({"picture"}), (QStringList{"picture 135", "picture 136"}));
        QCOMPARE(f.list("List2")->listIndex(), 3);
    }

    // The Quit button plays THEEND before ending; the Exit and Close menu entries end at once with
    // no cue.
    void quitCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Quit") << "cmdQuit" << QStringList{"cue 00010 THEEND.wav", "end"};
        QTest::newRow("Exit") << "mnuItemExit" << QStringList{"end"};
        QTest::newRow("Close") << "mnuItemClose" << QStringList{"end"};
    }
    void quitCommands()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, expected);
        test::VirtualDesktop d;
        Form1 &f = console();
        f.Show();
        Journal::clear();
        const qint64 start = d.clock.now();
        // cmdQuit is not a menu item, so menuItem gives null here and the button of that name is
        // clicked instead.
        if (QAction *a = f.menuItem(qPrintable(command)))
            a->trigger();
        else
            f.button(qPrintable(command))->click();
        QCOMPARE(d.events({"cue", "sound", "unload", "end"}), expected);
        // Ending must also take the icon out of the tray.
        QVERIFY(!f.sysTray()->InTray());
        QVERIFY(Host::ended());
        // The sound plays to its end before the program ends.
        const QString last = d.lines({"end"}).value(0);
        // The end is stamped at start plus THEEND's length when the cue is expected, and at start
        // itself otherwise. For example, a 2000 ms sound gives "start+2000 end".
        QCOMPARE(last, QStringLiteral("%1 end").arg(start + (expected.size() > 1 ? lengthOf("00010 THEEND.wav") : 0)));
        d.clock.runFor(60000);
        // After another minute at most the quit cue has been journalled, so no demonstration step
        // ran after the end.
        QVERIFY(d.events({"cue"}).size() <= 1); // the demonstration died with it
    }

    void helpMessage()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        Journal::clear();
        // Help shows a message box (journalled as title | text) and plays no cue.
        f.menuItem("mnuHelpmeItem")->trigger();
        QCOMPARE(
            d.events({"msgbox"}),
            QStringList{"msgbox No Cause for Panic. . .Yet | No cause for panic. . .yet. Everything you need to know "
                        "you will find on a special page for registered version owners at the Quorvix website. It is "
                        "accessible directly from here by selecting the next item on the Help menu.  For everything "
                        "else, Here's advice from Pelloway, M.D., E.E., Ph.D: 'Leave no button unpushed and that "
                        "includes the ON and OFF buttons'"});
        QCOMPARE(d.events({"cue"}), QStringList{});
    }

    // One click on Label6 and two on Option9 must journal the same cue three times and nothing
    // else. d.events() without a filter returns every event, so any extra action would show.
    void soundOnlyClicks()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        f.Show();
        Journal::clear();
        QTest::mouseClick(f.label("Label6"), Qt::LeftButton);
        QTest::mouseClick(f.option("Option9"), Qt::LeftButton);
        QVERIFY(f.option("Option9")->isChecked());
        QTest::mouseClick(f.option("Option9"), Qt::LeftButton);
        QCOMPARE(d.events(), (QStringList(3, "cue 00015 brains & gonads.wav")));
    }

    void trayOnlyThenRestore()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        f.Show();
        Journal::clear();
        // Command1 hides the console with a cue. Restoring from the tray popup shows it again in
        // the normal state, with no end and the form still loaded.
        f.button("Command1")->click();
        QVERIFY(!f.isVisible());
        f.menuItem("mPopRestore")->trigger();
        QVERIFY(f.isVisible());
        QCOMPARE(d.events({"cue", "hide", "state", "show", "end"}),
                 (QStringList{"cue 0001 fart-ahhh.wav", "hide Form1", "state Form1 normal", "show Form1"}));
        QVERIFY(Host::isLoaded<Form1>());
    }

    // A user who opens a menu and clicks a greyed entry chooses nothing.
    void disabledEntriesCannotBeChosen()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        f.Show();
        Journal::clear();
        for (const char *name :
             {"mnuItemNew", "mnuItemOpen", "mnuItemSave", "mnuItemSaveas", "mnuItemPrintpreview", "mnuItemCut",
              "mnuItemPaste", "mnuItemDelete", "mnuItemSelectall", "mnuUpgradeSoftware", "mnuPopQuit"}) {
            QAction *entry = f.menuItem(name);
            // The entry's parent must be a QMenu so it can be popped up on its own; QVERIFY2 names
            // the entry that fails.
            auto *menu = qobject_cast<QMenu *>(entry->parent());
            QVERIFY2(menu, name);
            QSignalSpy chosen(entry, &QAction::triggered);
            menu->popup(f.mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            // Clicks the centre of the entry as drawn in the open menu, the way a user would.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            QVERIFY2(chosen.isEmpty(), name);
            // Hiding the menu before the next entry keeps a single popup open at a time.
            menu->hide();
        }
        // Across all eleven entries nothing is journalled and the program does not end.
        QCOMPARE(d.events(), QStringList{});
        QVERIFY(!Host::ended());
    }

    // Once chosen, an entry stays chosen: the user cannot take the choice
    // back to no selection.
    void choiceCannotBeTakenBack_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Ctrl+click") << true;
        QTest::newRow("Ctrl+Space") << false;
    }
    void choiceCannotBeTakenBack()
    {
        QFETCH(bool, byMouse);
        test::VirtualDesktop d;
        Form1 &f = console();
        // With Timer1 off the demonstration never starts, so only the user's clicks can change the
        // selection.
        f.timer("Timer1")->setEnabled(false);
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Lets the list lay out its items so that visualItemRect gives the on-screen position of
        // row 2.
        QCoreApplication::processEvents();
        ListBox *l = f.list("List1");
        const QPoint entry = l->visualItemRect(l->item(2)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, entry);
        QCOMPARE(l->listIndex(), 2);
        Journal::clear();
        if (byMouse) {
            QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, entry);
        } else {
            // The keyboard case relies on the earlier click having given List1 the focus.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
        }
        // After Ctrl-click or Ctrl+Space, row 2 must still be current and selected, and no cue or
        // picture may follow.
        QCOMPARE(l->listIndex(), 2);
        QVERIFY(l->item(2)->isSelected());
        QCOMPARE(d.events({"cue", "picture"}), QStringList{});
    }

    // Label4 lies over Frame1 and is drawn above it; where List1 covers it,
    // the list is drawn above the label.
    void labelOverTheFrameIsSeen()
    {
        test::VirtualDesktop d;
        Form1 &f = console();
        // Whether a frame paints its ground depends on the style; painted,
        // it must still not cover what lies over it.
        f.frame("Frame1")->setAutoFillBackground(true);
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        Label *label = f.label("Label4");
        QVERIFY(label->geometry().intersects(f.frame("Frame1")->geometry()));
        // The part of the label right of List1, which nothing else covers.
        const int clear = f.list("List1")->geometry().right() + 1 - label->x();
        // Spans from clear to the label's right edge, full height, in the label's own coordinates.
        // For example, a List1 right() of 299 and label x 250 give clear = 50.
        const QRect part(clear, 0, label->width() - clear, label->height());
        const QImage screen =
            f.screen()->grabWindow(f.winId()).toImage().copy(QRect(label->mapTo(&f, part.topLeft()), part.size()));
        // The text as the label draws it; the ground beneath is the frame's.
        const QImage drawn = label->grab(part).toImage();
        // Edges blend into a slightly different ground: compare the amount.
        const int seen = darkPixels(screen);
        const int text = darkPixels(drawn);
        // Requires real text in the part. Otherwise zero dark pixels on both sides would pass the
        // comparison.
        QVERIFY(text > 20);
        // Allows a 10% difference. For example, text = 200 accepts seen from 180 to 220.
        QVERIFY2(qAbs(seen - text) <= text / 10, qPrintable(QStringLiteral("%1 of %2").arg(seen).arg(text)));
    }
};

QTEST_MAIN(TestForm1)
#include "tst_Form1.moc"
