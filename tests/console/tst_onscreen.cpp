// What the user sees while a cue plays: whatever a handler changed before the
// cue is on the screen for its whole length, not only in the widgets. The
// screen is read from the window system (the windows' backing stores) at the
// moment the cue blocks the thread.
#include "Catalogue.h"
#include "Form1.h"
#include "Picture.h"
#include "VirtualDesktop.h"
#include "frmTip.h"

#include <QScreen>
#include <QtTest>

using namespace quorvix;

namespace {

// A part of a widget as the screen shows it.
QImage onScreen(QWidget *w, const QRect &r)
{
    QWidget *top = w->window();
    const QImage shot = top->screen()->grabWindow(top->winId()).toImage();
    return shot.copy(QRect(w->mapTo(top, r.topLeft()), r.size())).convertToFormat(QImage::Format_RGB32);
}

// The widget as it would draw itself now.
QImage fresh(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Shown as the program shows it, and painted once.
void showWindow(Form &f)
{
    f.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
}

// The catalogue id of the picture on screen in the stamp box, -1 for none.
int stampOnScreen(Form1 &f)
{
    PictureBox *box = f.picture("picQuorvix");
    const QImage shown = onScreen(box, box->contentsRect());
    for (const auto &row : catalogue::pictureTable)
        for (int id : row)
            if (Resources::bitmap(id).image.convertToFormat(QImage::Format_RGB32) == shown)
                return id;
    return -1;
}

QString lastCue()
{
    const QList<JournalEntry> &e = Journal::entries();
    for (auto it = e.crbegin(); it != e.crend(); ++it)
        if (it->kind == QLatin1String("cue"))
            return it->detail;
    return {};
}

} // namespace

class TestOnScreen : public QObject {
    Q_OBJECT
private slots:
    // Every step of the demonstration shows its intermediate picture while
    // the next cue plays.
    void demonstrationPictures()
    {
        test::VirtualDesktop d;
        Form1 &f = Host::form<Form1>();
        showWindow(f);
        QStringList seen;
        d.clock.onBlock = [&](qint64) { seen << QStringLiteral("%1: %2").arg(lastCue()).arg(stampOnScreen(f)); };
        d.clock.runFor(60000);
        d.clock.onBlock = nullptr;
        // -1: the application icon, before the first catalogue picture.
        QCOMPARE(seen, (QStringList{
                           "94 Auto Advance.wav: -1",
                           "81 France.wav: -1",
                           "94 Auto Advance.wav: 110",
                           "94 Auto Advance.wav: 120",
                           "41 bugle in his ass.wav: 137",
                           "94 Auto Advance.wav: 136",
                           "103 Worried No.wav: 146",
                           "94 Auto Advance.wav: 144",
                           "91 Gasp.wav: 129",
                           "0002 Yes Yes Yes Quickie.wav: 128",
                       }));
    }

    // The lists are greyed out before the last cue of the demonstration.
    void listsGreyedBeforeTheLastCue()
    {
        test::VirtualDesktop d;
        Form1 &f = Host::form<Form1>();
        showWindow(f);
        bool checked = false;
        d.clock.onBlock = [&](qint64) {
            if (lastCue() != QLatin1String("0002 Yes Yes Yes Quickie.wav"))
                return;
            checked = true;
            for (const char *name : {"List1", "List2"}) {
                ListBox *l = f.list(name);
                QCOMPARE(onScreen(l, l->rect()), fresh(l));
            }
        };
        d.clock.runFor(60000);
        d.clock.onBlock = nullptr;
        QVERIFY(checked);
    }

    // Next Tip: the new tip is on show while the anvil plays.
    void nextTipShownDuringItsCue()
    {
        test::VirtualDesktop d;
        QVERIFY(Host::start<frmTip>());
        frmTip &tip = *Host::ifLoaded<frmTip>();
        showWindow(tip);
        Label *text = tip.label("lblTipText");
        const QImage before = onScreen(text, text->rect());
        QImage during;
        d.clock.onBlock = [&](qint64) { during = onScreen(text, text->rect()); };
        QTest::mouseClick(tip.button("cmdNextTip"), Qt::LeftButton);
        d.clock.onBlock = nullptr;
        QCOMPARE(lastCue(), QString("0001 ANVIL.wav"));
        QVERIFY(during != before);
        QCOMPARE(during, fresh(text));
    }

    // A click on a list entry: its highlight is on screen while its cue plays.
    void listHighlightShownDuringItsCue()
    {
        test::VirtualDesktop d;
        Form1 &f = Host::form<Form1>();
        f.timer("Timer1")->setEnabled(false);
        showWindow(f);
        ListBox *list = f.list("List2");
        const QImage before = onScreen(list, list->rect());
        QImage during;
        d.clock.onBlock = [&](qint64) { during = onScreen(list, list->rect()); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        d.clock.onBlock = nullptr;
        QCOMPARE(lastCue(), QString("00011 ScuseMe.wav"));
        QVERIFY(during != before);
        QCOMPARE(during, fresh(list));
    }
};

QTEST_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
