#include "MDIForm1.h"

#include "BrowserWindow.h"
#include "Picture.h"
#include "SiteAddress.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <exception>

namespace quorvix::site {

MDIForm1::MDIForm1()
    // clang-format off
    : Form({.name = "MDIForm1", .left = 2505, .top = 750, .width = 4680, .height = 3195, .customPointer = true})
// clang-format on
{
    m_caption = QStringLiteral("to ") + hostName();
    setWindowTitle(m_caption);
    try {
        setWindowIcon(Resources::appWindowIcon());
    } catch (const std::exception &) {
    }
    m_workspace = new QMdiArea(client());
    m_workspace->setObjectName(QStringLiteral("workspace"));
    m_workspace->setBackground(vbColor(kSysAppWorkspace));
    m_workspace->setGeometry(client()->rect());
    connect(m_workspace, &QMdiArea::subWindowActivated, this, [this] { updateCaption(); });
    // Loaded maximized but not shown: a browser window or Show shows it.
    setWindowState(Qt::WindowMaximized);
}

MDIForm1::~MDIForm1()
{
    // Browser windows are deleted by the host, not as children of this one.
    for (QMdiSubWindow *sub : m_workspace->subWindowList()) {
        if (QWidget *w = sub->widget()) {
            sub->setWidget(nullptr);
            w->setParent(nullptr);
        }
    }
}

void MDIForm1::Form_Load() { browserWindow<frmBrowser>().Show(); }

QMdiSubWindow *MDIForm1::adopt(Form *child)
{
    auto *sub = new QMdiSubWindow;
    sub->setObjectName(child->formName() + QStringLiteral("_child"));
    const QSize inner = child->size();
    sub->setWidget(child);
    m_workspace->addSubWindow(sub);
    sub->resize(inner + (sub->size() - sub->contentsRect().size()));
    sub->hide();
    connect(sub, &QWidget::windowTitleChanged, this, [this] { updateCaption(); });
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this] { updateCaption(); });
    return sub;
}

// Like a classic workspace frame: while the front child window fills the
// workspace, its title joins the container's, so the window list and the
// task bar name the page being shown.
void MDIForm1::updateCaption()
{
    QMdiSubWindow *front = m_workspace->activeSubWindow();
    QString title = m_caption;
    if (front && front->isMaximized() && front->isVisibleTo(m_workspace) && !front->windowTitle().isEmpty())
        title += QStringLiteral(" - [") + front->windowTitle() + QLatin1Char(']');
    if (windowTitle() != title)
        setWindowTitle(title);
}

QStringList MDIForm1::visibleWindows() const
{
    QStringList names;
    const auto subs = m_workspace->subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        auto *f = qobject_cast<Form *>((*it)->widget());
        if (f && f->loaded() && (*it)->isVisibleTo(m_workspace) && f->isVisibleTo(*it))
            names << f->formName();
    }
    return names;
}

void MDIForm1::Form_Unload()
{
    if (auto *w = Host::ifLoaded<frmBrowser>())
        w->Unload();
    if (auto *w = Host::ifLoaded<frmBrowser1>())
        w->Unload();
    if (auto *w = Host::ifLoaded<frmBrowserReadme>())
        w->Unload();
}

// The web view draws through the GPU path, and its arrival makes Qt replace
// the container's native window with one of a compatible surface type. The
// replacement starts in the normal state, mapped at the restored size, and a
// window manager then has nothing telling it to maximize the container: hand
// the new window the state the container holds before it is mapped.
bool MDIForm1::event(QEvent *e)
{
    if (e->type() == QEvent::WinIdChange) {
        QWindow *w = windowHandle();
        const Qt::WindowStates wanted = windowState() & ~Qt::WindowActive;
        if (w && w->windowStates() != wanted)
            w->setWindowStates(wanted);
    }
    return Form::event(e);
}

void MDIForm1::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    if (m_workspace)
        m_workspace->setGeometry(client()->rect());
}

} // namespace quorvix::site
