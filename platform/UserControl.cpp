/*
 * Gives each UserControl a numeric handle so desktop-style window calls can find it, stores
 * control properties under case-insensitive names, and drives the control's handlers from Qt
 * events. Construction takes a fresh handle and enters it in a static table; destruction removes
 * it and drops the control's notification icons. start runs initialize, then read or init
 * properties, and only after that are resizes passed to the resize handler. Terminate runs its
 * handler at most once, triggered when the holding Form hides or is queued for deletion and is no
 * longer loaded.
 */
#include "UserControl.h"

#include "Form.h"
#include "NotifyIcon.h"
#include "Units.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

namespace quorvix {

namespace {

// Entries live from constructor to destructor, so looking up a destroyed control's handle yields
// null.
QHash<win::HWND, UserControl *> &windows()
{
    static QHash<win::HWND, UserControl *> w;
    return w;
}

// The first call yields 0x00010002 and the next 0x00010004.
win::HWND nextHandle()
{
    // Even numbers from an arbitrary base, never 0, never reused.
    static win::HWND next = 0x00010000;
    next += 2;
    return next;
}

} // namespace

// ---------------------------------------------------------------- win

namespace win {

LONG_PTR SetWindowLongA(HWND hWnd, int index, LONG_PTR value)
{
    UserControl *w = UserControl::fromHandle(hWnd);
    if (!w)
        return 0;
    // Only the procedure and user-data slots can be written; any other index changes nothing and
    // returns 0.
    LONG_PTR *slot = index == GWL_WNDPROC ? &w->m_wndProc : index == GWL_USERDATA ? &w->m_userData : nullptr;
    if (!slot)
        return 0;
    // The old value comes back, so a caller that replaces a procedure can keep it and chain to it
    // through CallWindowProcA.
    return std::exchange(*slot, value);
}

LONG_PTR GetWindowLongA(HWND hWnd, int index)
{
    UserControl *w = UserControl::fromHandle(hWnd);
    if (!w)
        return 0;
    if (index == GWL_WNDPROC)
        return w->m_wndProc;
    if (index == GWL_USERDATA)
        return w->m_userData;
    return 0;
}

LRESULT CallWindowProcA(LONG_PTR proc, HWND hWnd, quint32 msg, WPARAM wParam, LPARAM lParam)
{
    // A null procedure address answers 0 instead of being called.
    if (!proc)
        return 0;
    return reinterpret_cast<WNDPROC>(proc)(hWnd, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hWnd, quint32 msg, WPARAM wParam, LPARAM lParam)
{
    // An unknown handle gives a null procedure from GetWindowLongA, which CallWindowProcA turns
    // into 0.
    return CallWindowProcA(GetWindowLongA(hWnd, GWL_WNDPROC), hWnd, msg, wParam, lParam);
}

LRESULT DefWindowProcA(HWND, quint32, WPARAM, LPARAM) { return 0; }

bool DrawEdge(QPainter &hDC, const QRect &rect, uint edge, uint flags)
{
    // An empty or inverted rectangle draws nothing and reports failure.
    if (rect.width() < 1 || rect.height() < 1)
        return false;
    // Only a painter on a widget uses that widget's palette; any other device gets a default
    // palette.
    const QPalette pal = hDC.device() && hDC.device()->devType() == QInternal::Widget
                             ? static_cast<QWidget *>(hDC.device())->palette()
                             : QPalette();
    // Raised: light above and left, dark below and right; sunken the other
    // way round. A soft edge uses the lightest and darkest shades.
    const bool soft = flags & BF_SOFT;
    QColor light = soft ? pal.color(QPalette::Light) : pal.color(QPalette::Midlight);
    QColor dark = soft ? pal.color(QPalette::Shadow) : pal.color(QPalette::Dark);
    // Sunken wins when both outer bits are set; with neither set nothing is drawn, yet the call
    // reports success.
    if (edge & BDR_SUNKENOUTER)
        std::swap(light, dark);
    else if (!(edge & BDR_RAISEDOUTER))
        return true;

    // right() and bottom() are the last pixels inside the rectangle, so the lines lie on its
    // border.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Saving first keeps the caller's pen and antialiasing unchanged after the edge.
    hDC.save();
    hDC.setRenderHint(QPainter::Antialiasing, false);
    hDC.setPen(light);
    if (flags & 0x1) // left
        hDC.drawLine(l, t, l, b);
    if (flags & 0x2) // top
        hDC.drawLine(l, t, r, t);
    hDC.setPen(dark);
    if (flags & 0x4) // right
        hDC.drawLine(r, t, r, b);
    if (flags & 0x8) // bottom
        hDC.drawLine(l, b, r, b);
    hDC.restore();
    return true;
}

} // namespace win

// ---------------------------------------------------------------- PropertyBag

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, PropertyValue>> values)
{
    // Going through WriteProperty means a repeated name in any case overwrites the earlier value
    // but keeps the first spelling.
    for (const auto &[name, value] : values)
        WriteProperty(name, value);
}

int PropertyBag::indexOf(const QString &name) const
{
    // Linear search; WriteProperty keeps names unique, so at most one entry can match.
    for (int i = 0; i < m_values.size(); ++i)
        if (m_values[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

PropertyValue PropertyBag::ReadProperty(const QString &name, const PropertyValue &defaultValue) const
{
    const int i = indexOf(name);
    // A missing key returns the caller's default, which is monostate when none is given.
    return i < 0 ? defaultValue : m_values[i].second;
}

void PropertyBag::WriteProperty(const QString &name, const PropertyValue &value)
{
    const int i = indexOf(name);
    if (i < 0)
        m_values.append({name, value});
    else
        m_values[i].second = value;
}

QStringList PropertyBag::names() const
{
    QStringList out;
    // Names come out in the order they were first written.
    for (const auto &v : m_values)
        out << v.first;
    return out;
}

bool PropertyBag::readBool(const QString &name, bool defaultValue) const
{
    const PropertyValue v = ReadProperty(name);
    if (const bool *b = std::get_if<bool>(&v))
        return *b;
    if (const qint32 *n = std::get_if<qint32>(&v))
        return *n != 0;
    return defaultValue;
}

QString PropertyBag::readText(const QString &name, const QString &defaultValue) const
{
    const PropertyValue v = ReadProperty(name);
    const QString *s = std::get_if<QString>(&v);
    return s ? *s : defaultValue;
}

Picture PropertyBag::readPicture(const QString &name, const Picture &defaultValue) const
{
    const PropertyValue v = ReadProperty(name);
    const Picture *p = std::get_if<Picture>(&v);
    return p ? *p : defaultValue;
}

// ---------------------------------------------------------------- UserControl

UserControl::UserControl(QWidget *parent)
    : QWidget(parent), m_hWnd(nextHandle()), m_wndProc(reinterpret_cast<win::LONG_PTR>(&win::DefWindowProcA))
{
    // New controls start with DefWindowProcA as their procedure, so SendMessageA to them returns 0
    // until a procedure is set.
    windows().insert(m_hWnd, this);
}

UserControl::~UserControl()
{
    // From here on, messages to this handle find no control and return 0.
    windows().remove(m_hWnd);
    // A window that is gone takes its notification icons with it.
    NotifyIcon::forgetWindow(m_hWnd);
}

UserControl *UserControl::fromHandle(win::HWND hWnd) { return windows().value(hWnd); }

void UserControl::start(const PropertyBag *stored, Ambient ambient)
{
    // The ambient is set before any handler runs, so the handlers can read ambient().
    m_ambient = ambient;
    // The holding window tells us when it unloads.
    if (Form *f = qobject_cast<Form *>(window()); f && f != static_cast<QWidget *>(this))
        f->installEventFilter(this);
    // Initialize always runs first; a stored bag then selects read properties, and no bag selects
    // init properties.
    UserControl_Initialize();
    if (stored)
        UserControl_ReadProperties(*stored);
    else
        UserControl_InitProperties();
    // Only from here does resizeEvent call the resize handler, so resizes during setup are not
    // passed on.
    m_started = true;
}

// Qt sizes are pixels; setting rounds to the nearest pixel, so 1000 twips become 67 pixels, which
// read back as 1005 twips.
int UserControl::Width() const { return twips(width()); }
int UserControl::Height() const { return twips(height()); }
void UserControl::setWidth(int tw) { resize(px(tw), height()); }
void UserControl::setHeight(int tw) { resize(width(), px(tw)); }

void UserControl::Terminate()
{
    if (m_terminated)
        return;
    // The flag is set before the handler runs, so a handler that calls Terminate again does not
    // run twice.
    m_terminated = true;
    Host::guard([this] { UserControl_Terminate(); });
}

PropertyBag UserControl::saveProperties()
{
    PropertyBag bag;
    // The bag starts empty and holds only what the write handler puts into it.
    UserControl_WriteProperties(bag);
    return bag;
}

void UserControl::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_started)
        Host::guard([this] { UserControl_Resize(); });
}

void UserControl::paintEvent(QPaintEvent *)
{
    // The painter stays open for the whole handler, which draws through it onto this widget.
    QPainter p(this);
    Host::guard([&] { UserControl_Paint(p); });
}

bool UserControl::eventFilter(QObject *watched, QEvent *e)
{
    // Unloading hides the window after marking it unloaded, and always
    // deletes it later; either tells us the window is going (a hidden window
    // gets no second hide). Ending the program at once only hides it.
    if (watched == window() && !m_terminated && (e->type() == QEvent::Hide || e->type() == QEvent::DeferredDelete)) {
        // A window being destroyed is no Form any more: nothing to run then.
        if (auto *f = qobject_cast<Form *>(watched); f && !f->loaded())
            Terminate();
    }
    // Handing on to the base filter lets the Form still hide or be deleted as usual.
    return QWidget::eventFilter(watched, e);
}

} // namespace quorvix
