#include "NotifyIcon.h"

#include "Clock.h"
#include "Form.h"
#include "Journal.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QtEndian>

#include <vector>

namespace quorvix {

namespace {

struct Entry {
    NotifyIcon::Shown shown;
    // Only on a real desktop. Owned by the application, so that an icon left
    // in at exit goes with it; a removed one goes later, as it may be the
    // sender of the click being handled.
    QPointer<QSystemTrayIcon> tray;
    void release()
    {
        if (tray) {
            tray->hide();
            tray->deleteLater();
        }
    }
};

struct State {
    std::vector<Entry> entries;
    QHash<quint32, Picture> iconsByHandle;
    QHash<qint64, quint32> handleByImage;
    quint32 nextIcon = 0x00020000;
    std::optional<bool> availableOverride;
    std::function<void(quint32, const QByteArray &)> spy;
};

State &state()
{
    static State s;
    return s;
}

int find(win::HWND hWnd, quint32 id)
{
    const auto &e = state().entries;
    for (int i = 0; i < int(e.size()); ++i)
        if (e[i].shown.hWnd == hWnd && e[i].shown.id == id)
            return i;
    return -1;
}

quint32 u32(const QByteArray &d, int offset) { return qFromLittleEndian<quint32>(d.constData() + offset); }

// The tip field up to its NUL, all 64 bytes when it has none.
QString tipOf(const QByteArray &d)
{
    const QByteArray field = d.mid(24, win::kTipChars);
    const int nul = field.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? field : field.left(nul));
}

void applyToTray(Entry &e)
{
    if (Clock::instance().isVirtual())
        return;
    if (!e.tray) {
        e.tray = new QSystemTrayIcon(qApp);
        const win::HWND hWnd = e.shown.hWnd;
        const quint32 id = e.shown.id;
        QObject::connect(e.tray, &QSystemTrayIcon::activated,
                         [hWnd, id](QSystemTrayIcon::ActivationReason r) { NotifyIcon::activate(hWnd, id, r); });
    }
    e.tray->setToolTip(e.shown.tip);
    if (!e.shown.icon.isNull()) {
        e.tray->setIcon(QIcon(QPixmap::fromImage(e.shown.icon)));
        e.tray->show();
    }
}

} // namespace

namespace win {

QByteArray toAnsi(const NOTIFYICONDATA &data)
{
    QByteArray out(kNotifyIconDataSize, '\0');
    char *p = out.data();
    qToLittleEndian<quint32>(data.cbSize, p);
    qToLittleEndian<quint32>(data.hWnd, p + 4);
    qToLittleEndian<quint32>(data.uID, p + 8);
    qToLittleEndian<quint32>(data.uFlags, p + 12);
    qToLittleEndian<quint32>(data.uCallbackMessage, p + 16);
    qToLittleEndian<quint32>(data.hIcon, p + 20);
    for (int i = 0; i < kTipChars; ++i) {
        const char16_t c = data.szTip[i];
        p[24 + i] = c < 0x100 ? char(c) : '?';
    }
    return out;
}

bool Shell_NotifyIconA(quint32 message, const QByteArray &data)
{
    State &s = state();
    if (s.spy)
        s.spy(message, data);
    if (data.size() < kNotifyIconDataSize || u32(data, 0) != quint32(kNotifyIconDataSize))
        return false;
    const HWND hWnd = u32(data, 4);
    const quint32 id = u32(data, 8);
    const quint32 flags = u32(data, 12);
    static const char *const ops[] = {"add", "modify", "delete"};
    if (message > NIM_DELETE)
        return false;
    Journal::record(QStringLiteral("tray"),
                    QStringLiteral("%1 flags=%2 tip=%3").arg(QLatin1String(ops[message])).arg(flags).arg(tipOf(data)));

    const int i = find(hWnd, id);
    if (message == NIM_DELETE) {
        if (i < 0)
            return false;
        s.entries[i].release();
        s.entries.erase(s.entries.begin() + i);
        return true;
    }
    if ((message == NIM_ADD) != (i < 0))
        return false;
    if (message == NIM_ADD) {
        s.entries.push_back(Entry{});
        s.entries.back().shown.hWnd = hWnd;
        s.entries.back().shown.id = id;
    }
    Entry &e = message == NIM_ADD ? s.entries.back() : s.entries[i];
    if (flags & NIF_MESSAGE)
        e.shown.callbackMessage = u32(data, 16);
    if (flags & NIF_ICON)
        e.shown.icon = iconFromHandle(u32(data, 20)).image;
    if (flags & NIF_TIP)
        e.shown.tip = tipOf(data);
    applyToTray(e);
    return true;
}

quint32 iconHandle(const Picture &picture)
{
    if (picture.isNull())
        return 0;
    State &s = state();
    const qint64 key = picture.image.cacheKey();
    if (const quint32 h = s.handleByImage.value(key))
        return h;
    const quint32 h = s.nextIcon += 2;
    s.handleByImage.insert(key, h);
    s.iconsByHandle.insert(h, picture);
    return h;
}

Picture iconFromHandle(quint32 handle) { return state().iconsByHandle.value(handle); }

} // namespace win

namespace NotifyIcon {

bool available()
{
    const State &s = state();
    if (s.availableOverride)
        return *s.availableOverride;
    if (Clock::instance().isVirtual())
        return true;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void setAvailableForTests(std::optional<bool> available) { state().availableOverride = available; }

QList<Shown> icons()
{
    QList<Shown> out;
    for (const Entry &e : std::as_const(state().entries))
        out << e.shown;
    return out;
}

QList<quint32> mouseMessages(QSystemTrayIcon::ActivationReason reason)
{
    // The toolkit reports a click on the press; the release follows with it.
    switch (reason) {
    case QSystemTrayIcon::Trigger: return {win::WM_LBUTTONDOWN, win::WM_LBUTTONUP};
    case QSystemTrayIcon::Context: return {win::WM_RBUTTONDOWN, win::WM_RBUTTONUP};
    case QSystemTrayIcon::DoubleClick: return {win::WM_LBUTTONDBLCLK};
    case QSystemTrayIcon::MiddleClick: return {win::WM_MBUTTONDOWN, win::WM_MBUTTONUP};
    case QSystemTrayIcon::Unknown: break;
    }
    return {};
}

void activate(win::HWND hWnd, quint32 id, QSystemTrayIcon::ActivationReason reason)
{
    for (quint32 mouse : mouseMessages(reason)) {
        const int i = find(hWnd, id);
        if (i < 0)
            return; // a handler took the icon out
        const quint32 callback = state().entries[i].shown.callbackMessage;
        if (!callback)
            return;
        Journal::record(QStringLiteral("tray"), QStringLiteral("callback %1 id=%2 mouse=%3").arg(callback).arg(id).arg(mouse));
        Host::guard([=] { win::SendMessageA(hWnd, callback, id, win::LPARAM(mouse)); });
        if (Host::ended())
            return;
    }
}

void setSpy(std::function<void(quint32, const QByteArray &)> spy) { state().spy = std::move(spy); }

void forgetWindow(win::HWND hWnd)
{
    auto &e = state().entries;
    for (auto it = e.begin(); it != e.end();) {
        if (it->shown.hWnd == hWnd) {
            it->release();
            it = e.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace NotifyIcon

} // namespace quorvix
