#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcWindow)
Q_DECLARE_LOGGING_CATEGORY(lcClipboard)
Q_DECLARE_LOGGING_CATEGORY(lcTray)
Q_DECLARE_LOGGING_CATEGORY(lcPrint)
Q_DECLARE_LOGGING_CATEGORY(lcBrowser)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace quorvix {

// Logs "startup <step> <ms>" to quorvix.startup (off by default), the ms on
// the system's monotonic clock, so that a tool that started the program can
// set each step of the start-up beside its own instants.
void startupStep(const char *step);

// What the system did, with the clock's instant. Always logged to the
// subsystem's category (off by default); kept in memory only when enabled,
// which tests do.
//
// Kinds: cue, sound (default sound), load, show, modal, hide, unload, state,
// back, clipboard, print, launch, url, browser (a step sent to the browser
// process), msgbox, popup, tray, end.
struct JournalEntry {
    qint64 t;
    QString kind;
    QString detail;
    QString text() const;
};

class Journal {
public:
    static void record(const QString &kind, const QString &detail = {});
    static void setEnabled(bool on);
    static void clear();
    static const QList<JournalEntry> &entries();
    // "t kind detail" lines, optionally only of the given kinds.
    static QStringList lines(const QStringList &kinds = {});
    // "kind detail" lines without instants.
    static QStringList events(const QStringList &kinds = {});
};

} // namespace quorvix
