// A browser process with the stand-in engine, for the program's side of the
// channel: the real windows and channel, pages that arrive at once with
// their path as their name. What its windows do goes to the file named by
// FAKE_BROWSER_LOG, a line each; SIGUSR1 closes the container as the user
// would. FAKE_BROWSER_JUNK=1 first writes lines no browser should send;
// FAKE_BROWSER_JUNK=2 an overlong line that ends in "end", in two writes a
// moment apart. FAKE_BROWSER_HANG=1: once it has replied that it ends, it
// hangs instead of exiting.
#include "FakePane.h"
#include "Form.h"
#include "browser/MDIForm1.h"
#include "browser/process/Channel.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace quorvix;
using namespace quorvix::site;

namespace {

QFile *g_log = nullptr;

void logHandler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (g_log && context.category && QByteArray(context.category).startsWith("quorvix.")) {
        g_log->write(message.toUtf8() + '\n');
        g_log->flush();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    const int sigfd = signalfd(-1, &usr1, SFD_CLOEXEC);

    if (qEnvironmentVariableIntValue("FAKE_BROWSER_JUNK") == 1) {
        std::fputs("hello\ndone\ndone x\n", stdout);
        for (int i = 0; i < 300; ++i)
            std::fputc('x', stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    if (qEnvironmentVariableIntValue("FAKE_BROWSER_JUNK") == 2) {
        for (int i = 0; i < 100; ++i)
            std::fputc('x', stdout);
        std::fflush(stdout);
        // The program reads the first part on its own.
        ::usleep(300 * 1000);
        std::fputs("end\n", stdout);
        std::fflush(stdout);
    }

    if (!claimChannel())
        return 1;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QFile log(qEnvironmentVariable("FAKE_BROWSER_LOG"));
    if (!log.fileName().isEmpty() && log.open(QIODevice::Append)) {
        g_log = &log;
        qInstallMessageHandler(logHandler);
        QLoggingCategory::setFilterRules(QStringLiteral("quorvix.*=true"));
    }

    setWebPaneFactory([](QWidget *parent) {
        auto *p = new FakePane(parent);
        // Every page arrives at once and is named after its path.
        p->onNavigate = [p] { QTimer::singleShot(0, p, [p] { p->finish(p->requests.last().path()); }); };
        return p;
    });

    QSocketNotifier closer(sigfd, QSocketNotifier::Read);
    QObject::connect(&closer, &QSocketNotifier::activated, [sigfd] {
        signalfd_siginfo info;
        if (::read(sigfd, &info, sizeof info) > 0)
            if (auto *c = Host::ifLoaded<MDIForm1>())
                c->close();
    });
    const int rc = serveSteps();
    if (qEnvironmentVariableIntValue("FAKE_BROWSER_HANG"))
        for (;;)
            ::pause();
    return rc;
}
