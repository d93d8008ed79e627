#pragma once

#include "Form.h"

#include <QProcess>
#include <QStringList>

namespace quorvix::site {

// The browser process as the program sees it: a window of the host that is
// loaded while the process, and so the browser container, is open. Loading
// it starts the process; the process ending (its container closed) unloads
// it, and the program ends as after any last window. Unloading or
// destroying it any other way (Quit, End) ends the process.
class BrowserProcess : public Form {
    Q_OBJECT
public:
    BrowserProcess();
    ~BrowserProcess() override;

    void Form_Load() override;
    // Sends one operation's steps; they run in order after those sent
    // before.
    void send(const QStringList &steps);
    qint64 processId() const;

    // The executable, quorvix-browser beside the program's.
    static QString program();
    static bool available();
    // Tests start a stand-in; on the virtual clock nothing is started
    // without one.
    static void setProgramForTests(const QString &program, const QStringList &arguments = {});
    static bool programSetForTests();

    // How long a browser that has reported its end may take to exit
    // before it is killed, on the program's clock.
    static constexpr qint64 kEndDeadlineMs = 5000;

protected:
    void Form_Unload() override;

private:
    struct Operation {
        qint64 sync;
        QStringList steps;
    };
    void start();
    void write(const Operation &op);
    void readReplies();
    void processFinished(int code, QProcess::ExitStatus status);
    void stopProcess();
    void endDeadline();
    void cancelDeadline();

    QProcess *m_process = nullptr;
    QList<Operation> m_unanswered; // sent, not yet reported done
    qint64 m_nextSync = 1;
    QByteArray m_replies;
    bool m_skipping = false; // the rest of an overlong reply is dropped
    quint64 m_deadline = 0;  // the clock's handle, while one runs
    bool m_closed = false;   // the browser reported its container closed
    bool m_ended = false;    // the browser reported that a failure ended the program
};

} // namespace quorvix::site
