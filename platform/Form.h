#pragma once

#include "Controls.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <typeindex>

class QMenu;
class QMenuBar;
class QAction;

namespace quorvix {

enum class Border { Sizable, SizableNoMinMax, FixedDialog, None };
enum class WindowState { Normal, Minimized, Maximized };
enum class Pointer { Default, Custom, Hourglass };

// A window's own line of its definition: caption, client-area position and
// size in twips, colours, border, taskbar flag, key preview, pointer, font.
struct FormDef {
    const char *name;
    const char *caption = "";
    int left = 0, top = 0, width = 0, height = 0;
    qint64 back = -1;
    Border border = Border::Sizable;
    bool taskbar = true;
    bool keyPreview = false;
    bool customPointer = false;
    FontDef font{"MS Sans Serif", 8.25};
};

// A menu of the menu bar (no parent) or an entry of one; "-" is a separator.
// A top-level menu that is not visible stays off the bar and can be popped up.
struct MenuDef {
    const char *name;
    const char *caption;
    const char *parent = nullptr;
    bool enabled = true;
    bool visible = true;
};

// A window of the program: a named single instance owned by the Host, built
// from its definition when first used and destroyed by Unload; the next use
// builds it afresh. Handlers are ordinary member functions bound with onClick
// and onTimer, which run them under the host's failure policy.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const FormDef &def, std::initializer_list<ControlDef> controls = {},
         std::initializer_list<MenuDef> menus = {});
    ~Form() override;

    QString formName() const { return m_name; }

    void Show();      // modeless; loads first (the caller's form<T>() did)
    void ShowModal(); // returns once hidden or unloaded
    virtual void Hide();
    void Unload(); // safe from the window's own handlers
    bool loaded() const { return !m_unloaded; }

    void setState(WindowState s);
    WindowState state() const;
    void SendToBack();
    void setMousePointer(Pointer p);
    Pointer mousePointer() const { return m_pointer; }
    // Enter presses the button that has the focus, or else the default
    // button (a hidden or disabled one not at all); Esc presses the cancel
    // button.
    void setDefaultButton(QPushButton *b) { m_default = b; }
    QPushButton *defaultButton() const { return m_default; }
    void setCancelButton(QPushButton *b) { m_cancel = b; }
    // Pops up a menu (also one hidden from the bar) at the mouse.
    void PopupMenu(const char *menuName);

    QWidget *client() const { return m_client; }
    QObject *control(const char *name) const;
    Button *button(const char *name) const;
    Label *label(const char *name) const;
    ListBox *list(const char *name) const;
    PictureBox *picture(const char *name) const;
    CheckBox *check(const char *name) const;
    OptionButton *option(const char *name) const;
    Frame *frame(const char *name) const;
    Timer *timer(const char *name) const;
    QAction *menuItem(const char *name) const;
    QMenu *menu(const char *name) const;
    QMenuBar *menuBar() const { return m_menuBar; }

    void onClick(const char *name, std::function<void()> handler);
    void onTimer(const char *name, std::function<void()> handler);

    // Load handler; the host runs it right after building the window.
    virtual void Form_Load() {}

protected:
    // A key that produces a character (key preview windows get every one);
    // code is that character's Unicode code point.
    virtual void Form_KeyPress(int code) { Q_UNUSED(code) }
    // Runs when the window unloads, before it goes.
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Host;
    friend class FocusKeeper;
    void buildControl(const ControlDef &c);
    void buildMenus(std::initializer_list<MenuDef> menus);

    QString m_name;
    bool m_unloaded = false;
    bool m_keyPreview = false;
    Pointer m_pointer = Pointer::Default;
    QWidget *m_client = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
    QObject *accessKeys();
    QObject *m_accessKeys = nullptr;
    QObject *m_focusKeeper = nullptr;
    bool m_userMovesFocus = false;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
};

// The window host: the registry of loaded windows, the failure policy and
// the ways the program ends.
class Host {
public:
    template <class T> static T &form()
    {
        if (Form *f = find(typeid(T)))
            return *static_cast<T *>(f);
        auto *f = new T;
        add(typeid(T), f);
        guard([f] { f->Form_Load(); });
        return *f;
    }
    template <class T> static bool isLoaded() { return find(typeid(T)) != nullptr; }
    template <class T> static T *ifLoaded() { return static_cast<T *>(find(typeid(T))); }

    // Loads the start-up window and shows it unless its load handler
    // unloaded it. False when nothing is left loaded.
    template <class T> static bool start()
    {
        T &f = form<T>();
        if (f.loaded())
            f.Show();
        return anyLoaded();
    }

    // Ends the program at once: no unload or terminate handler runs.
    static void End();
    static bool ended();
    static bool anyLoaded();
    static QStringList loadedNames();

    // Runs the program: loads the start-up window, then the event loop until
    // the program ends. The exit status: 0, or 1 after a fatal failure.
    template <class T> static int run()
    {
        bool running = false;
        guard([&] { running = start<T>(); });
        if (running && !ended())
            QCoreApplication::exec();
        shutdown();
        return exitCode();
    }
    static int exitCode();

    // Message box with one OK button, no icon; title defaults to the
    // application title.
    static void MsgBox(const QString &text, const QString &title = {});
    // Runs a handler; a failure is reported and ends the program.
    static void guard(const std::function<void()> &handler);
    // Binds a handler to a signal so that it runs under guard(): a failure
    // must not leave the toolkit's event dispatch as an exception.
    template <class Sender, class Signal, class Handler>
    static QMetaObject::Connection connect(const Sender *sender, Signal signal, const QObject *context, Handler handler)
    {
        // The handler takes the signal's arguments or none at all; chosen
        // here, so that no call that does not fit is ever compiled.
        if constexpr (std::is_invocable_v<Handler &>)
            return QObject::connect(sender, signal, context,
                                    [handler = std::move(handler)]() mutable { guard([&] { handler(); }); });
        else
            return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto &&...args) mutable {
                guard([&] { handler(std::forward<decltype(args)>(args)...); });
            });
    }

    // Tests: forget every window without handlers and start afresh.
    static void reset();
    // After the main loop: destroy what is left, running no handler, and
    // the host's own pictures, which must not outlive the application.
    static void shutdown();

private:
    friend class Form;
    static Form *find(std::type_index t);
    static void add(std::type_index t, Form *f);
    static void remove(Form *f);
};

} // namespace quorvix
