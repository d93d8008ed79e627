#include "Channel.h"

#include "Form.h"
#include "Journal.h"
#include "browser/Steps.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace quorvix::site {

namespace {

constexpr int kLongestLine = 256;

void writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the program is gone; the input will say so too
        done += n;
    }
}

struct Claimed {
    bool done = false;
    int in = -1;
    int out = -1;
};

Claimed &claimed()
{
    static Claimed c;
    return c;
}

class Channel {
public:
    Channel()
    {
        claimChannel();
        m_in = claimed().in;
        m_out = claimed().out;
        if (m_in < 0 || m_out < 0)
            return; // no program to serve
        m_notifier = new QSocketNotifier(m_in, QSocketNotifier::Read, qApp);
        QObject::connect(m_notifier, &QSocketNotifier::activated, qApp, [this] { readSteps(); });
    }

    bool ok() const { return m_notifier != nullptr; }
    void reply(const QByteArray &line)
    {
        if (m_out >= 0)
            writeAll(m_out, line + '\n');
    }

private:
    void readSteps()
    {
        char buf[4096];
        const ssize_t n = ::read(m_in, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            // The program has ended or died: so does its browser.
            m_notifier->setEnabled(false);
            qCInfo(lcBrowser) << "the program has gone";
            Host::End();
            return;
        }
        m_pending.append(buf, n);
        qsizetype eol;
        while ((eol = m_pending.indexOf('\n')) >= 0 && !Host::ended()) {
            const QByteArray line = m_pending.left(eol);
            m_pending.remove(0, eol + 1);
            if (m_skipping) { // the rest of an overlong line
                m_skipping = false;
                continue;
            }
            take(QString::fromUtf8(line));
        }
        if (m_pending.size() > kLongestLine) {
            qCWarning(lcBrowser) << "ignored an overlong line from the program";
            m_pending.clear();
            m_skipping = true;
        }
    }

    void take(const QString &line)
    {
        if (line.startsWith(QLatin1String("sync "))) {
            bool ok = false;
            const qint64 n = line.mid(5).toLongLong(&ok);
            if (ok)
                reply("done " + QByteArray::number(n));
            return;
        }
        Host::guard([&line] {
            if (!runStep(line))
                qCWarning(lcBrowser) << "not a step:" << line.left(64);
        });
    }

    int m_in = -1;
    int m_out = -1;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_pending;
    bool m_skipping = false;
};

} // namespace

bool claimChannel()
{
    Claimed &c = claimed();
    if (!std::exchange(c.done, true)) {
        // The channel gets descriptors of its own that the engine's child
        // processes do not inherit. Standard output then goes where standard
        // error goes, so that nothing a library prints can pass for a reply.
        ::signal(SIGPIPE, SIG_IGN);
        c.in = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
        c.out = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (c.in >= 0 && c.out >= 0) {
            const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (null >= 0) {
                ::dup2(null, STDIN_FILENO);
                ::close(null);
            }
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
        } else {
            std::fputs("quorvix-browser: no channel to the program (standard input or output is closed); ending\n",
                       stderr);
        }
    }
    return c.in >= 0 && c.out >= 0;
}

int serveSteps()
{
    Channel channel;
    if (!channel.ok())
        return 1;
    const int rc = QCoreApplication::exec();
    // Every window unloaded: the container has closed. Windows left: the
    // program was ended at once.
    channel.reply(Host::anyLoaded() ? "end" : "closed");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Host::shutdown();
    return rc;
}

} // namespace quorvix::site
