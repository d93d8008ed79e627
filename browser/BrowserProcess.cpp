#include "BrowserProcess.h"

#include "App.h"
#include "Clock.h"
#include "Journal.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace quorvix::site {

namespace {

constexpr qsizetype kLongestReply = 64;

struct TestProgram {
    QString program;
    QStringList arguments;
};

TestProgram &testProgram()
{
    static TestProgram p;
    return p;
}

} // namespace

BrowserProcess::BrowserProcess() : Form({.name = "quorvix-browser"}) {}

BrowserProcess::~BrowserProcess() { stopProcess(); }

QString BrowserProcess::program()
{
    if (!testProgram().program.isEmpty())
        return testProgram().program;
    return QDir(App::path()).filePath(QStringLiteral("quorvix-browser"));
}

bool BrowserProcess::available()
{
    const QFileInfo f(program());
    return f.isFile() && f.isExecutable();
}

void BrowserProcess::setProgramForTests(const QString &program, const QStringList &arguments)
{
    testProgram() = {program, arguments};
}

bool BrowserProcess::programSetForTests() { return !testProgram().program.isEmpty(); }

qint64 BrowserProcess::processId() const { return m_process ? m_process->processId() : 0; }

void BrowserProcess::Form_Load() { start(); }

void BrowserProcess::start()
{
    if (m_process) { // a finished one, from inside its own signal
        m_process->disconnect(this);
        m_process->deleteLater();
    }
    cancelDeadline();
    m_closed = false;
    m_replies.clear();
    m_skipping = false;
    m_process = new QProcess(this);
    m_process->setProgram(program());
    QStringList args = testProgram().arguments;
    // The browser reads its settings where the program keeps them.
    args << QStringLiteral("--settings=") + App::exeName();
    m_process->setArguments(args);
    // Its log lines join the program's.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this] { Host::guard([this] { readReplies(); }); });
    connect(m_process, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { Host::guard([&] { processFinished(code, status); }); });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            qCWarning(lcBrowser) << "cannot start the browser:" << m_process->errorString();
            Host::guard([this] { Unload(); });
        }
    });
    m_process->start();
    Journal::record(QStringLiteral("browser"), QStringLiteral("start"));
}

void BrowserProcess::send(const QStringList &steps)
{
    if (!loaded() || Host::ended())
        return;
    const Operation op{m_nextSync++, steps};
    m_unanswered << op;
    write(op);
}

// Written before the process has started, the lines wait in the channel.
void BrowserProcess::write(const Operation &op)
{
    m_process->write((op.steps.join(QLatin1Char('\n')) + QStringLiteral("\nsync %1\n").arg(op.sync)).toUtf8());
}

// Replies are checked word by word; anything else is logged and dropped.
void BrowserProcess::readReplies()
{
    m_replies += m_process->readAllStandardOutput();
    qsizetype eol;
    while ((eol = m_replies.indexOf('\n')) >= 0) {
        const QByteArray line = m_replies.left(eol);
        m_replies.remove(0, eol + 1);
        if (std::exchange(m_skipping, false)) // the rest of an overlong line
            continue;
        bool ok = false;
        if (line.startsWith("done ")) {
            const qint64 n = line.mid(5).toLongLong(&ok);
            if (ok)
                m_unanswered.removeIf([n](const Operation &op) { return op.sync <= n; });
        } else if (line == "closed" || line == "end") {
            ok = true;
            (line == "end" ? m_ended : m_closed) = true;
            Journal::record(QStringLiteral("browser"), QString::fromLatin1(line));
            endDeadline();
        }
        if (!ok)
            qCWarning(lcBrowser) << "unexpected reply from the browser:" << line.left(kLongestReply);
    }
    if (m_replies.size() > kLongestReply) {
        qCWarning(lcBrowser) << "unexpected reply from the browser:" << m_replies.left(kLongestReply);
        m_replies.clear();
        m_skipping = true;
    }
}

// The browser has said it ends: it gets so long to do so.
void BrowserProcess::endDeadline()
{
    if (m_deadline)
        return;
    m_deadline = Clock::instance().schedule(kEndDeadlineMs, [this] {
        m_deadline = 0;
        if (m_process && m_process->state() != QProcess::NotRunning) {
            qCWarning(lcBrowser) << "the browser did not end after closing; killed";
            m_process->kill();
        }
    });
}

void BrowserProcess::cancelDeadline()
{
    if (m_deadline)
        Clock::instance().cancel(std::exchange(m_deadline, 0));
}

void BrowserProcess::processFinished(int code, QProcess::ExitStatus status)
{
    readReplies();
    cancelDeadline();
    Journal::record(QStringLiteral("browser"), QStringLiteral("ended"));
    if (m_ended) {
        // A failure in a browser window ends the program, as anywhere else.
        Host::End();
        return;
    }
    if (status != QProcess::NormalExit || code != 0)
        qCWarning(lcBrowser) << "the browser ended abnormally:" << (status == QProcess::NormalExit ? code : -1);
    // The container closed just as more steps were on their way: they open
    // a new one, as they would have a moment later.
    if (m_closed && !m_unanswered.isEmpty() && !Host::ended()) {
        const QList<Operation> again = m_unanswered;
        start();
        for (const Operation &op : again)
            write(op);
        return;
    }
    Unload();
}

void BrowserProcess::Form_Unload() { stopProcess(); }

// Closing its input ends the browser process; one that does not end in
// good time is killed.
void BrowserProcess::stopProcess()
{
    cancelDeadline();
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(5000)) {
            qCWarning(lcBrowser) << "the browser did not end; killed";
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    m_process->deleteLater();
    m_process = nullptr;
}

} // namespace quorvix::site
