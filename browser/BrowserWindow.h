#pragma once

#include "Form.h"
#include "MDIForm1.h"

#include <QMdiSubWindow>
#include <QPointer>

class QComboBox;
class QToolBar;

namespace quorvix::site {

class WebPane;

// The one design of the three browser windows: a toolbar, an address panel
// and the embedded browser, with a busy timer that shows "Working..." in
// the caption while a page loads and then the page's name. Each step of the
// load handler, the toolbar and the address box that fails is skipped
// without a message.
class BrowserWindow : public Form {
    Q_OBJECT
public:
    struct Design {
        const char *name;
        QString caption;
        const char *startPath;
        bool addressBox;
        int left, top; // restored, in the container's workspace
    };
    explicit BrowserWindow(const Design &design);
    ~BrowserWindow() override;

    // Showing a browser window shows its child window and the container;
    // hiding it hides its child window.
    void Show();
    void Hide();

    void Form_Load() override;

    // The address the load handler navigates to.
    QString StartingAddress;

    QToolBar *tbToolBar() const { return m_toolBar; }
    QComboBox *cboAddress() const { return m_address; }
    QWidget *brwWebBrowser() const { return m_browserWidget; }
    WebPane *browser() const;
    QMdiSubWindow *childWindow() const { return m_child; }

    void tbToolBar_ButtonClick(const QString &key);

protected:
    void Form_Unload() override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Form_Resize();
    void timTimer_Timer();
    void brwWebBrowser_DownloadComplete();
    void cboAddress_Click();
    void cboAddress_KeyPress(int ascii);
    void Navigate(const QString &address);
    void NavigateTo(const QUrl &url);
    QString LocationName() const;
    void applyGeometry();
    void hideChild();

    QString m_startAddress;
    bool m_shownOnce = false;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_address = nullptr;
    QPointer<QWidget> m_browserWidget;
    WebPane *m_pane = nullptr;
    QPointer<QMdiSubWindow> m_child;
    // The address box and the browser in twips; the rest is docked.
    QRect m_cboTwips{45, 300, 3795, 315};
    QRect m_brwTwips{50, 1215, 5393, 3734};
};

class frmBrowser : public BrowserWindow {
    Q_OBJECT
public:
    frmBrowser();
};

class frmBrowser1 : public BrowserWindow {
    Q_OBJECT
public:
    frmBrowser1();
};

class frmBrowserReadme : public BrowserWindow {
    Q_OBJECT
public:
    frmBrowserReadme();
};

// Any use of a browser window: a window that is not loaded is loaded inside
// the container, which is loaded first and runs its load handler to the end.
template <class T> T &browserWindow()
{
    if (!Host::isLoaded<T>() && !Host::isLoaded<MDIForm1>())
        Host::form<MDIForm1>();
    return Host::form<T>();
}

} // namespace quorvix::site
