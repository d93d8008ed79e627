// Fifty openings of the home page in the browser process against the pages
// that ship with the program, each closed again with the container's close
// button: every cycle starts a browser process and ends it, leaves no
// process behind, and the heap the program holds at rest stays where it was
// after the first cycle.
#include "Soak.h"
#include "browser/BrowserProcess.h"
#include "browser/Site.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/xcb.h>

using namespace quorvix;
using namespace quorvix::site;

namespace {

// Another window of the program, so that closing the browser does not end it.
class Keeper : public Form {
public:
    Keeper() : Form({.name = "Keeper"}) {}
};

// The display as another program sees it: top-level windows by process and
// caption, and the close button's message.
class XDisplay {
public:
    XDisplay() : m_conn(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_conn))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        m_pid = atom("_NET_WM_PID");
        m_name = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        m_protocols = atom("WM_PROTOCOLS");
        m_delete = atom("WM_DELETE_WINDOW");
    }
    ~XDisplay() { xcb_disconnect(m_conn); }
    bool ok() const { return !xcb_connection_has_error(m_conn); }

    // A top-level window of the process whose caption holds text.
    xcb_window_t find(qint64 pid, const QString &text)
    {
        auto tree = reply(xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, m_root), nullptr));
        if (!tree)
            return 0;
        const xcb_window_t *w = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const QByteArray p = property(w[i], m_pid, XCB_ATOM_CARDINAL, 32);
            if (p.size() == 4 && *reinterpret_cast<const quint32 *>(p.constData()) == quint32(pid)
                && QString::fromUtf8(property(w[i], m_name, m_utf8, 8)).contains(text))
                return w[i];
        }
        return 0;
    }

    // What the window manager sends for the close button.
    void close(xcb_window_t w)
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = m_protocols;
        e.data.data32[0] = m_delete;
        e.data.data32[1] = XCB_CURRENT_TIME;
        // Checked: the server has taken the request before this returns.
        std::free(xcb_request_check(
            m_conn, xcb_send_event_checked(m_conn, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e))));
    }

private:
    template <class T> static std::unique_ptr<T, decltype(&std::free)> reply(T *r) { return {r, &std::free}; }
    xcb_atom_t atom(const char *name)
    {
        auto r =
            reply(xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(strlen(name)), name), nullptr));
        return r ? r->atom : 0;
    }
    QByteArray property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, int format)
    {
        auto r = reply(xcb_get_property_reply(m_conn, xcb_get_property(m_conn, 0, w, prop, type, 0, 1024), nullptr));
        if (!r || r->format != format)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(r.get())),
                          xcb_get_property_value_length(r.get()));
    }

    xcb_connection_t *m_conn;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pid = 0, m_name = 0, m_utf8 = 0, m_protocols = 0, m_delete = 0;
};

// Processes whose parent is this one; as a subreaper it also adopts what
// its children leave orphaned.
QStringList childProcesses()
{
    QStringList out;
    const QString self = QString::number(getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self.toLatin1() && fields[0] != "Z")
            out << pid + QLatin1Char(' ')
                       + QString::fromUtf8(stat.mid(stat.indexOf('('), stat.lastIndexOf(')') - stat.indexOf('(') + 1));
    }
    return out;
}

constexpr const char *kHomeName = "Virtual Quorvix\u00AE \u2014 Buy the Rubber Stamp";

} // namespace

class TestSoakBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!m_display.ok())
            QSKIP("needs an X display");
        if (!BrowserProcess::available())
            QSKIP("quorvix-browser is not built");
        // The pages that ship with the program, under the product's address.
        qunsetenv("QUORVIX_SITE");
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }

    void fiftyOpenAndClose()
    {
        const int asked = qEnvironmentVariableIntValue("QUORVIX_SOAK_ROUNDS"); // shortens a run by hand
        const int rounds = asked > 0 ? asked : 50;
        Host::reset();
        Host::form<Keeper>();
        qint64 first = 0, last = 0;
        for (int i = 0; i < rounds; ++i) {
            OpenHomePage();
            auto *browser = Host::ifLoaded<BrowserProcess>();
            QVERIFY(browser);
            const qint64 pid = browser->processId();
            xcb_window_t container = 0;
            QVERIFY2(
                QTest::qWaitFor([&] { return (container = m_display.find(pid, QString::fromUtf8(kHomeName))); }, 30000),
                qPrintable(QStringLiteral("round %1: no caption with the home page's name").arg(i)));
            m_display.close(container);
            QVERIFY2(QTest::qWaitFor([] { return !Host::isLoaded<BrowserProcess>(); }, 30000),
                     qPrintable(QStringLiteral("round %1: the browser did not end").arg(i)));
            // The engine's helpers end once they find the browser gone; on a
            // busy machine one starting up as the browser ended takes a while.
            const QStringList ending = childProcesses();
            QElapsedTimer wait;
            wait.start();
            QVERIFY2(QTest::qWaitFor([] { return childProcesses().isEmpty(); }, 30000),
                     qPrintable(QStringLiteral("round %1: left running 30 s after the browser ended: %2")
                                    .arg(i)
                                    .arg(childProcesses().join(QStringLiteral(", ")))));
            if (wait.elapsed() > 5000)
                std::printf("round %d: %s ended %lld ms after the browser\n", i,
                            qPrintable(ending.join(QStringLiteral(", "))), qint64(wait.elapsed()));
            QCOMPARE(childProcesses(), QStringList{});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            (i == 0 ? first : last) = soak::heapBytes();
        }
        QCOMPARE(Host::loadedNames(), QStringList{"Keeper"});
        std::printf("heap in use at rest: %lld bytes after the first cycle, %lld after the last\n", first, last);
        // Less than four stamp pictures in all (a run keeps some 12 kB more
        // of socket and display traffic, which varies with timing): a cycle
        // that kept one stamp's worth would cross it by the fifth.
        if (rounds > 1)
            QVERIFY2(last - first < 4 * soak::kStampBytes,
                     qPrintable(QStringLiteral("%1 bytes grew to %2").arg(first).arg(last)));
        Host::reset();
    }

private:
    XDisplay m_display;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestSoakBrowser t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_soak_browser.moc"
