#include "BrowserWindow.h"

#include "App.h"
#include "Journal.h"
#include "Picture.h"
#include "SiteAddress.h"
#include "browser/engine/WebPane.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <exception>
#include <stdexcept>

namespace quorvix::site {

namespace {

const FontDef kPanelFont{"MS Sans Serif", 8.25};
constexpr int kToolBarHeight = 540;
constexpr int kPanelTop = 540, kPanelHeight = 675;
constexpr int kInnerWidth = 6540, kInnerHeight = 5130;
constexpr int kLabelTop = 60, kLabelHeight = 255;

FormDef formDef(const BrowserWindow::Design &d)
{
    return {.name = d.name,
            .left = d.left,
            .top = d.top,
            .width = kInnerWidth,
            .height = kInnerHeight,
            .customPointer = true};
}

// A step whose failure is skipped without a message.
template <class F> void attempt(const char *what, F &&step)
{
    try {
        step();
    } catch (const std::exception &e) {
        qCDebug(lcBrowser) << what << "skipped:" << e.what();
    }
}

// The six buttons, left to right: key (also the tool tip) and picture.
const char *const kButtons[] = {"Back", "Forward", "Stop", "Refresh", "Home", "Search"};

QIcon makeButtonIcon(const char *key)
{
    QImage img = Resources::picture(QStringLiteral("toolbar/%1.png").arg(QLatin1String(key))).image;
    // Light grey is the image list's transparent colour.
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xC0C0C0u)
                line[x] = 0;
    }
    return QIcon(QPixmap::fromImage(img));
}

// Made once and shared by every window: Qt caches an icon's drawn sizes
// under the icon's identity, so icons made afresh for each window would
// pile up in its pixmap cache.
QIcon buttonIcon(const char *key)
{
    static auto *icons = new QHash<QString, QIcon>; // pixmaps must not outlive the application
    const QString k = QString::fromLatin1(key);
    auto it = icons->constFind(k);
    if (it == icons->constEnd())
        it = icons->insert(k, makeButtonIcon(key));
    return *it;
}

// The browser's own home and search pages, which are not the site's.
QUrl browserPage(const char *key, const char *fallback)
{
    const QString text = browserSetting(QString::fromLatin1(key), QString::fromLatin1(fallback));
    const QUrl u = userAddress(text);
    return u.isEmpty() ? QUrl(QString::fromLatin1(fallback)) : u;
}

} // namespace

BrowserWindow::BrowserWindow(const Design &design)
    // clang-format off
    : Form(formDef(design),
           {
               {.name = "picAddress", .kind = Kind::PictureBox, .left = 0, .top = kPanelTop, .width = kInnerWidth,
                .height = kPanelHeight, .border = false},
               {.name = "lblAddress", .kind = Kind::Label, .caption = "&Address:", .left = 45, .top = kLabelTop,
                .width = 3075, .height = kLabelHeight, .container = "picAddress", .font = kPanelFont},
               {.name = "timTimer", .kind = Kind::Timer, .value = 0, .interval = 5},
           }),
      // clang-format on
      m_startAddress(pageAddress(QString::fromLatin1(design.startPath)))
{
    setWindowTitle(design.caption);
    attempt("icon", [this] { setWindowIcon(Resources::appWindowIcon()); });

    m_toolBar = new QToolBar(client());
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const char *key : kButtons) {
        QAction *a = m_toolBar->addAction(QString::fromLatin1(key));
        a->setObjectName(QString::fromLatin1(key));
        a->setToolTip(QString::fromLatin1(key));
        attempt("button picture", [a, key] { a->setIcon(buttonIcon(key)); });
        const QString k = a->objectName();
        connect(a, &QAction::triggered, this, [this, k] { Host::guard([this, &k] { tbToolBar_ButtonClick(k); }); });
    }

    QWidget *panel = picture("picAddress");
    m_address = new QComboBox(panel);
    m_address->setObjectName(QStringLiteral("cboAddress"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setCompleter(nullptr);
    m_address->setFont(vbFont(kPanelFont));
    m_address->setVisible(design.addressBox);
    // The box has the focus and hands keys on to its edit field itself, past
    // any filter there: its key presses are taken at the box.
    m_address->installEventFilter(this);
    m_address->lineEdit()->installEventFilter(this);
    connect(m_address, &QComboBox::activated, this, [this](int) { Host::guard([this] { cboAddress_Click(); }); });
    label("lblAddress")->setBuddy(m_address);

    try {
        m_pane = createWebPane(client());
        m_browserWidget = m_pane->widget();
        m_pane->onDownloadComplete = [this] { Host::guard([this] { brwWebBrowser_DownloadComplete(); }); };
    } catch (const std::exception &e) {
        // The window still opens with its toolbar and panel.
        qCWarning(lcBrowser) << e.what();
        m_pane = nullptr;
        m_browserWidget = new QWidget(client());
        m_browserWidget->setObjectName(QStringLiteral("brwWebBrowser"));
    }
    m_browserWidget->show();

    onTimer("timTimer", [this] { timTimer_Timer(); });

    // A child window of the container (which the caller has loaded).
    if (auto *container = Host::ifLoaded<MDIForm1>()) {
        m_child = container->adopt(this);
        m_child->move(px(design.left), px(design.top));
    }
    applyGeometry();
}

// The browser goes with the window's children, after this part of it.
BrowserWindow::~BrowserWindow()
{
    if (WebPane *b = browser())
        b->onDownloadComplete = nullptr;
}

WebPane *BrowserWindow::browser() const { return m_browserWidget ? m_pane : nullptr; }

void BrowserWindow::Show()
{
    Form::Show();
    if (!loaded() || Host::ended())
        return;
    // The workspace lays its child windows out only once it is on screen.
    if (auto *container = Host::ifLoaded<MDIForm1>(); container && !container->isVisible())
        container->Show();
    if (m_child) {
        // A child window added while the workspace was hidden is placed when
        // first shown, which would undo its maximized state.
        m_child->show();
        if (!m_shownOnce)
            m_child->showMaximized();
        m_child->raise();
        if (m_child->mdiArea())
            m_child->mdiArea()->setActiveSubWindow(m_child);
        // The focus decides which child window is active once the container
        // itself becomes active.
        if (m_browserWidget)
            m_browserWidget->setFocus();
    }
    m_shownOnce = true;
}

void BrowserWindow::Hide()
{
    Form::Hide();
    hideChild();
}

// The child window that comes to the front takes over the maximized state,
// so the front one always fills the workspace.
void BrowserWindow::hideChild()
{
    if (!m_child)
        return;
    const bool wasMaximized = m_child->isMaximized() && m_child->isVisible();
    m_child->hide();
    QMdiArea *area = m_child->mdiArea();
    if (!wasMaximized || !area)
        return;
    QMdiSubWindow *next = area->activeSubWindow();
    if (!next || next == m_child) {
        const auto subs = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            if (*it != m_child && (*it)->isVisible()) {
                next = *it;
                break;
            }
    }
    if (next && next != m_child) {
        next->showMaximized();
        area->setActiveSubWindow(next);
    }
}

void BrowserWindow::Form_Load()
{
    attempt("show", [this] { Show(); });
    attempt("toolbar", [this] { m_toolBar->update(); });
    attempt("resize", [this] { Form_Resize(); });
    attempt("start", [this] { StartingAddress = m_startAddress; });
    attempt("move", [this] {
        // Under the label: its top plus its height plus 15.
        m_cboTwips.moveTo(50, kLabelTop + kLabelHeight + 15);
        applyGeometry();
    });
    attempt("text", [this] { m_address->setEditText(StartingAddress); });
    attempt("list", [this] {
        const QString text = m_address->currentText();
        m_address->addItem(text);
        m_address->setEditText(text);
    });
    attempt("timer", [this] { timer("timTimer")->setEnabled(true); });
    attempt("navigate", [this] { Navigate(StartingAddress); });
}

void BrowserWindow::Form_Unload()
{
    if (m_child) {
        hideChild();
        m_child->deleteLater();
    }
}

void BrowserWindow::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    if (m_toolBar)
        Form_Resize();
}

// Keeps 50 twips of margin left and right and 100 at the bottom; a size
// that would come out negative is not applied.
void BrowserWindow::Form_Resize()
{
    const int w = twips(client()->width());
    const int h = twips(client()->height());
    if (w - 100 >= 0) {
        m_cboTwips.setWidth(w - 100);
        m_brwTwips.setWidth(w - 100);
    }
    if (h - (kPanelTop + kPanelHeight) - 100 >= 0)
        m_brwTwips.setHeight(h - (kPanelTop + kPanelHeight) - 100);
    applyGeometry();
}

void BrowserWindow::applyGeometry()
{
    const int w = client()->width();
    m_toolBar->setGeometry(0, 0, w, px(kToolBarHeight));
    picture("picAddress")->setGeometry(0, px(kPanelTop), w, px(kPanelHeight));
    m_address->setGeometry(pxRect(m_cboTwips.x(), m_cboTwips.y(), m_cboTwips.width(), m_cboTwips.height()));
    if (m_browserWidget)
        m_browserWidget->setGeometry(pxRect(m_brwTwips.x(), m_brwTwips.y(), m_brwTwips.width(), m_brwTwips.height()));
}

void BrowserWindow::timTimer_Timer()
{
    WebPane *b = browser();
    if (b && b->busy()) {
        setWindowTitle(QStringLiteral("Working..."));
        return;
    }
    timer("timTimer")->setEnabled(false);
    setWindowTitle(LocationName());
}

void BrowserWindow::brwWebBrowser_DownloadComplete()
{
    attempt("download complete", [this] { setWindowTitle(LocationName()); });
}

void BrowserWindow::tbToolBar_ButtonClick(const QString &key)
{
    attempt("timer", [this] { timer("timTimer")->setEnabled(true); });
    attempt("button", [this, &key] {
        WebPane *b = browser();
        if (!b)
            throw std::runtime_error("no browser");
        if (key == QLatin1String("Back"))
            b->goBack();
        else if (key == QLatin1String("Forward"))
            b->goForward();
        else if (key == QLatin1String("Refresh"))
            b->reload();
        else if (key == QLatin1String("Home"))
            NavigateTo(browserPage("Home Page", "about:blank"));
        else if (key == QLatin1String("Search"))
            NavigateTo(browserPage("Search Page", "https://duckduckgo.com/"));
        else if (key == QLatin1String("Stop")) {
            timer("timTimer")->setEnabled(false);
            b->stop();
            setWindowTitle(LocationName());
        }
    });
}

bool BrowserWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (m_address && (watched == m_address || watched == m_address->lineEdit()) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Host::guard([this] { cboAddress_KeyPress(13); });
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void BrowserWindow::cboAddress_KeyPress(int ascii)
{
    if (ascii == 13)
        attempt("enter", [this] { cboAddress_Click(); });
}

// Picking an entry or Enter: go to the box's text. The list stays as it is.
void BrowserWindow::cboAddress_Click()
{
    timer("timTimer")->setEnabled(true);
    Navigate(m_address->currentText());
}

// The text is only ever read as an address, never run.
void BrowserWindow::Navigate(const QString &address)
{
    const QUrl url = userAddress(address);
    if (url.isEmpty())
        throw std::runtime_error("not an address");
    NavigateTo(url);
}

// The journal's url line is a page actually asked of the browser.
void BrowserWindow::NavigateTo(const QUrl &url)
{
    WebPane *b = browser();
    if (!b)
        throw std::runtime_error("no browser");
    Journal::record(QStringLiteral("url"), url.toString());
    b->navigate(url);
}

QString BrowserWindow::LocationName() const
{
    WebPane *b = browser();
    return b ? b->locationName() : QString();
}

// ---------------------------------------------------------------- the three

frmBrowser::frmBrowser()
    : BrowserWindow(
        {"frmBrowser", QStringLiteral("To Quorvix\u00AE at ") + hostName(), "/default.htm", true, 1485, 945})
{}

frmBrowser1::frmBrowser1()
    : BrowserWindow(
        {"frmBrowser1", QString(), "/FAQs_bone_flip_off_give_vulgar_hand_gesture_epithet.htm", false, 1290, 1140})
{}

frmBrowserReadme::frmBrowserReadme()
    : BrowserWindow(
        {"frmBrowserReadme", QStringLiteral("Read Me Help from Internet "), "/READMEREG.htm", false, 3060, 3345})
{}

} // namespace quorvix::site
