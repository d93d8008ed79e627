/*
 * Builds windows from tables of controls and menus, and keeps a registry of loaded windows, one
 * per type. The program ends when the last window is removed or End is called. Handlers given
 * through onClick and onTimer run inside Host::guard, so an exception becomes a message box, exit
 * status 1 and the end of the run. Containers must come before their controls in a table, while
 * buddy links are resolved only after every control exists. Unload, reset and shutdown each
 * disable timers or delete forms so that no callback reaches a window that is gone.
 */
#include "Form.h"

#include "Accessible.h"
#include "App.h"
#include "Clock.h"
#include "Journal.h"
#include "NotifyIcon.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <QPixmapCache>
#include <QShortcutEvent>

#include <exception>
#include <memory>
#include <unordered_map>

namespace quorvix {

namespace {

// byType holds at most one form per type; ended keeps the exit from running twice; exitCode is
// what QCoreApplication::exit is given.
struct Registry {
    std::unordered_map<std::type_index, Form *> byType;
    bool ended = false;
    int exitCode = 0;
    // Made on first use; its pixmap goes before the application does.
    std::unique_ptr<QCursor> cursor;
};

// In kilobytes, the unit QPixmapCache::setCacheLimit takes, so 1 MB.
constexpr int kPixmapCacheKb = 1024;

Registry &registry()
{
    static Registry r;
    return r;
}

void releaseCursor() { registry().cursor.reset(); }

// Built once from the application icon with its hot spot at (15, 1); if making the icon throws,
// the arrow cursor is used instead. Callers get copies.
QCursor customCursor()
{
    auto &cursor = registry().cursor;
    if (!cursor) {
        try {
            cursor = std::make_unique<QCursor>(Resources::appIcon().pixmap(), 15, 1);
        } catch (const std::exception &) {
            cursor = std::make_unique<QCursor>(Qt::ArrowCursor);
        }
        // Also when the application goes without Host::shutdown (tests).
        qAddPostRoutine(releaseCursor);
    }
    return *cursor;
}

// A negative colour means unset; with both unset the palette is left alone. The foreground goes to
// three roles so labels, list text and button text all follow it. A transparent control gets no
// background, and auto-fill is needed for the Window colour to be painted.
void applyColours(QWidget *w, qint64 fore, qint64 back, bool transparent)
{
    if (fore < 0 && back < 0)
        return;
    QPalette pal = w->palette();
    if (fore >= 0) {
        const QColor c = vbColor(quint32(fore));
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::Text, c);
        pal.setColor(QPalette::ButtonText, c);
    }
    if (back >= 0 && !transparent) {
        const QColor c = vbColor(quint32(back));
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::Base, c);
        pal.setColor(QPalette::Button, c);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

// Every alignment is top-aligned; Left falls through to the default return.
Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Null gives an empty picture and "icon" the application icon; otherwise it is an asset path.
// Callers wrap this in try, since loading can throw.
Picture pictureOf(const char *ref)
{
    if (!ref)
        return {};
    if (qstrcmp(ref, "icon") == 0)
        return Resources::appIcon();
    return Resources::picture(QString::fromUtf8(ref));
}

// Under the offscreen platform the window is neither raised nor activated.
void bringToFront(QWidget *w)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    w->raise();
    w->activateWindow();
}

} // namespace

// ---------------------------------------------------------------- Form

namespace {
// An access key presses its button at once, as on the classic desktop,
// rather than after the toolkit's 100 ms press animation.
class AccessKeys : public QObject {
public:
    using QObject::QObject;
    // Returning true takes the shortcut, so the button's own animated press does not follow.
    // Ambiguous keys, shared by more than one button, and disabled buttons get the default
    // handling.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        auto *b = qobject_cast<QAbstractButton *>(watched);
        if (!b || !b->isEnabled() || static_cast<QShortcutEvent *>(e)->isAmbiguous())
            return false;
        b->click(); // the focus stays where it was
        return true;
    }
};
} // namespace

// One filter, made on first use and owned by the form, serves all of its buttons.
QObject *Form::accessKeys()
{
    if (!m_accessKeys)
        m_accessKeys = new AccessKeys(this);
    return m_accessKeys;
}

Form::Form(const FormDef &def, std::initializer_list<ControlDef> controls, std::initializer_list<MenuDef> menus)
    : QWidget(nullptr), m_name(QString::fromUtf8(def.name)), m_keyPreview(def.keyPreview)
{
    accessible::install();
    setObjectName(m_name);
    // Closing must not delete the window: closeEvent routes through Unload, which deletes it later
    // itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromUtf8(def.caption));
    setFont(vbFont(def.font));

    Qt::WindowFlags flags = Qt::Window;
    // Qt::Tool replaces Qt::Window here rather than adding to it, so the window is not given the
    // ordinary top-level type.
    if (!def.taskbar)
        flags = Qt::Tool;
    switch (def.border) {
    case Border::Sizable: break;
    case Border::SizableNoMinMax:
    case Border::FixedDialog:
        // These borders keep only a title, a close button and a system menu, with no minimise or
        // maximise buttons.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        break;
    case Border::None: flags |= Qt::FramelessWindowHint; break;
    }
    setWindowFlags(flags);

    m_client = new ClientArea(this);
    m_client->setObjectName(QStringLiteral("client"));
    if (def.back >= 0)
        applyColours(this, -1, def.back, false);

    // Menus come before the geometry because the bar's height is added on top of the client
    // height, and the client area starts below it.
    buildMenus(menus);
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    setGeometry(px(def.left), px(def.top), px(def.width), px(def.height) + menuHeight);
    m_client->setGeometry(0, menuHeight, px(def.width), px(def.height));
    if (def.border == Border::FixedDialog)
        setFixedSize(size());

    // Two passes: every control is built first, so a label may name as its buddy a control listed
    // after it.
    for (const ControlDef &c : controls)
        buildControl(c);
    for (const ControlDef &c : controls) {
        if (c.buddy)
            accessible::nameByLabel(label(c.name), qobject_cast<QWidget *>(control(c.buddy)));
    }

    if (def.customPointer)
        setMousePointer(Pointer::Custom);
    // An application-wide filter, so keys reach Form_KeyPress before the focused control; the
    // destructor removes it.
    if (m_keyPreview)
        qApp->installEventFilter(this);
    Journal::record(QStringLiteral("load"), m_name);
}

Form::~Form()
{
    if (m_keyPreview && qApp)
        qApp->removeEventFilter(this);
}

// Top-level entries, those with no parent, become menus; they go on the bar only when visible, and
// the bar is made for the first one. The bar is kept out of the native menu bar so its height
// belongs to the window. Items must follow their parent menu, and a caption "-" makes a separator.
void Form::buildMenus(std::initializer_list<MenuDef> menus)
{
    for (const MenuDef &m : menus) {
        const QString name = QString::fromUtf8(m.name);
        const QString caption = QString::fromUtf8(m.caption);
        if (!m.parent) {
            auto *menu = new QMenu(caption, this);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            if (m.visible) {
                if (!m_menuBar) {
                    m_menuBar = new QMenuBar(this);
                    m_menuBar->setNativeMenuBar(false);
                }
                m_menuBar->addMenu(menu);
            }
            menu->setEnabled(m.enabled);
            continue;
        }
        QMenu *parent = m_menus.value(QString::fromUtf8(m.parent));
        Q_ASSERT(parent);
        QAction *a = caption == QLatin1String("-") ? parent->addSeparator() : parent->addAction(caption);
        a->setObjectName(name);
        a->setEnabled(m.enabled);
        a->setVisible(m.visible);
        m_actions.insert(name, a);
    }
}

void Form::buildControl(const ControlDef &c)
{
    // The container is found by name among the form's descendants, which is why it must be built
    // first.
    QWidget *parent = c.container ? findChild<QWidget *>(QString::fromUtf8(c.container)) : m_client;
    Q_ASSERT_X(parent, c.name, "container not defined before its controls");
    const QString caption = QString::fromUtf8(c.caption);
    QWidget *w = nullptr;

    switch (c.kind) {
    // A timer has no widget and leaves before the common settings; a nonzero value starts it
    // enabled.
    case Kind::Timer: {
        auto *t = new Timer(this);
        t->setObjectName(QString::fromUtf8(c.name));
        t->setInterval(c.interval);
        t->setEnabled(c.value != 0);
        return;
    }
    case Kind::Button: {
        auto *b = new Button(caption, parent);
        // Auto-default lets a focused button take Enter itself; keyPressEvent handles Enter from
        // anywhere else.
        b->setAutoDefault(true);
        if (c.isDefault)
            m_default = b;
        if (c.isCancel)
            m_cancel = b;
        // A button picture that fails to load is ignored and the button keeps only its caption.
        if (c.picture) {
            try {
                b->setIcon(QIcon(pictureOf(c.picture).pixmap()));
            } catch (const std::exception &) {
            }
        }
        w = b;
        break;
    }
    case Kind::Label: {
        auto *l = new Label(parent);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(alignmentOf(c.align));
        // Without auto-size a label always wraps; an auto-size label wraps only when wordWrap asks
        // for it.
        l->setWordWrap(!c.autoSize || c.wordWrap);
        l->setAutoSize(c.autoSize);
        l->setText(caption);
        w = l;
        break;
    }
    case Kind::PictureBox:
    case Kind::Image: {
        auto *p = new PictureBox(parent);
        // Only a picture box may have a border; an image never does.
        p->setBorder(c.kind == Kind::PictureBox && c.border);
        p->setAutoSize(c.autoSize);
        p->setStretch(c.stretch);
        w = p;
        break;
    }
    case Kind::ListBox: w = new ListBox(parent); break;
    case Kind::OptionButton: {
        auto *o = new OptionButton(caption, parent);
        o->setChecked(c.value != 0);
        w = o;
        break;
    }
    case Kind::CheckBox: {
        auto *x = new CheckBox(caption, parent);
        x->setChecked(c.value != 0);
        // clicked is emitted for the user's clicks, so this is the user's path to onClick.
        Host::connect(x, &QCheckBox::clicked, x, [x] {
            if (x->onClick)
                x->onClick();
        });
        w = x;
        break;
    }
    case Kind::Frame: w = new Frame(caption, parent); break;
    }

    w->setObjectName(QString::fromUtf8(c.name));
    // This also covers option buttons and check boxes, which are buttons too.
    if (qobject_cast<QAbstractButton *>(w))
        w->installEventFilter(accessKeys());
    w->setGeometry(pxRect(c.left, c.top, c.width, c.height));
    if (c.font.isSet())
        w->setFont(vbFont(c.font));
    applyColours(w, c.fore, c.back, c.transparent);
    if (c.toolTip)
        w->setToolTip(QString::fromUtf8(c.toolTip));
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    if (c.customPointer)
        w->setCursor(customCursor());
    // Sized only after its text, font and wrapping are set, so the size fits them.
    if (auto *l = qobject_cast<Label *>(w); l && c.autoSize)
        l->adjustSize();
    // Labels and images have no window of their own: they are drawn beneath
    // every windowed control of their container, in their own order. A frame
    // is the exception: what lies over it is drawn above it.
    const bool windowless = c.kind == Kind::Label || c.kind == Kind::Image;
    w->setProperty("windowless", windowless);
    if (windowless) {
        // children() is in stacking order, so the first windowed sibling found is the lowest one.
        // Going just under it puts the control beneath every windowed control but above earlier
        // windowless ones, which keep their order. With no such sibling the control stays where it
        // was created.
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (sibling && sibling != w && !sibling->property("windowless").toBool()
                && !qobject_cast<Frame *>(sibling)) {
                w->stackUnder(sibling);
                break;
            }
        }
    }
    // The picture is set last, after auto-size and stretch, so an auto-size box takes its size. A
    // load failure is logged and the box stays empty.
    if (auto *p = qobject_cast<PictureBox *>(w); p && c.picture) {
        try {
            p->setPicture(pictureOf(c.picture));
        } catch (const std::exception &e) {
            qCWarning(lcWindow) << m_name << c.name << e.what();
        }
    }
}

// The search is recursive by object name and the first match wins; it gives nullptr when nothing
// matches.
QObject *Form::control(const char *name) const { return findChild<QObject *>(QString::fromUtf8(name)); }

// The kind is checked only by the assertion; without assertions a wrong name or kind gives
// nullptr.
template <class T> static T *need(const Form *f, const char *name)
{
    T *c = qobject_cast<T *>(f->control(name));
    Q_ASSERT_X(c, name, "no such control of that kind");
    return c;
}

Button *Form::button(const char *name) const { return need<Button>(this, name); }
Label *Form::label(const char *name) const { return need<Label>(this, name); }
ListBox *Form::list(const char *name) const { return need<ListBox>(this, name); }
PictureBox *Form::picture(const char *name) const { return need<PictureBox>(this, name); }
CheckBox *Form::check(const char *name) const { return need<CheckBox>(this, name); }
OptionButton *Form::option(const char *name) const { return need<OptionButton>(this, name); }
Frame *Form::frame(const char *name) const { return need<Frame>(this, name); }
Timer *Form::timer(const char *name) const { return need<Timer>(this, name); }
QAction *Form::menuItem(const char *name) const { return m_actions.value(QString::fromUtf8(name)); }
QMenu *Form::menu(const char *name) const { return m_menus.value(QString::fromUtf8(name)); }

// Menu items are tried first, so a menu item wins over a control of the same name. List, check,
// label and picture handlers replace any earlier one, while buttons connect, so each call adds
// another handler. CheckBox is tested before the general button case because it is a button too.
void Form::onClick(const char *name, std::function<void()> handler)
{
    auto guarded = [handler = std::move(handler)] { Host::guard(handler); };
    if (QAction *a = menuItem(name)) {
        QObject::connect(a, &QAction::triggered, this, guarded);
        return;
    }
    QObject *c = control(name);
    Q_ASSERT_X(c, name, "no such control");
    if (auto *l = qobject_cast<ListBox *>(c))
        l->onClick = guarded;
    else if (auto *x = qobject_cast<CheckBox *>(c))
        x->onClick = guarded;
    else if (auto *lb = qobject_cast<Label *>(c))
        lb->onClick = guarded;
    else if (auto *p = qobject_cast<PictureBox *>(c))
        p->onClick = guarded;
    else if (auto *b = qobject_cast<QAbstractButton *>(c))
        QObject::connect(b, &QAbstractButton::clicked, this, guarded);
}

void Form::onTimer(const char *name, std::function<void()> handler)
{
    timer(name)->onTimer = [handler = std::move(handler)] { Host::guard(handler); };
}

void Form::Show()
{
    // Does nothing once the window is unloaded or the program has ended. A minimised window is
    // shown minimised.
    if (m_unloaded || Host::ended())
        return;
    Journal::record(QStringLiteral("show"), m_name);
    if (windowState() & Qt::WindowMinimized)
        showMinimized();
    else
        show();
    bringToFront(this);
}

void Form::ShowModal()
{
    if (m_unloaded || Host::ended())
        return;
    Journal::record(QStringLiteral("modal"), m_name);
    // Made modal only when not already showing, so an open modeless window stays modeless.
    if (!isVisible())
        setWindowModality(Qt::ApplicationModal);
    show();
    bringToFront(this);
    QPointer<Form> self(this);
    // Runs the clock's loop until the window is deleted, unloaded or hidden. The QPointer guards
    // against Unload deleting it during the wait.
    Clock::instance().waitUntil([self] { return !self || self->m_unloaded || !self->isVisible(); });
    // Modality is reset only when the window was merely hidden and lives on.
    if (self && !self->m_unloaded && !self->isVisible())
        self->setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    if (m_unloaded)
        return;
    Journal::record(QStringLiteral("hide"), m_name);
    hide();
    // Wakes the clock so that a ShowModal waiting on this window checks again.
    Clock::instance().wake();
}

void Form::Unload()
{
    if (m_unloaded)
        return;
    // Form_Unload runs while the window still counts as loaded. Then its timers are stopped, so
    // none can tick after this point.
    Form_Unload();
    m_unloaded = true;
    for (Timer *t : findChildren<Timer *>())
        t->setEnabled(false);
    hide();
    Journal::record(QStringLiteral("unload"), m_name);
    deleteLater();
    Clock::instance().wake();
    // Removed from the registry last: if it was the last window, this ends the program.
    Host::remove(this);
}

void Form::setState(WindowState s)
{
    static const char *const names[] = {"normal", "minimized", "maximized"};
    Journal::record(QStringLiteral("state"), m_name + QLatin1Char(' ') + QLatin1String(names[int(s)]));
    // Only the minimised and maximised flags are cleared, so other state flags stay; then at most
    // one is set.
    Qt::WindowStates ws = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == WindowState::Minimized)
        ws |= Qt::WindowMinimized;
    else if (s == WindowState::Maximized)
        ws |= Qt::WindowMaximized;
    setWindowState(ws);
}

WindowState Form::state() const
{
    if (windowState() & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (windowState() & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::SendToBack()
{
    Journal::record(QStringLiteral("back"), m_name);
    lower();
}

void Form::setMousePointer(Pointer p)
{
    m_pointer = p;
    switch (p) {
    case Pointer::Default: unsetCursor(); break;
    case Pointer::Custom: setCursor(customCursor()); break;
    case Pointer::Hourglass: setCursor(Qt::WaitCursor); break;
    }
}

void Form::PopupMenu(const char *menuName)
{
    QMenu *m = menu(menuName);
    Q_ASSERT(m);
    Journal::record(QStringLiteral("popup"), QString::fromUtf8(menuName));
    // Under the virtual clock the popup is only journaled. Otherwise it opens where the tray icon
    // asks, or at the cursor.
    if (!Clock::instance().isVirtual())
        m->popup(NotifyIcon::menuPosition().value_or(QCursor::pos())); // where the tray asks, if it does
}

void Form::closeEvent(QCloseEvent *e)
{
    // The system close is refused and goes through Unload instead, which hides the window and
    // deletes it later. guard turns an exception from Form_Unload into a failure.
    e->ignore();
    Host::guard([this] { Unload(); });
}

namespace {
// Visibility is taken relative to its window, so a button counts even while the window itself is
// hidden.
bool usable(QPushButton *b) { return b && b->isVisibleTo(b->window()) && b->isEnabled(); }
} // namespace

void Form::keyPressEvent(QKeyEvent *e)
{
    // A focused button has taken Enter itself (and is drawn as the default
    // one while it has the focus); here the key comes from a control that has
    // no use for it, or from the window.
    if (e->key() == Qt::Key_Escape && usable(m_cancel)) {
        m_cancel->click();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && usable(m_default)) {
        m_default->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Only keys aimed at widgets of this window, and only those producing text, are previewed; the
// first code point is passed on. For "é" Form_KeyPress gets 233. The key goes on to the control
// unless the handler unloaded or destroyed the form, which the QPointer detects.
bool Form::eventFilter(QObject *watched, QEvent *e)
{
    if (m_keyPreview && !m_unloaded && e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *ke = static_cast<QKeyEvent *>(e);
        // Any key that produces a character, in whatever script; Shift,
        // function and arrow keys produce none.
        const QList<uint> chars = ke->text().toUcs4();
        if (w && w->window() == this && !chars.isEmpty()) {
            const int code = int(chars.first());
            QPointer<Form> self(this);
            Host::guard([this, code] { Form_KeyPress(code); });
            return !self || self->m_unloaded;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Watches a disabled control that kept the focus: Tab and Backtab still move
// the focus on from it; every other key goes where it would anyway.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(Form *form) : QObject(form), m_form(form) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (e->type() != QEvent::KeyPress || !w || w->isEnabled() || QApplication::focusWidget() != w)
            return false;
        const auto *ke = static_cast<QKeyEvent *>(e);
        // Ctrl or Alt with Tab is left alone; Shift+Tab arrives as Backtab, so next is false for
        // it.
        if ((ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab)
            || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const bool next = ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier);
        // The flag lets focusNextPrevChild move past the disabled control instead of keeping the
        // focus on it.
        m_form->m_userMovesFocus = true;
        m_form->focusNextPrevChild(next);
        m_form->m_userMovesFocus = false;
        return true;
    }

private:
    Form *m_form;
};

bool Form::focusNextPrevChild(bool next)
{
    // A control disabled while it has the focus keeps it, as on the classic
    // desktop, rather than handing it to the next control: keys then do
    // nothing there until the user moves on with Tab or a click.
    QWidget *fw = focusWidget();
    if (fw && !fw->isEnabled() && !m_userMovesFocus) {
        if (!m_focusKeeper)
            m_focusKeeper = new FocusKeeper(this);
        // Removing before installing keeps one copy of the filter on a control that is disabled
        // again.
        fw->removeEventFilter(m_focusKeeper);
        fw->installEventFilter(m_focusKeeper);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void Form::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The bar is stretched across the top and the client area fills the rest, as in the
    // constructor.
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

// ---------------------------------------------------------------- Host

Form *Host::find(std::type_index t)
{
    auto &map = registry().byType;
    auto it = map.find(t);
    return it == map.end() ? nullptr : it->second;
}

// The cache limit is set once, on the first add. A later form of the same type replaces the
// earlier entry.
void Host::add(std::type_index t, Form *f)
{
    // The style caches the looks of buttons and frames it has drawn, up to
    // 10 MB by default; our few windows need a fraction of that, and every
    // megabyte kept stays resident for the whole day in the tray.
    static const bool bounded = (QPixmapCache::setCacheLimit(kPixmapCacheKb), true);
    Q_UNUSED(bounded);
    registry().byType[t] = f;
}

// Only the first entry for the form is erased. When none are left and the program has not ended,
// the clock halts and the loop exits with the recorded code.
void Host::remove(Form *f)
{
    auto &r = registry();
    for (auto it = r.byType.begin(); it != r.byType.end(); ++it) {
        if (it->second == f) {
            r.byType.erase(it);
            break;
        }
    }
    // The program ends when no window is loaded any more.
    if (r.byType.empty() && !r.ended) {
        r.ended = true;
        Journal::record(QStringLiteral("end"));
        Clock::instance().halt();
        QCoreApplication::exit(r.exitCode);
    }
}

// Windows are hidden but not unloaded: Form_Unload does not run, and the registry keeps them.
void Host::End()
{
    auto &r = registry();
    if (r.ended)
        return;
    r.ended = true;
    Journal::record(QStringLiteral("end"));
    for (auto &[type, f] : r.byType)
        f->hide();
    Clock::instance().halt();
    QCoreApplication::exit(r.exitCode);
}

bool Host::ended() { return registry().ended; }

bool Host::anyLoaded() { return !registry().byType.empty(); }

QStringList Host::loadedNames()
{
    QStringList names;
    for (auto &[type, f] : registry().byType)
        names << f->formName();
    names.sort();
    return names;
}

void Host::MsgBox(const QString &text, const QString &title)
{
    // An empty title means the application's title. The message is always journaled but not shown
    // under the virtual clock or after the end.
    const QString t = title.isEmpty() ? App::title() : title;
    Journal::record(QStringLiteral("msgbox"), t + QLatin1String(" | ") + text);
    if (Clock::instance().isVirtual() || ended())
        return;
    QMessageBox box(QMessageBox::NoIcon, t, text, QMessageBox::Ok);
    box.exec();
}

namespace {
// The status is set before End so End's exit gives 1. The box comes before End because MsgBox
// shows nothing once the program has ended.
void fail(const QString &what)
{
    qCritical("%s", qPrintable(what));
    // The failure ends the run: a session or a script can tell by the status.
    registry().exitCode = 1;
    Host::MsgBox(what);
    Host::End();
}
} // namespace

// A std::exception reports its message; anything else gets a generic text.
void Host::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    } catch (...) {
        fail(QStringLiteral("Unexpected failure"));
    }
}

int Host::exitCode() { return registry().exitCode; }

// The map is copied before clearing, so the loop is unaffected. Forms are marked unloaded without
// Form_Unload; posting the deferred deletes deletes them now, along with any earlier deleteLater.
// Then the end flag and status are cleared and the clock resumes.
void Host::reset()
{
    auto &r = registry();
    auto forms = r.byType;
    r.byType.clear();
    for (auto &[type, f] : forms) {
        f->m_unloaded = true;
        for (Timer *t : f->findChildren<Timer *>())
            t->setEnabled(false);
        f->hide();
        f->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    r.ended = false;
    r.exitCode = 0;
    Clock::instance().resume();
}

// Forms are deleted at once rather than later, and the cursor is released so its pixmap goes
// before the application.
void Host::shutdown()
{
    auto &r = registry();
    auto forms = r.byType;
    r.byType.clear();
    for (auto &[type, f] : forms) {
        f->m_unloaded = true;
        delete f;
    }
    releaseCursor();
}

} // namespace quorvix
