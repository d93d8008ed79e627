/*
 * Gives Qt's accessibility layer its own interfaces for the host's windows and controls, and
 * leaves everything else to Qt. factory maps each object to an interface in a fixed order, and
 * returning nullptr lets Qt's built-in interfaces serve the object. Windows and containers find a
 * child at a point by stacking order, through topmostChildAt. Menu entries, option buttons, check
 * boxes and list entries post their click to the event loop through invokeMethod, so the screen
 * reader's call returns before any handler runs. The list registers one interface per row on first
 * request and deletes them all when it is destroyed. install registers the factory once, and
 * nameByLabel and announceName keep accessible names in step with captions.
 */
#include "Accessible.h"

#include "Controls.h"
#include "Form.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>

namespace quorvix::accessible {

namespace {

// "&File" reads "File"; "&&" is a plain "&".
QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // A lone '&' at the very end has nothing to keep, so "Menu&" gives "Menu".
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
    // Invisible or invalid children are skipped even when their rectangle covers the point, so a
    // hidden control never masks the one beneath it; nullptr when no child covers the point.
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
    // The role given to the base is only a starting value: role() below reads the modality again
    // on every query, so one form switches between Window and Dialog as it is shown.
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
        // An explicitly set accessible name always wins; only a container that is a QGroupBox
        // falls back to its title, and any other container uses Qt's text.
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

    // The role is decided at each query, so a picture box becomes a Pane as soon as a control is
    // placed in it and turns back to a Graphic when it is emptied.
    QAccessible::Role role() const override { return childCount() > 0 ? QAccessible::Pane : QAccessible::Graphic; }
};

// A menu entry. Press triggers the entry once the call has returned: a
// handler that opens a modal window must not hold the screen reader's call.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QAction *action, QWidget *owner) : m_action(action), m_owner(owner) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The action interface is the only extra interface offered; every other type yields
        // nullptr.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // Both fields are QPointers, so the entry turns invalid once the action or its menu is
    // destroyed.
    bool isValid() const override { return m_action && m_owner; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner)->window() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int index) const override
    {
        // An entry with a submenu has exactly one child, the submenu's own interface at index 0,
        // and other entries have none; childCount and indexOfChild keep to the same rule.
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
        // The hit test reaches the submenu only while it is shown and covers the point.
        return sub && !sub->state().invisible && sub->rect().contains(x, y) ? sub : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return withoutMnemonic(m_action->text());
        case QAccessible::Help: return m_action->whatsThis();
        // The shortcut is given as the platform's native text; an entry with no shortcut gives an
        // empty string.
        case QAccessible::Accelerator: return m_action->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    // Names cannot be set through the screen reader, so the call is ignored.
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QRect r;
        if (auto *menu = qobject_cast<QMenu *>(m_owner))
            r = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(m_owner))
            r = bar->actionGeometry(m_action);
        // actionGeometry is in the owner's coordinates, while screen readers expect screen
        // coordinates. A null rectangle, such as one from an owner that is neither a menu nor a
        // bar, is returned as it is.
        return r.isNull() ? r : QRect(m_owner->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Hiding either the owner or the action hides the entry.
        if (!m_owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        // Focus is the entry the menu or bar currently highlights.
        if (auto *menu = qobject_cast<QMenu *>(m_owner); menu && menu->activeAction() == m_action)
            s.focused = true;
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner); bar && bar->activeAction() == m_action)
            s.focused = true;
        // Separators count as disabled, like entries whose action is disabled.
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
        // Each entry offers a single action: ShowMenu for an entry with a submenu, and Press for
        // any other.
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        // A disabled entry ignores every action, including ShowMenu.
        if (!m_action->isEnabled())
            return;
        if (name == pressAction()) {
            // The owning menu closes as after a click, then the entry runs.
            if (auto *menu = qobject_cast<QMenu *>(m_owner); menu && menu->isVisible())
                menu->hide();
            // The trigger is posted with the action as its context, so if the action is destroyed
            // before the event loop gets to it, the call is dropped.
            QMetaObject::invokeMethod(m_action, &QAction::trigger, Qt::QueuedConnection);
        } else if (name == showMenuAction()) {
            // ShowMenu is not queued: it only makes the entry the bar's or menu's active action,
            // at once.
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

// Runs a click of the user once the screen reader's call has returned: a
// handler that plays a cue or opens a modal window must not hold the call.
template <class Click> void clickLater(QObject *target, Click click)
{
    // The callable is posted to target's event queue, so it runs on a later pass of the loop,
    // after the current accessibility call has returned, and it is dropped if target is destroyed
    // first.
    QMetaObject::invokeMethod(target, std::move(click), Qt::QueuedConnection);
}

// An option button or a check box whose Press (or Toggle) is a click, as
// with the mouse: it selects or flips the button and raises its click handler.
class ToggleButtonAccessible : public QAccessibleWidget {
public:
    ToggleButtonAccessible(QAbstractButton *b, QAccessible::Role role) : QAccessibleWidget(b, role) {}

    QString text(QAccessible::Text t) const override
    {
        // The caption minus its mnemonic names the button unless an accessible name was set
        // explicitly.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonic(button()->text());
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Every such button is reported as checkable, and its checked and pressed states are read
        // live from the button.
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        // Press and Toggle are offered only while the button is enabled, ahead of the base class's
        // actions.
        if (button()->isEnabled())
            names << pressAction() << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name != pressAction() && name != toggleAction())
            return QAccessibleWidget::doAction(name);
        if (!button()->isEnabled())
            return;
        // The QPointer lets the queued lambda see a null pointer if the button is destroyed before
        // it runs.
        QPointer<QAbstractButton> b = button();
        clickLater(b, [b] {
            if (b)
                b->click(); // does nothing once disabled
        });
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        // Press is bound to the caption's mnemonic key when there is one; every other case goes to
        // the base.
        const QString key = text(QAccessible::Accelerator);
        return name == pressAction() && !key.isEmpty() ? QStringList{key}
                                                       : QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    // The static_cast holds because the only constructor takes a QAbstractButton.
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// An entry of a list. Its action is a click on it, as with the mouse: the
// entry is chosen and the list's click handler runs, after the call.
class ListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The entry is identified by its row and not by an item pointer, so it always refers to
    // whatever item sits at that row now.
    ListItemAccessible(ListBox *list, int row) : m_list(list), m_row(row) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // Row 5 of a list that has shrunk to 3 entries is invalid, and so is any row once the list is
    // gone.
    bool isValid() const override { return m_list && m_row < m_list->count(); }
    // A list entry has no QObject of its own.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list)->window() : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const QListWidgetItem *it = item();
        if (!it)
            return {};
        switch (t) {
        case QAccessible::Name: return it->text();
        case QAccessible::Description: return it->toolTip();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const QListWidgetItem *it = item();
        if (!it)
            return {};
        // visualItemRect is in viewport coordinates, so it is mapped to the screen through the
        // viewport and not through the list.
        const QRect r = m_list->visualItemRect(it);
        return QRect(m_list->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QListWidgetItem *it = item();
        // A hidden list or a vanished entry reports only invisible, with no other flags.
        if (!it || !m_list->isVisible()) {
            s.invisible = true;
            return s;
        }
        // An entry scrolled outside the viewport stays visible but is flagged offscreen.
        if (!m_list->viewport()->rect().intersects(m_list->visualItemRect(it)))
            s.offscreen = true;
        s.selectable = true;
        s.selected = it->isSelected();
        s.focusable = true;
        // An entry is focused only while the list has keyboard focus and its current row is this
        // one.
        s.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
        if (!m_list->isEnabled())
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return m_list && m_list->isEnabled() ? QStringList{toggleAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (name != toggleAction() || !m_list || !m_list->isEnabled())
            return;
        // As a click on the entry: the choice is made, never taken back.
        QPointer<ListBox> list = m_list;
        // The row and the QPointer are captured by value, and the list, its enabled state and the
        // row are checked again when the lambda runs. In a ListBox, setCurrentRow selects the row,
        // which raises itemSelectionChanged and so ListBox::userChanged and onClick.
        clickLater(list, [list, row = m_row] {
            if (list && list->isEnabled() && row < list->count())
                list->setCurrentRow(row);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // QListWidget::item returns nullptr for a row out of range, which text, rect and state treat
    // as a vanished entry.
    QListWidgetItem *item() const { return m_list ? m_list->item(m_row) : nullptr; }

    QPointer<ListBox> m_list;
    int m_row;
};

// A list and its entries. The entries' interfaces are made once and kept
// while the list lives, so that a screen reader's references stay good.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListBox *list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListAccessible() override
    {
        // Every entry interface made by child() is registered with Qt, and it is deleted here
        // together with the list's interface.
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The count is read live from the list, not from the cache.
    int childCount() const override { return list()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        // A cached row returns the same registered interface each time, so an id a screen reader
        // holds keeps pointing at one object.
        if (const auto found = m_items.constFind(index); found != m_items.cend())
            return QAccessible::accessibleInterface(*found);
        auto *item = new ListItemAccessible(list(), index);
        // Interfaces are made lazily, on the first request for each row, and keyed by row.
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // This is a linear search over the cached entries; an interface that child() did not make
        // gives -1.
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Screen coordinates are mapped into the viewport, so a point over the scroll bars or the
        // frame finds no entry.
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(at))
            return nullptr;
        const QModelIndex index = list()->indexAt(at);
        // The empty space below the last entry gives an invalid index, and so nullptr.
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        // A current row reports focus only while the list itself has focus, the same rule the
        // entry's state uses.
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
    }

private:
    ListBox *list() const { return static_cast<ListBox *>(widget()); }

    // The hash is mutable because child() is const but fills it.
    mutable QHash<int, QAccessible::Id> m_items;
};

// Returns the first menu or menu bar that holds the action; an action held by neither gives
// nullptr, and factory then makes no interface for it.
QWidget *menuOwner(QAction *action)
{
    for (QObject *o : action->associatedObjects())
        if (qobject_cast<QMenu *>(o) || qobject_cast<QMenuBar *>(o))
            return static_cast<QWidget *>(o);
    return nullptr;
}

// A null widget is never inside a form.
bool insideForm(const QWidget *w) { return w && qobject_cast<Form *>(w->window()); }

// The class name Qt passes in is ignored and qobject_cast decides instead; the tests run in this
// order and the first match wins.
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
    if (auto *l = qobject_cast<ListBox *>(o))
        return new ListAccessible(l);
    // Option buttons get this interface only inside a Form, while CheckBox controls get it
    // wherever they are.
    if (auto *r = qobject_cast<QRadioButton *>(o); r && insideForm(r))
        return new ToggleButtonAccessible(r, QAccessible::RadioButton);
    if (auto *x = qobject_cast<CheckBox *>(o))
        return new ToggleButtonAccessible(x, QAccessible::CheckBox);
    if (auto *a = qobject_cast<QAction *>(o)) {
        // Only entries of our windows' menus; a menu's menu stays Qt's.
        QWidget *owner = menuOwner(a);
        auto *menu = qobject_cast<QMenu *>(owner);
        // A popup menu is its own window, so its own window() is never the Form; its parent widget
        // decides instead. A submenu's parent is a menu, so it fails both tests.
        if (owner && (insideForm(owner) || (menu && insideForm(menu->parentWidget()))))
            return new MenuItemAccessible(a, owner);
    }
    return nullptr;
}

} // namespace

void install()
{
    // A function-local static is initialised only once, so each window may call install and only
    // the first call registers the factory; the comma expression runs installFactory and yields
    // true.
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

void nameByLabel(QLabel *label, QWidget *control)
{
    // As buddy, the control takes the focus when the label's mnemonic is pressed;
    // Label::setCaption calls this again whenever the caption changes.
    label->setBuddy(control);
    control->setAccessibleName(withoutMnemonic(label->text()));
}

void announceName(QWidget *w, const QString &name)
{
    if (w->accessibleName() != name) {
        w->setAccessibleName(name); // tells by itself
        return;
    }
    // This is reached only when the name is unchanged, so the event is raised by hand to make a
    // screen reader read the same name again.
    QAccessibleEvent changed(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace quorvix::accessible
