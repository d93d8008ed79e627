// The browser windows on the virtual clock with a stand-in for the engine:
// what the site operations load, show and request, the busy caption, the
// resize rule and the address box.
#include "FakePane.h"
#include "VirtualDesktop.h"

#include "Sound.h"
#include "browser/BrowserWindow.h"
#include "browser/MDIForm1.h"
#include "browser/Operations.h"
#include "browser/Steps.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace quorvix;
using namespace quorvix::site;

namespace {

const QString kSite = QStringLiteral("http://site.test:8080");
const QString kHome = kSite + "/default.htm";
const QString kFaq = kSite + "/FAQs_bone_flip_off_give_vulgar_hand_gesture_epithet.htm";
const QString kReadme = kSite + "/READMEREG.htm";

// Another window of the program, so that closing the browser does not end it.
class Keeper : public Form {
public:
    Keeper() : Form({.name = "Keeper"}) {}
};

// The operations' steps, run here as the browser process runs them.
void OpenHomePage() { runSteps(steps::openHomePage()); }
void OpenFaqPage() { runSteps(steps::openFaqPage()); }
void OpenReadmePage() { runSteps(steps::openReadmePage()); }
void ShowContainer() { runSteps(steps::showContainer()); }

void run(const QString &op)
{
    if (op == "home")
        OpenHomePage();
    else if (op == "faq")
        OpenFaqPage();
    else if (op == "readme")
        OpenReadmePage();
    else
        ShowContainer();
}

QStringList visible() { return Host::form<MDIForm1>().visibleWindows(); }

// The user clicks into the address box of the window in front.
bool focusAddressBox(BrowserWindow &w)
{
    auto &container = Host::form<MDIForm1>();
    container.activateWindow();
    if (!QTest::qWaitForWindowActive(&container))
        return false;
    QTest::mouseClick(w.cboAddress()->lineEdit(), Qt::LeftButton);
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == w.cboAddress() || w.cboAddress()->isAncestorOf(focus));
}

QStringList urls(const QStringList &pages)
{
    QStringList out;
    for (const QString &p : pages)
        out << "url " + p;
    return out;
}

} // namespace

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("QUORVIX_SITE", kSite.toUtf8());
        useFakePanes();
    }

    void operationsFromNothing_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("visibleFrontFirst");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("home") << "home" << QStringList{"MDIForm1", "frmBrowser", "frmBrowser1"}
                              << QStringList{"frmBrowser"} << QStringList{kHome, kFaq};
        QTest::newRow("faq") << "faq" << QStringList{"MDIForm1", "frmBrowser", "frmBrowser1"}
                             << QStringList{"frmBrowser1"} << QStringList{kHome, kFaq};
        QTest::newRow("readme") << "readme" << QStringList{"MDIForm1", "frmBrowser", "frmBrowserReadme"}
                                << QStringList{"frmBrowserReadme", "frmBrowser"} << QStringList{kHome, kReadme};
        QTest::newRow("container") << "container" << QStringList{"MDIForm1", "frmBrowser"} << QStringList{"frmBrowser"}
                                   << QStringList{kHome};
    }
    void operationsFromNothing()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, visibleFrontFirst);
        QFETCH(QStringList, pages);
        test::VirtualDesktop d;
        run(op);
        loaded.sort();
        QCOMPARE(Host::loadedNames(), loaded);
        QVERIFY(Host::form<MDIForm1>().isVisible());
        QCOMPARE(visible(), visibleFrontFirst);
        // The front window fills the workspace.
        QMdiSubWindow *front = Host::form<MDIForm1>().workspace()->activeSubWindow();
        QVERIFY(front);
        QCOMPARE(front->widget()->objectName(), visibleFrontFirst.first());
        QVERIFY(front->isMaximized());
        QCOMPARE(d.events({"url"}), urls(pages));
        // Each window loads once and starts its own page once.
        for (const QString &name : loaded)
            QCOMPARE(d.events({"load"}).count("load " + name), 1);
        QVERIFY(d.events({"msgbox"}).isEmpty());
    }

    // The container loads first and runs its load handler to its end; a
    // browser window loads inside the container only.
    void loadOrderOfTheFaqPage()
    {
        test::VirtualDesktop d;
        OpenFaqPage();
        const QStringList expected{
            "load MDIForm1",    "load frmBrowser",  "show frmBrowser", "show MDIForm1",    "url " + kHome,
            "show frmBrowser", // the container's load handler
            "load frmBrowser1", "show frmBrowser1", "url " + kFaq,     "show frmBrowser1", "hide frmBrowser",
            "show MDIForm1",
        };
        QCOMPARE(d.events({"load", "show", "hide", "url"}), expected);
        auto &w = Host::form<frmBrowser1>();
        QCOMPARE(w.childWindow()->mdiArea(), Host::form<MDIForm1>().workspace());
        QVERIFY(w.childWindow()->isMaximized());
    }

    // Loaded windows keep their pages; a closed container starts afresh.
    void laterOperations()
    {
        test::VirtualDesktop d;
        Host::form<Keeper>();
        OpenHomePage();
        paneOf(Host::form<frmBrowser1>())->finish("FAQ");
        Journal::clear();

        OpenFaqPage();
        QCOMPARE(visible(), QStringList{"frmBrowser1"});
        OpenHomePage();
        QCOMPARE(visible(), QStringList{"frmBrowser"});
        OpenReadmePage();
        QCOMPARE(visible(), (QStringList{"frmBrowserReadme", "frmBrowser"}));
        ShowContainer();
        QCOMPARE(visible(), (QStringList{"frmBrowserReadme", "frmBrowser"}));
        QCOMPARE(d.events({"url"}), urls({kReadme}));
        QCOMPARE(d.events({"load"}), QStringList{"load frmBrowserReadme"});

        // Closing the container unloads its windows, then itself.
        Journal::clear();
        Host::form<MDIForm1>().close();
        QCOMPARE(d.events({"unload"}), (QStringList{"unload frmBrowser", "unload frmBrowser1",
                                                    "unload frmBrowserReadme", "unload MDIForm1"}));
        d.clock.runFor(1);
        QCOMPARE(Host::loadedNames(), QStringList{"Keeper"});
        OpenFaqPage();
        QCOMPARE(d.events({"url"}), urls({kHome, kFaq}));

        // A browser window closed by the user: the container stays empty.
        Journal::clear();
        Host::form<frmBrowser>().close();
        Host::form<frmBrowser1>().close();
        d.clock.runFor(1);
        ShowContainer();
        QVERIFY(visible().isEmpty());
        QCOMPARE(d.events({"load", "url"}), QStringList{});
        QCOMPARE(Host::form<MDIForm1>().workspace()->subWindowList().size(), 0);
    }

    void busyCaption()
    {
        test::VirtualDesktop d;
        ShowContainer();
        auto &w = Host::form<frmBrowser>();
        FakePane *pane = paneOf(w);
        QCOMPARE(w.windowTitle(), "To Quorvix\u00AE at site.test:8080");
        QCOMPARE(Host::form<MDIForm1>().windowTitle().left(17), QString("to site.test:8080"));
        d.clock.runFor(4);
        QCOMPARE(w.windowTitle(), "To Quorvix\u00AE at site.test:8080");
        d.clock.runFor(1);
        QCOMPARE(w.windowTitle(), "Working...");
        d.clock.runFor(500);
        QCOMPARE(w.windowTitle(), "Working...");
        QVERIFY(w.timer("timTimer")->enabled());

        pane->title = "Home of the stamp"; // idle, before the engine says so
        pane->stop();
        pane->navigate(QUrl(kHome)); // busy again
        pane->finish("Home of the stamp");
        QCOMPARE(w.windowTitle(), "Home of the stamp");
        d.clock.runFor(5);
        QVERIFY(!w.timer("timTimer")->enabled());
        QCOMPARE(w.windowTitle(), "Home of the stamp");
        // The maximized front window's title joins the container's; a
        // restored one leaves the container's own.
        auto &container = Host::form<MDIForm1>();
        QCOMPARE(container.windowTitle(), "to site.test:8080 - [Home of the stamp]");
        container.workspace()->activeSubWindow()->showNormal();
        QCOMPARE(container.windowTitle(), "to site.test:8080");
        container.workspace()->activeSubWindow()->showMaximized();
        QCOMPARE(container.windowTitle(), "to site.test:8080 - [Home of the stamp]");

        // Stop while loading: the caption is the page's name at once and no
        // "Working..." follows.
        w.tbToolBar_ButtonClick("Refresh");
        d.clock.runFor(5);
        QCOMPARE(w.windowTitle(), "Working...");
        w.tbToolBar_ButtonClick("Stop");
        QCOMPARE(w.windowTitle(), "Home of the stamp");
        QVERIFY(!w.timer("timTimer")->enabled());
        d.clock.runFor(100);
        QCOMPARE(w.windowTitle(), "Home of the stamp");

        // Back with nowhere to go: the next tick shows the name again.
        w.setWindowTitle("something else");
        w.tbToolBar_ButtonClick("Back");
        d.clock.runFor(5);
        QCOMPARE(w.windowTitle(), "Home of the stamp");
        QVERIFY(!w.timer("timTimer")->enabled());
        QVERIFY(d.events({"msgbox"}).isEmpty());
    }

    void toolbar()
    {
        test::VirtualDesktop d;
        OpenReadmePage();
        auto &w = Host::form<frmBrowserReadme>();
        QStringList tips;
        for (QAction *a : w.tbToolBar()->actions()) {
            QCOMPARE(a->toolTip(), a->objectName());
            QVERIFY(!a->icon().isNull());
            tips << a->toolTip();
        }
        QCOMPARE(tips, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search"}));
        auto *button = qobject_cast<QToolButton *>(w.tbToolBar()->widgetForAction(w.tbToolBar()->actions().at(4)));
        QVERIFY(button);
        Journal::clear();
        QTest::mouseClick(button, Qt::LeftButton);
        // The browser's own home, not a page of the site.
        QCOMPARE(d.events({"url"}), QStringList{"url about:blank"});
        QVERIFY(w.timer("timTimer")->enabled());
        QVERIFY(!w.cboAddress()->isVisible());
        QCOMPARE(w.windowTitle(), "Read Me Help from Internet ");
    }

    // Browser and address box keep 50 twips either side and the browser 100
    // at the bottom; sizes that would be negative are not applied.
    void resizeRule_data()
    {
        QTest::addColumn<int>("width"); // inner, pixels
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("browserWidth");
        QTest::addColumn<int>("browserHeight");
        QTest::newRow("restored") << 436 << 342 << px(6540 - 100) << px(5130 - 1315);
        QTest::newRow("large") << 1000 << 700 << px(15000 - 100) << px(10500 - 1315);
        QTest::newRow("shallow") << 300 << 80 << px(4500 - 100) << -1;
        QTest::newRow("tiny") << 5 << 5 << -1 << -1;
    }
    void resizeRule()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, browserWidth);
        QFETCH(int, browserHeight);
        test::VirtualDesktop d;
        ShowContainer();
        auto &w = Host::form<frmBrowser>();
        w.resize(500, 400);
        const QSize before = w.brwWebBrowser()->size();
        const int cboBefore = w.cboAddress()->width();
        w.resize(width, height);
        QCOMPARE(w.client()->size(), QSize(width, height));
        const QRect b = w.brwWebBrowser()->geometry();
        QCOMPARE(b.topLeft(), QPoint(px(50), px(1215)));
        QCOMPARE(b.width(), browserWidth < 0 ? before.width() : browserWidth);
        QCOMPARE(b.height(), browserHeight < 0 ? before.height() : browserHeight);
        QCOMPARE(w.cboAddress()->width(), browserWidth < 0 ? cboBefore : browserWidth);
        QCOMPARE(w.cboAddress()->pos(), QPoint(px(50), px(330)));
        QCOMPARE(w.tbToolBar()->width(), width);
    }

    void addressBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url"); // empty: no navigation
        QTest::newRow("host and path") << "127.0.0.1:8000/FAQ.htm"
                                       << "http://127.0.0.1:8000/FAQ.htm";
        QTest::newRow("full address") << " https://example.org/a?b=1 "
                                      << "https://example.org/a?b=1";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("command") << "$(touch /tmp/quorvix-owned); rm -rf ~"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void addressBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, url);
        test::VirtualDesktop d;
        ShowContainer();
        auto &w = Host::form<frmBrowser>();
        QComboBox *box = w.cboAddress();
        QVERIFY(box->isVisible());
        QCOMPARE(box->currentText(), kHome);
        QCOMPARE(w.StartingAddress, kHome);
        paneOf(w)->finish("Home");
        d.clock.runFor(5);
        Journal::clear();

        QVERIFY(focusAddressBox(w));
        box->setEditText(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d.events({"url"}), url.isEmpty() ? QStringList{} : QStringList{"url " + url});
        if (!url.isEmpty())
            QCOMPARE(paneOf(w)->requests.last(), QUrl(url));
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemText(0), kHome);
        QVERIFY(w.timer("timTimer")->enabled());
        QVERIFY(d.events({"msgbox", "launch"}).isEmpty());
        QVERIFY(!QFile::exists("/tmp/quorvix-owned"));

        // Picking the one entry goes back to the start page.
        Journal::clear();
        box->setCurrentIndex(0);
        emit box->activated(0);
        QCOMPARE(d.events({"url"}), urls({kHome}));
        QCOMPARE(box->count(), 1);
    }

    // Without a working engine every other step of the load still runs, and
    // nothing is asked of the browser that is not there. Enter in the address
    // box ignores the failing navigation; picking the list's entry has no
    // error policy of its own, so the host reports the failure and ends the
    // program.
    void windowWithoutEngine()
    {
        setWebPaneFactory([](QWidget *) -> WebPane * { throw std::runtime_error("no engine here"); });
        const auto restore = qScopeGuard([] { useFakePanes(); });
        test::VirtualDesktop d;
        OpenHomePage();
        auto &w = Host::form<frmBrowser>();
        QCOMPARE(visible(), QStringList{"frmBrowser"});
        QVERIFY(!w.browser());
        QVERIFY(w.tbToolBar()->isVisible());
        QVERIFY(w.cboAddress()->isVisible());
        QCOMPARE(w.cboAddress()->currentText(), kHome);
        QCOMPARE(w.cboAddress()->count(), 1);
        QVERIFY(w.timer("timTimer")->enabled());
        QCOMPARE(d.events({"url"}), QStringList{});
        d.clock.runFor(5);
        QVERIFY(!w.timer("timTimer")->enabled());
        w.tbToolBar_ButtonClick("Back");
        w.tbToolBar_ButtonClick("Stop");
        QVERIFY(focusAddressBox(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d.events({"url", "msgbox", "end"}), QStringList{});
        QVERIFY(!Host::ended());

        emit w.cboAddress()->activated(0);
        QCOMPARE(d.events({"url", "msgbox", "end"}), (QStringList{"msgbox Virtual Quorvix | no browser", "end"}));
    }
};

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
