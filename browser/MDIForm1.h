#pragma once

#include "Form.h"

class QMdiArea;
class QMdiSubWindow;

namespace quorvix::site {

// The browser container: a workspace in which the three browser windows
// live as child windows. Loading it shows frmBrowser; closing it unloads
// the browser windows, then itself.
class MDIForm1 : public Form {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    void Form_Load() override;

    QMdiArea *workspace() const { return m_workspace; }
    // Takes a browser window in as a hidden child window.
    QMdiSubWindow *adopt(Form *child);
    // The names of the child windows that can be seen, front first.
    QStringList visibleWindows() const;
    // The container's caption without a maximized child window's title.
    QString ownCaption() const { return m_caption; }

protected:
    void Form_Unload() override;
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;

private:
    void updateCaption();

    QMdiArea *m_workspace = nullptr;
    QString m_caption;
};

} // namespace quorvix::site
