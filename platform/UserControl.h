#pragma once

#include "Picture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <variant>

class QPainter;

namespace quorvix {

// Window handles, window procedures and the edge painter of the desktop, as
// far as the program's own control windows need them. A handle is a small
// number that names one control window while it exists.
namespace win {
using HWND = quint32;
using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;
using LONG_PTR = qintptr;
using WNDPROC = LRESULT (*)(HWND hWnd, quint32 msg, WPARAM wParam, LPARAM lParam);

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_USERDATA = -21;

constexpr quint32 WM_USER = 1024;
constexpr quint32 WM_MOUSEMOVE = 512;
constexpr quint32 WM_LBUTTONDOWN = 513;
constexpr quint32 WM_LBUTTONUP = 514;
constexpr quint32 WM_LBUTTONDBLCLK = 515;
constexpr quint32 WM_RBUTTONDOWN = 516;
constexpr quint32 WM_RBUTTONUP = 517;
constexpr quint32 WM_RBUTTONDBLCLK = 518;
constexpr quint32 WM_MBUTTONDOWN = 519;
constexpr quint32 WM_MBUTTONUP = 520;
constexpr quint32 WM_MBUTTONDBLCLK = 521;

// Sets a slot of the window (its procedure or its user data) and returns the
// previous value; 0 for a window that does not exist.
LONG_PTR SetWindowLongA(HWND hWnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongA(HWND hWnd, int index);
// Runs a window procedure given by its address.
LRESULT CallWindowProcA(LONG_PTR proc, HWND hWnd, quint32 msg, WPARAM wParam, LPARAM lParam);
// Runs the window's current procedure at once; 0 for a window that is gone.
LRESULT SendMessageA(HWND hWnd, quint32 msg, WPARAM wParam, LPARAM lParam);
// The procedure every control window starts with: it does nothing.
LRESULT DefWindowProcA(HWND hWnd, quint32 msg, WPARAM wParam, LPARAM lParam);

constexpr uint BDR_RAISEDOUTER = 0x1;
constexpr uint BDR_SUNKENOUTER = 0x2;
constexpr uint BF_RECT = 0xF;
constexpr uint BF_SOFT = 0x1000;
// The one-pixel outer edge of a 3-D border along the rectangle.
bool DrawEdge(QPainter &hDC, const QRect &rect, uint edge, uint flags);
} // namespace win

// A value a window's definition stores for a control.
using PropertyValue = std::variant<std::monostate, bool, qint32, QString, Picture>;

// The named values a window's definition holds for one control instance.
// Keys are matched without regard to case; a key keeps its first spelling.
class PropertyBag {
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, PropertyValue>> values);

    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    PropertyValue ReadProperty(const QString &name, const PropertyValue &defaultValue = {}) const;
    void WriteProperty(const QString &name, const PropertyValue &value);
    QStringList names() const;

    // Typed reads: the default when the key is missing or holds another type
    // (a Boolean also reads a number, non-zero being True).
    bool readBool(const QString &name, bool defaultValue) const;
    QString readText(const QString &name, const QString &defaultValue) const;
    Picture readPicture(const QString &name, const Picture &defaultValue) const;

private:
    int indexOf(const QString &name) const;
    QList<std::pair<QString, PropertyValue>> m_values;
};

// A control with its own window, built from a row of its holding window's
// definition. The host runs its lifecycle: initialize, then read properties
// (stored values given) or init properties (a new instance); resize and paint
// as the toolkit asks; terminate once, when the holding window unloads. Ending
// the program at once runs no terminate handler.
// What the host tells a control about where it is sited.
struct UserControlAmbient {
    bool UserMode = true; // false while the control is being designed
};

class UserControl : public QWidget {
    Q_OBJECT
public:
    using Ambient = UserControlAmbient;

    template <class T>
    static T *create(QWidget *parent, const QString &name, const PropertyBag *stored = nullptr, Ambient ambient = {})
    {
        auto *c = new T(parent);
        c->setObjectName(name);
        c->start(stored, ambient);
        return c;
    }
    template <class T>
    static T *create(QWidget *parent, const QString &name, const PropertyBag &stored, Ambient ambient = {})
    {
        return create<T>(parent, name, &stored, ambient);
    }

    ~UserControl() override;

    win::HWND hWnd() const { return m_hWnd; }
    const Ambient &ambient() const { return m_ambient; }
    static UserControl *fromHandle(win::HWND hWnd);

    // Size in twips, the holding window's scale.
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);

    // Runs the terminate handler unless it has run already.
    void Terminate();
    bool terminated() const { return m_terminated; }
    // What write properties stores for the instance now.
    PropertyBag saveProperties();
    // Properties marked as changed, in order, since creation.
    QStringList changedProperties() const { return m_changed; }
    void clearChangedProperties() { m_changed.clear(); }

protected:
    explicit UserControl(QWidget *parent);

    void PropertyChanged(const QString &name) { m_changed << name; }

    virtual void UserControl_Initialize() {}
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(const PropertyBag &PropBag) { Q_UNUSED(PropBag) }
    virtual void UserControl_WriteProperties(PropertyBag &PropBag) { Q_UNUSED(PropBag) }
    virtual void UserControl_Resize() {}
    virtual void UserControl_Paint(QPainter &hDC) { Q_UNUSED(hDC) }
    virtual void UserControl_Terminate() {}

    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend win::LONG_PTR win::SetWindowLongA(win::HWND, int, win::LONG_PTR);
    friend win::LONG_PTR win::GetWindowLongA(win::HWND, int);
    void start(const PropertyBag *stored, Ambient ambient);

    win::HWND m_hWnd = 0;
    win::LONG_PTR m_wndProc = 0;
    win::LONG_PTR m_userData = 0;
    Ambient m_ambient;
    QStringList m_changed;
    bool m_started = false;
    bool m_terminated = false;
};

} // namespace quorvix
