#include "Accessible.h"

#include "Controls.h"
#include "Form.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace quorvix::accessible {

namespace {

// "&File" reads "File"; "&&" is a plain "&".
QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (++i >= text.size())
                break;
        }
        out += text.at(i);
    }
    return out;
}

// The child painted on top at a point: children come in stacking order, the
// last one drawn over the others.
QAccessibleInterface *topmostChildAt(const QAccessibleInterface *parent, int x, int y)
{
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        QAccessibleInterface *child = parent->child(i);
        if (child && child->isValid() && !child->state().invisible && child->rect().contains(x, y))
            return child;
    }
    return nullptr;
}

// A window: a frame, or a dialog while it is modal.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return widget()->windowModality() == Qt::NonModal ? QAccessible::Window : QAccessible::Dialog;
    }
    QAccessibleInterface *childAt(int x, int y) const override { return topmostChildAt(this, x, y); }
};

// A client area or a frame: what lies over another child is found first.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto *frame = qobject_cast<QGroupBox *>(widget()))
                return withoutMnemonic(frame->title());
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface *childAt(int x, int y) const override { return topmostChildAt(this, x, y); }
};

// A picture box is an image named by what it shows; one that holds controls
// is a panel.
class PictureAccessible : public ContainerAccessible {
public:
    explicit PictureAccessible(QWidget *w) : ContainerAccessible(w, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return childCount() > 0 ? QAccessible::Pane : QAccessible::Graphic; }
};

// A menu entry. Press triggers the entry once the call has returned: a
// handler that opens a modal window must not hold the screen reader's call.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QAction *action, QWidget *owner) : m_action(action), m_owner(owner) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    bool isValid() const override { return m_action && m_owner; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner)->window() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *sub = child(0);
        return sub && !sub->state().invisible && sub->rect().contains(x, y) ? sub : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return withoutMnemonic(m_action->text());
        case QAccessible::Help: return m_action->whatsThis();
        case QAccessible::Accelerator: return m_action->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QRect r;
        if (auto *menu = qobject_cast<QMenu *>(m_owner))
            r = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(m_owner))
            r = bar->actionGeometry(m_action);
        return r.isNull() ? r : QRect(m_owner->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        if (auto *menu = qobject_cast<QMenu *>(m_owner); menu && menu->activeAction() == m_action)
            s.focused = true;
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner); bar && bar->activeAction() == m_action)
            s.focused = true;
        if (m_action->isSeparator() || !m_action->isEnabled())
            s.disabled = true;
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }

    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!m_action->isEnabled())
            return;
        if (name == pressAction()) {
            // The owning menu closes as after a click, then the entry runs.
            if (auto *menu = qobject_cast<QMenu *>(m_owner); menu && menu->isVisible())
                menu->hide();
            QMetaObject::invokeMethod(m_action, &QAction::trigger, Qt::QueuedConnection);
        } else if (name == showMenuAction()) {
            if (auto *bar = qobject_cast<QMenuBar *>(m_owner))
                bar->setActiveAction(m_action);
            else if (auto *menu = qobject_cast<QMenu *>(m_owner))
                menu->setActiveAction(m_action);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override
    {
        const QKeySequence k = m_action->shortcut();
        return k.isEmpty() ? QStringList() : QStringList{k.toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QAction> m_action;
    QPointer<QWidget> m_owner;
};

QWidget *menuOwner(QAction *action)
{
    for (QObject *o : action->associatedObjects())
        if (qobject_cast<QMenu *>(o) || qobject_cast<QMenuBar *>(o))
            return static_cast<QWidget *>(o);
    return nullptr;
}

bool insideForm(const QWidget *w) { return w && qobject_cast<Form *>(w->window()); }

QAccessibleInterface *factory(const QString &, QObject *o)
{
    if (auto *f = qobject_cast<Form *>(o))
        return new FormAccessible(f);
    if (auto *c = qobject_cast<ClientArea *>(o))
        return new ContainerAccessible(c, QAccessible::Client);
    if (auto *frame = qobject_cast<Frame *>(o))
        return new ContainerAccessible(frame, QAccessible::Grouping);
    if (auto *p = qobject_cast<PictureBox *>(o))
        return new PictureAccessible(p);
    if (auto *a = qobject_cast<QAction *>(o)) {
        // Only entries of our windows' menus; a menu's menu stays Qt's.
        QWidget *owner = menuOwner(a);
        auto *menu = qobject_cast<QMenu *>(owner);
        if (owner && (insideForm(owner) || (menu && insideForm(menu->parentWidget()))))
            return new MenuItemAccessible(a, owner);
    }
    return nullptr;
}

} // namespace

void install()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void nameByLabel(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(withoutMnemonic(label->text()));
}

void announceName(QWidget *w, const QString &name)
{
    if (w->accessibleName() != name) {
        w->setAccessibleName(name); // tells by itself
        return;
    }
    QAccessibleEvent changed(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace quorvix::accessible
