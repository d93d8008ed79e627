#pragma once

#include "Picture.h"
#include "UserControl.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSystemTrayIcon>

#include <array>
#include <functional>
#include <optional>

namespace quorvix {

namespace win {
constexpr quint32 NIM_ADD = 0;
constexpr quint32 NIM_MODIFY = 1;
constexpr quint32 NIM_DELETE = 2;
constexpr quint32 NIF_MESSAGE = 1;
constexpr quint32 NIF_ICON = 2;
constexpr quint32 NIF_TIP = 4;
constexpr int kNotifyIconDataSize = 88;
constexpr int kTipChars = 64;

// The notification record as a caller composes it, the tip a fixed field of
// 16-bit characters.
struct NOTIFYICONDATA {
    quint32 cbSize = 0;
    HWND hWnd = 0;
    quint32 uID = 0;
    quint32 uFlags = 0;
    quint32 uCallbackMessage = 0;
    quint32 hIcon = 0;
    std::array<char16_t, kTipChars> szTip{};
};

// The 88 bytes the shell takes: little-endian, the tip converted to the
// system's 8-bit encoding (UTF-8), cut to 64 bytes at a character's end.
QByteArray toAnsi(const NOTIFYICONDATA &data);

// Adds, modifies or deletes the icon a record describes. False when the
// record is malformed, an added icon exists already or a changed one does
// not.
bool Shell_NotifyIconA(quint32 message, const QByteArray &data);

// A handle for an icon picture, and the picture behind a handle (a null
// picture for 0 or an unknown handle).
quint32 iconHandle(const Picture &picture);
Picture iconFromHandle(quint32 handle);
} // namespace win

// The notification-area service behind Shell_NotifyIconA: one tray icon per
// window and id, shown once it has an icon: as a StatusNotifierItem of our
// own when the session bus has a tray host, else through QSystemTrayIcon
// (XEmbed). A click
// on it reaches the window as its callback message, wParam the id and lParam
// the mouse message. Every record is journalled as
// "tray add|modify|delete flags=<n> tip=<tip field up to its NUL>".
namespace NotifyIcon {

// Whether the desktop has a notification area. The virtual desktop of the
// tests has one unless a test says otherwise.
bool available();
void setAvailableForTests(std::optional<bool> available);

// What the service shows now, for tests and diagnostics.
struct Shown {
    win::HWND hWnd = 0;
    quint32 id = 0;
    quint32 callbackMessage = 0;
    QImage icon;
    QString tip;
};
QList<Shown> icons();

// The mouse messages a click on the icon delivers, in order.
QList<quint32> mouseMessages(QSystemTrayIcon::ActivationReason reason);
// Delivers a click on an icon as the desktop would. A tray that tells where
// the icon's menu belongs passes that screen position with a context click.
void activate(win::HWND hWnd, quint32 id, QSystemTrayIcon::ActivationReason reason,
              std::optional<QPoint> menuAt = std::nullopt);
// Delivers one mouse message over an icon at the moment it happens (the
// XEmbed tray's buttons are watched press by press and release by release).
void mouse(win::HWND hWnd, quint32 id, quint32 message);
// Where the tray asked for the icon's menu, while that context click is
// being delivered; empty otherwise, and the menu goes to the pointer.
std::optional<QPoint> menuPosition();

// Tests: see every record handed to the shell.
void setSpy(std::function<void(quint32 message, const QByteArray &data)> spy);
// Drops the icons of a window that is gone, without journalling.
void forgetWindow(win::HWND hWnd);

} // namespace NotifyIcon

} // namespace quorvix
