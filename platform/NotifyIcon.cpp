/*
 * Emulates the Win32 notification-icon call on a Qt desktop. Shell_NotifyIconA parses the
 * little-endian record that toAnsi builds and keeps one Entry per window and id in a shared State.
 * applyToTray mirrors each add or modify onto a real tray: its own StatusNotifierItem on the
 * session bus when a tray host is there, else a QSystemTrayIcon whose XEmbed clicks an
 * application-wide filter intercepts. Under a virtual clock nothing real is shown. Clicks from any
 * path come back through activate or mouse, which send the window's callback message under
 * Host::guard; icons travel as handles from iconHandle that iconFromHandle resolves.
 */
#include "NotifyIcon.h"

#include "Clock.h"
#include "Form.h"
#include "Journal.h"

#include <QApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace quorvix {

namespace {

// A StatusNotifierItem of our own on the session bus. Qt's own item drops the
// position a tray gives with a context click and does not come back when the
// tray restarts; this one does both.
struct SniPixmap {
    // Size in pixels; argb then holds width times height times four bytes.
    int width = 0;
    int height = 0;
    QByteArray argb; // ARGB32 in network byte order
};
using SniPixmaps = QList<SniPixmap>;
// The tooltip structure of the interface; only the title is ever filled here.
struct SniToolTip {
    QString iconName;
    SniPixmaps pixmaps;
    QString title;
    QString text;
};

// Marshalled as a D-Bus structure of two ints and a byte array; each reading operator must mirror
// its writing one field for field.
QDBusArgument &operator<<(QDBusArgument &a, const SniPixmap &p)
{
    a.beginStructure();
    a << p.width << p.height << p.argb;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, SniPixmap &p)
{
    a.beginStructure();
    a >> p.width >> p.height >> p.argb;
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const SniToolTip &t)
{
    a.beginStructure();
    a << t.iconName << t.pixmaps << t.title << t.text;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, SniToolTip &t)
{
    a.beginStructure();
    a >> t.iconName >> t.pixmaps >> t.title >> t.text;
    a.endStructure();
    return a;
}

} // namespace
} // namespace quorvix

// Declared so the types can be registered with D-Bus in the SniItem constructor and used as
// adaptor property types.
Q_DECLARE_METATYPE(quorvix::SniPixmap)
Q_DECLARE_METATYPE(quorvix::SniToolTip)

namespace quorvix {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// Whether the session bus has a tray that shows such items.
bool sniHostPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // No session bus or no watcher service means no tray of this kind.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher).value())
        return false;
    QDBusInterface watcher(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher, bus);
    // A watcher can run with no host showing items; only a registered host counts.
    return watcher.property("IsStatusNotifierHostRegistered").toBool();
}

// One tray item: holds the icon and tip that the adaptor serves, owns a bus connection named after
// the process id and icon id, and registers again with the watcher whenever that service
// reappears.
class SniItem : public QObject {
    Q_OBJECT
public:
    SniItem(win::HWND hWnd, quint32 id);
    ~SniItem() override;
    void set(const QImage &icon, const QString &tip);

    QImage icon;
    QString tip;

signals:
    void NewIcon();
    void NewToolTip();

private:
    void registerItem();
    win::HWND m_hWnd;
    quint32 m_id;
    QString m_service;
    // A connection of its own, under the item's service name, so that disconnecting it in the
    // destructor takes only this item off the bus.
    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    friend class SniAdaptor;
};

// Exports the StatusNotifierItem properties and methods on the item's object; auto-relay forwards
// the item's NewIcon and NewToolTip as D-Bus signals, which is why both classes declare signals of
// those names.
class SniAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(quorvix::SniPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(quorvix::SniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
public:
    explicit SniAdaptor(SniItem *item) : QDBusAbstractAdaptor(item), m_item(item) { setAutoRelaySignals(true); }
    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return QCoreApplication::applicationName(); }
    QString Title() const { return QGuiApplication::applicationDisplayName(); }
    QString Status() const { return QStringLiteral("Active"); }
    // Empty, so the host draws IconPixmap instead.
    QString IconName() const { return {}; }
    SniPixmaps IconPixmap() const
    {
        SniPixmaps out;
        if (m_item->icon.isNull())
            return out;
        // Sizes 16, 22 and the icon's own width; the icon's own size goes out unscaled. Scaling
        // keeps the aspect ratio, so a pixmap's height may differ from its size, hence width and
        // height are read from img.
        for (int size : {16, 22, m_item->icon.width()}) {
            const QImage img = (size == m_item->icon.width()
                                    ? m_item->icon
                                    : m_item->icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation))
                                   .convertToFormat(QImage::Format_ARGB32);
            // Uninitialized is enough because the loop below writes every byte.
            SniPixmap p{img.width(), img.height(), QByteArray(img.width() * img.height() * 4, Qt::Uninitialized)};
            uchar *d = reinterpret_cast<uchar *>(p.argb.data());
            for (int y = 0; y < img.height(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x, d += 4)
                    qToBigEndian<quint32>(line[x], d);
            }
            out << p;
        }
        return out;
    }
    SniToolTip ToolTip() const { return SniToolTip{{}, {}, m_item->tip, {}}; }
    bool ItemIsMenu() const { return false; }

public slots:
    // Activate counts as a left click and SecondaryActivate as a middle click; their coordinates
    // go unused.
    void Activate(int, int) { NotifyIcon::activate(m_item->m_hWnd, m_item->m_id, QSystemTrayIcon::Trigger); }
    void SecondaryActivate(int, int)
    {
        NotifyIcon::activate(m_item->m_hWnd, m_item->m_id, QSystemTrayIcon::MiddleClick);
    }
    void ContextMenu(int x, int y)
    {
        // The tray gives device pixels; the menu takes the desktop's units.
        const QScreen *screen = QGuiApplication::primaryScreen();
        // With ratio 2, x 800 becomes 400; with no primary screen the point passes through
        // unchanged.
        const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        NotifyIcon::activate(m_item->m_hWnd, m_item->m_id, QSystemTrayIcon::Context,
                             QPoint(qRound(x / ratio), qRound(y / ratio)));
    }
    // Ignored, but present so that a host's Scroll call finds a method.
    void Scroll(int, const QString &) {}

signals:
    void NewIcon();
    void NewToolTip();

private:
    SniItem *m_item;
};

SniItem::SniItem(win::HWND hWnd, quint32 id)
    : m_hWnd(hWnd), m_id(id),
      m_service(QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(id)),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_service)),
      m_watcher(kWatcher, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration)
{
    // A function-local static initialiser, so the D-Bus types are registered once per process,
    // when the first item is built.
    static const bool typesRegistered = [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
        return true;
    }();
    Q_UNUSED(typesRegistered);
    // Parented to the item, so it goes with it.
    new SniAdaptor(this);
    // Service and object are in place before registerItem, so the watcher finds them when it
    // queries the item.
    m_bus.registerService(m_service);
    m_bus.registerObject(kItemPath, this);
    // A tray that starts again forgets its items: tell it again.
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { registerItem(); });
    registerItem();
}

SniItem::~SniItem()
{
    // Leaving the bus takes the item out of the tray.
    m_bus.unregisterObject(kItemPath);
    m_bus.unregisterService(m_service);
    QDBusConnection::disconnectFromBus(m_service);
}

void SniItem::registerItem()
{
    // The watcher's registration method, given this item's service name; asyncCall does not block
    // and its reply is ignored.
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    m_bus.asyncCall(call);
}

void SniItem::set(const QImage &newIcon, const QString &newTip)
{
    // Images compare by cacheKey, so a distinct but identical-looking image still counts as
    // changed, while a copy of the same image does not.
    const bool iconChanged = newIcon.cacheKey() != icon.cacheKey();
    const bool tipChanged = newTip != tip;
    icon = newIcon;
    tip = newTip;
    if (iconChanged)
        emit NewIcon();
    if (tipChanged)
        emit NewToolTip();
}

// What the program last set for one window's icon, plus the real tray object mirroring it;
// applyToTray creates at most one of tray and sni.
struct Entry {
    NotifyIcon::Shown shown;
    // Only on a real desktop. Owned by the application, so that an icon left
    // in at exit goes with it; a removed one goes later, as it may be the
    // sender of the click being handled.
    QPointer<QSystemTrayIcon> tray;
    // QPointer, so it reads null once the item is deleted.
    QPointer<SniItem> sni;
    void release()
    {
        if (tray) {
            // Hidden at once, so the icon leaves the tray while the object waits for deleteLater.
            tray->hide();
            tray->deleteLater();
        }
        if (sni)
            sni->deleteLater();
    }
};

// Entries in add order; two maps so that one image always maps to one handle; a spy that sees
// every raw call; menuAt, set only while activate runs.
struct State {
    std::vector<Entry> entries;
    QHash<quint32, Picture> iconsByHandle;
    QHash<qint64, quint32> handleByImage;
    // Each new handle is two above the last, so the first one handed out is two above this value.
    quint32 nextIcon = 0x00020000;
    std::optional<bool> availableOverride;
    std::function<void(quint32, const QByteArray &)> spy;
    std::optional<QPoint> menuAt;
};

State &state()
{
    static State s;
    return s;
}

// Linear search returning -1 when absent; indexes shift after any erase, so callers look the icon
// up again after running handlers.
int find(win::HWND hWnd, quint32 id)
{
    const auto &e = state().entries;
    for (int i = 0; i < int(e.size()); ++i)
        if (e[i].shown.hWnd == hWnd && e[i].shown.id == id)
            return i;
    return -1;
}

// Four little-endian bytes at offset; callers have already checked the record's size.
quint32 u32(const QByteArray &d, int offset) { return qFromLittleEndian<quint32>(d.constData() + offset); }

// The tip field up to its NUL, all 64 bytes when it has none.
QString tipOf(const QByteArray &d)
{
    // Offset 24 follows the six 32-bit fields; decoding with the system's 8-bit encoding matches
    // how toAnsi wrote it.
    const QByteArray field = d.mid(24, win::kTipChars);
    const int nul = field.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? field : field.left(nul));
}

// On an XEmbed tray the toolkit reports both buttons on the press; the
// buttons are watched here instead, so that each press and each release over
// the icon reaches the window at its own moment (the menu comes with the
// right button's release).
class XEmbedPointer : public QObject {
public:
    // Installs one filter on the application at the first call, parented to it; later calls do
    // nothing.
    static void watch()
    {
        static XEmbedPointer *watcher = nullptr;
        if (!watcher) {
            watcher = new XEmbedPointer(qApp);
            qApp->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        auto *icon = qobject_cast<QWidget *>(watched);
        // The tray icon's widget is recognised by class name or object name; events of any other
        // widget pass on untouched.
        if (!icon
            || (!icon->inherits("QSystemTrayIconSys") && icon->objectName() != QLatin1String("QSystemTrayIconSys")))
            return false;
        const auto *me = static_cast<QMouseEvent *>(e);
        const bool left = me->button() == Qt::LeftButton;
        if (!left && me->button() != Qt::RightButton)
            return false;
        const QPoint at = me->globalPosition().toPoint();
        const Entry *entry = nullptr;
        for (const Entry &candidate : state().entries) {
            if (!candidate.tray)
                continue;
            // Takes the last entry whose tray geometry holds the icon widget's top-left corner, or
            // else the first entry that has a tray.
            if (!entry || candidate.tray->geometry().contains(icon->mapToGlobal(QPoint(0, 0))))
                entry = &candidate;
        }
        if (entry) {
            const win::HWND hWnd = entry->shown.hWnd;
            const quint32 id = entry->shown.id;
            quint32 message = 0;
            if (t == QEvent::MouseButtonPress)
                message = left ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN;
            else if (t == QEvent::MouseButtonDblClick)
                message = left ? win::WM_LBUTTONDBLCLK : win::WM_RBUTTONDBLCLK;
            else if (icon->rect().contains(icon->mapFromGlobal(at))) // released over the icon
                message = left ? win::WM_LBUTTONUP : win::WM_RBUTTONUP;
            if (message)
                NotifyIcon::mouse(hWnd, id, message);
        }
        // Every left or right button event on the icon is consumed, found entry or not, so the
        // toolkit does not also report it.
        return true;
    }

private:
    using QObject::QObject;
};

void applyToTray(Entry &e)
{
    // Under a virtual clock the entry is only recorded, never shown.
    if (Clock::instance().isVirtual())
        return;
    if (!e.tray && !e.sni && sniHostPresent()) {
        // Without an icon no item is made yet and no QSystemTrayIcon either; a later modify with
        // an icon creates the item.
        if (e.shown.icon.isNull())
            return;
        e.sni = new SniItem(e.shown.hWnd, e.shown.id);
        e.sni->setParent(qApp);
    }
    // Once an entry has an item it keeps using it.
    if (e.sni) {
        e.sni->set(e.shown.icon, e.shown.tip);
        return;
    }
    if (!e.tray) {
        XEmbedPointer::watch();
        e.tray = new QSystemTrayIcon(qApp);
        const win::HWND hWnd = e.shown.hWnd;
        const quint32 id = e.shown.id;
        QObject::connect(e.tray, &QSystemTrayIcon::activated,
                         [hWnd, id](QSystemTrayIcon::ActivationReason r) { NotifyIcon::activate(hWnd, id, r); });
    }
    e.tray->setToolTip(e.shown.tip);
    // A null icon leaves the tray icon unshown, only its tooltip set.
    if (!e.shown.icon.isNull()) {
        e.tray->setIcon(QIcon(QPixmap::fromImage(e.shown.icon)));
        e.tray->show();
    }
}

} // namespace

namespace win {

// Writes six little-endian 32-bit fields at offsets 0 to 20, then the tip at 24, into a
// zero-filled record of kNotifyIconDataSize bytes.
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
    // The tip in the system's 8-bit encoding, as many whole characters as fit
    // the field; the bytes left over stay NUL.
    const QString tip = QString::fromUtf16(data.szTip.data(), kTipChars);
    qsizetype used = 0;
    for (qsizetype i = 0; i < tip.size();) {
        // A surrogate pair is encoded as one character, so a character outside the basic plane is
        // never split.
        const qsizetype len = tip.at(i).isHighSurrogate() && i + 1 < tip.size() ? 2 : 1;
        const QByteArray c = tip.mid(i, len).toLocal8Bit();
        // With 2 bytes left and a 3-byte character the copy stops there; a tip that fills every
        // byte leaves no NUL, which tipOf allows for.
        if (used + c.size() > kTipChars)
            break;
        std::memcpy(p + 24 + used, c.constData(), size_t(c.size()));
        used += c.size();
        i += len;
    }
    return out;
}

bool Shell_NotifyIconA(quint32 message, const QByteArray &data)
{
    State &s = state();
    // The spy sees every call, including ones rejected below.
    if (s.spy)
        s.spy(message, data);
    if (data.size() < kNotifyIconDataSize || u32(data, 0) != quint32(kNotifyIconDataSize))
        return false;
    const HWND hWnd = u32(data, 4);
    const quint32 id = u32(data, 8);
    const quint32 flags = u32(data, 12);
    // Indexed by the message, which the next check bounds by NIM_DELETE.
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
    // Add fails when the pair already exists; modify fails when it does not.
    if ((message == NIM_ADD) != (i < 0))
        return false;
    if (message == NIM_ADD) {
        s.entries.push_back(Entry{});
        s.entries.back().shown.hWnd = hWnd;
        s.entries.back().shown.id = id;
    }
    Entry &e = message == NIM_ADD ? s.entries.back() : s.entries[i];
    // Only flagged fields change; an add without NIF_ICON leaves the icon null, so nothing is
    // shown yet.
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
    // Zero for a null picture; one image, by cache key, keeps one handle, and handles are never
    // removed.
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
    // A test override wins, then a virtual clock always counts as available.
    if (s.availableOverride)
        return *s.availableOverride;
    if (Clock::instance().isVirtual())
        return true;
    return sniHostPresent() || QSystemTrayIcon::isSystemTrayAvailable();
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
    // A tray that reports whole clicks (a StatusNotifierItem host's Activate
    // and ContextMenu calls): the press, then the release.
    switch (reason) {
    case QSystemTrayIcon::Trigger: return {win::WM_LBUTTONDOWN, win::WM_LBUTTONUP};
    case QSystemTrayIcon::Context: return {win::WM_RBUTTONDOWN, win::WM_RBUTTONUP};
    // A double click sends only the double-click message, no press or release.
    case QSystemTrayIcon::DoubleClick: return {win::WM_LBUTTONDBLCLK};
    case QSystemTrayIcon::MiddleClick: return {win::WM_MBUTTONDOWN, win::WM_MBUTTONUP};
    case QSystemTrayIcon::Unknown: break;
    }
    return {};
}

std::optional<QPoint> menuPosition() { return state().menuAt; }

namespace {
// False once the icon is gone or the program has ended.
bool send(win::HWND hWnd, quint32 id, quint32 mouse)
{
    const int i = find(hWnd, id);
    if (i < 0)
        return false; // a handler took the icon out
    // Zero when NIF_MESSAGE was never set: no message is sent.
    const quint32 callback = state().entries[i].shown.callbackMessage;
    if (!callback)
        return false;
    Journal::record(QStringLiteral("tray"),
                    QStringLiteral("callback %1 id=%2 mouse=%3").arg(callback).arg(id).arg(mouse));
    // The icon id goes as wParam and the mouse message as lParam; a failing handler ends the
    // program, which the return value then reports.
    Host::guard([=] { win::SendMessageA(hWnd, callback, id, win::LPARAM(mouse)); });
    return !Host::ended();
}
} // namespace

void activate(win::HWND hWnd, quint32 id, QSystemTrayIcon::ActivationReason reason, std::optional<QPoint> menuAt)
{
    // Holds the tray's menu point only while the messages are sent, so a handler asking for
    // menuPosition sees it, and clears it on every return.
    struct MenuAt {
        explicit MenuAt(std::optional<QPoint> at) { state().menuAt = at; }
        ~MenuAt() { state().menuAt.reset(); }
    } scope(menuAt);
    // Stops at the first failed send, so if the press handler removed the icon the release never
    // goes out.
    for (quint32 mouse : mouseMessages(reason))
        if (!send(hWnd, id, mouse))
            return;
}

// A single message from the XEmbed filter; its result is not needed.
void mouse(win::HWND hWnd, quint32 id, quint32 message) { send(hWnd, id, message); }

void setSpy(std::function<void(quint32, const QByteArray &)> spy) { state().spy = std::move(spy); }

// Releases and removes every entry of the window, journaling nothing and calling no handler.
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

#include "NotifyIcon.moc"
