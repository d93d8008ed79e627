/*
 * Puts one icon into the notification area and turns the shell's notifications for it into signals
 * and actions. setInTray(true) in user mode swaps the window procedure for mSysTray::TrayWndProc
 * and stores this control in the user-data slot so that procedure can reach SendEvent, then sends
 * an add record. Hiding deletes the record and restores the saved procedure. The tip and icon
 * setters send modify records only while mAdded is set, and otherwise just store the value.
 * UserControl_Initialize must run first, because every record is addressed by the mhWnd and
 * mIconId it sets.
 */
#include "cSysTray.h"

#include "Form.h"
#include "NotifyIcon.h"
#include "Units.h"
#include "mSysTray.h"

#include "console/Form1.h"
#include "delivery/Delivery.h"

#include <QPainter>

namespace quorvix {

const QString cSysTray::kDefaultTip = QStringLiteral("cSysTray: tray icon tip");

cSysTray::cSysTray(QWidget *parent) : UserControl(parent)
{
    // Pixels converted from the design size in twips. m_picture is also the default TrayIcon in
    // InitProperties and ReadProperties.
    resize(px(kSizeTwips), px(kSizeTwips));
    m_picture = Resources::trayControlIcon();
}

std::array<char16_t, 64> cSysTray::tipField(const QString &tip)
{
    std::array<char16_t, 64> field;
    field.fill(u' ');
    // The NUL is appended before copying, so it lands in the field whenever the tip is shorter
    // than 64. For example, "ab" gives 'a', 'b', NUL, then 61 blanks.
    const QString text = tip + QChar(0);
    for (int i = 0; i < int(field.size()) && i < text.size(); ++i)
        field[i] = text.at(i).unicode();
    return field;
}

// ---------------------------------------------------------------- properties

void cSysTray::setTrayIcon(const Picture &Icon)
{
    // A null or non-icon picture is ignored entirely: no record is sent, nothing is stored and no
    // PropertyChanged is raised.
    if (Icon.isNull() || Icon.type != Picture::Type::Icon)
        return;
    if (mAdded) {
        win::NOTIFYICONDATA nid;
        nid.hWnd = mhWnd;
        nid.uID = mIconId;
        nid.hIcon = win::iconHandle(Icon);
        nid.uFlags = win::NIF_ICON;
        nid.cbSize = win::kNotifyIconDataSize;
        win::Shell_NotifyIconA(win::NIM_MODIFY, win::toAnsi(nid));
    }
    mTrayIcon = Icon;
    // Stored as the control's face as well, so the next paint shows it.
    m_picture = Icon;
    update();
    PropertyChanged(QStringLiteral("TrayIcon"));
}

void cSysTray::setTrayTip(const QString &Tip)
{
    if (mAdded) {
        win::NOTIFYICONDATA nid;
        nid.hWnd = mhWnd;
        nid.uID = mIconId;
        nid.szTip = tipField(Tip);
        nid.uFlags = win::NIF_TIP;
        nid.cbSize = win::kNotifyIconDataSize;
        win::Shell_NotifyIconA(win::NIM_MODIFY, win::toAnsi(nid));
    }
    mTrayTip = Tip;
    PropertyChanged(QStringLiteral("TrayTip"));
}

void cSysTray::setInTray(bool Show)
{
    // The early return keeps a second true from hooking again, which would save TrayWndProc itself
    // as PrevWndProc.
    if (Show == mInTray)
        return;
    // Outside user mode nothing is hooked or added, yet mInTray still becomes true. A later false
    // then only clears the flag, because mAdded stays false.
    if (Show && ambient().UserMode) {
        mSysTray::PrevWndProc =
            win::SetWindowLongA(mhWnd, win::GWL_WNDPROC, reinterpret_cast<win::LONG_PTR>(&mSysTray::TrayWndProc));
        // User data and the procedure are set before the add, so any callback that follows the add
        // finds the control.
        win::SetWindowLongA(mhWnd, win::GWL_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
        TrayAdd(mhWnd, mIconId, mTrayTip, mTrayIcon);
        mAdded = true;
    } else if (!Show && mAdded) {
        TrayDelete(mhWnd, mIconId);
        win::SetWindowLongA(mhWnd, win::GWL_WNDPROC, mSysTray::PrevWndProc);
        mAdded = false;
    }
    mInTray = Show;
    PropertyChanged(QStringLiteral("InTray"));
}

// ---------------------------------------------------------------- records

void cSysTray::TrayAdd(win::HWND hWnd, quint32 Id, const QString &Tip, const Picture &Icon)
{
    win::NOTIFYICONDATA nid;
    nid.hWnd = hWnd;
    nid.uID = Id;
    // The icon and tip flags are set only for a non-null icon and a non-empty tip. The message
    // flag is always set, so every added icon reports through kCallbackMessage.
    if (!Icon.isNull()) {
        nid.hIcon = win::iconHandle(Icon);
        nid.uFlags |= win::NIF_ICON;
        mTrayIcon = Icon;
    }
    if (!Tip.isEmpty()) {
        nid.szTip = tipField(Tip);
        nid.uFlags |= win::NIF_TIP;
        mTrayTip = Tip;
    }
    nid.uCallbackMessage = kCallbackMessage;
    nid.uFlags |= win::NIF_MESSAGE;
    nid.cbSize = win::kNotifyIconDataSize;
    win::Shell_NotifyIconA(win::NIM_ADD, win::toAnsi(nid));
}

void cSysTray::TrayDelete(win::HWND hWnd, quint32 Id)
{
    win::NOTIFYICONDATA nid;
    nid.hWnd = hWnd;
    nid.uID = Id;
    nid.cbSize = win::kNotifyIconDataSize;
    win::Shell_NotifyIconA(win::NIM_DELETE, win::toAnsi(nid));
}

// ---------------------------------------------------------------- events

void cSysTray::SendEvent(qint32 &MouseEvent, qint32 &Id)
{
    // Button 1 is left and 2 is right. Any other message is ignored.
    switch (MouseEvent) {
    case win::WM_MOUSEMOVE: emit MouseMove(Id); break;
    case win::WM_LBUTTONDOWN:
        emit MouseDown(Id, 1);
        // A left press also shows the big-man stamp, after MouseDown is emitted.
        delivery::ShowBigManStamp();
        break;
    case win::WM_LBUTTONUP: emit MouseUp(Id, 1); break;
    case win::WM_LBUTTONDBLCLK: emit MouseDblClick(Id, 1); break;
    case win::WM_RBUTTONDOWN: emit MouseDown(Id, 2); break;
    case win::WM_RBUTTONUP:
        emit MouseUp(Id, 2);
        // A right release also pops up Form1's mPopupSys menu, after MouseUp is emitted.
        Host::form<Form1>().PopupMenu("mPopupSys");
        break;
    case win::WM_RBUTTONDBLCLK: emit MouseDblClick(Id, 2); break;
    default: break;
    }
}

// ---------------------------------------------------------------- lifecycle

void cSysTray::UserControl_Initialize()
{
    mInTray = false;
    mAdded = false;
    mIconId = 0;
    mhWnd = hWnd();
}

void cSysTray::UserControl_InitProperties()
{
    // mInTray is already false from Initialize, so this returns at once. The tip and icon below
    // are then only stored, because no icon has been added.
    setInTray(false);
    setTrayTip(kDefaultTip);
    setTrayIcon(m_picture);
}

void cSysTray::UserControl_ReadProperties(const PropertyBag &PropBag)
{
    // InTray first: a stored True adds the icon before its picture and tip
    // are known, and the two setters then modify it.
    setInTray(PropBag.readBool(QStringLiteral("InTray"), false));
    // A bag with no TrayIcon keeps the control's current face.
    setTrayIcon(PropBag.readPicture(QStringLiteral("TrayIcon"), m_picture));
    setTrayTip(PropBag.readText(QStringLiteral("TrayTip"), kDefaultTip));
}

void cSysTray::UserControl_WriteProperties(PropertyBag &PropBag)
{
    PropBag.WriteProperty(QStringLiteral("InTray"), mInTray);
    PropBag.WriteProperty(QStringLiteral("TrayIcon"), mTrayIcon);
    PropBag.WriteProperty(QStringLiteral("TrayTip"), mTrayTip);
}

void cSysTray::UserControl_Resize()
{
    // Any resize is undone by setting both sides back to the design size.
    setHeight(kSizeTwips);
    setWidth(kSizeTwips);
}

void cSysTray::UserControl_Paint(QPainter &hDC)
{
    if (!m_picture.isNull())
        hDC.drawImage(0, 0, m_picture.image);
    // The raised soft border is drawn last, over the picture.
    win::DrawEdge(hDC, QRect(0, 0, width(), height()), win::BDR_RAISEDOUTER, win::BF_RECT | win::BF_SOFT);
}

void cSysTray::UserControl_Terminate()
{
    // Leaving the tray deletes the icon and restores the saved window procedure.
    if (mInTray)
        setInTray(false);
}

} // namespace quorvix
