/*
 * Gives each subsystem a logging category, all silent below warnings by default, and keeps a
 * process-wide journal of what the system did. Journal::record stamps each event with the
 * program's clock, sends it to the category its kind maps to, and appends it to the shared list
 * only while the journal is enabled. lines and events read that list back, optionally filtered by
 * kind. startupStep instead stamps on the system's monotonic clock and writes only to the startup
 * category.
 */
#include "Journal.h"

#include "Clock.h"

#include <time.h>

// QtWarningMsg keeps each category's debug output off until logging rules enable it, so the
// isDebugEnabled checks below usually return early.
Q_LOGGING_CATEGORY(lcSound, "quorvix.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWindow, "quorvix.window", QtWarningMsg)
Q_LOGGING_CATEGORY(lcClipboard, "quorvix.clipboard", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTray, "quorvix.tray", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPrint, "quorvix.print", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBrowser, "quorvix.browser", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStartup, "quorvix.startup", QtWarningMsg)

namespace quorvix {

void startupStep(const char *step)
{
    // Checked first so that reading the clock and formatting cost nothing while the category is
    // off.
    if (!lcStartup().isDebugEnabled())
        return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds with a microsecond fraction: tv_sec 12 and tv_nsec 345678000 print as
    // 12345.678.
    qCDebug(lcStartup, "startup %s %.3f", step, double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6);
}

namespace {
bool g_enabled = false;
QList<JournalEntry> g_entries;

// Any kind not listed here, such as load, show or msgbox, falls to the window category.
const QLoggingCategory &categoryOf(const QString &kind)
{
    if (kind == QLatin1String("cue") || kind == QLatin1String("sound"))
        return lcSound();
    if (kind == QLatin1String("clipboard"))
        return lcClipboard();
    if (kind == QLatin1String("tray"))
        return lcTray();
    if (kind == QLatin1String("print"))
        return lcPrint();
    if (kind == QLatin1String("url") || kind == QLatin1String("browser"))
        return lcBrowser();
    return lcWindow();
}
} // namespace

QString JournalEntry::text() const
{
    // Time 1500, kind "show" and detail "Main" give "1500 show Main"; with an empty detail just
    // "1500 show".
    QString s = QString::number(t) + QLatin1Char(' ') + kind;
    if (!detail.isEmpty())
        s += QLatin1Char(' ') + detail;
    return s;
}

void Journal::record(const QString &kind, const QString &detail)
{
    // The program's clock, not the monotonic one that startupStep reads.
    const qint64 t = Clock::instance().now();
    const QLoggingCategory &cat = categoryOf(kind);
    // The logger carries the category's name so the message appears under it; noquote keeps the
    // strings unquoted.
    if (cat.isDebugEnabled())
        QMessageLogger(nullptr, 0, nullptr, cat.categoryName()).debug().noquote() << kind << detail;
    // Logging does not depend on the flag; turning it off stops the list growing but keeps entries
    // until clear.
    if (g_enabled)
        g_entries.append({t, kind, detail});
}

void Journal::setEnabled(bool on) { g_enabled = on; }

void Journal::clear() { g_entries.clear(); }

const QList<JournalEntry> &Journal::entries() { return g_entries; }

QStringList Journal::lines(const QStringList &kinds)
{
    QStringList out;
    // An empty kinds list keeps every entry.
    for (const JournalEntry &e : std::as_const(g_entries))
        if (kinds.isEmpty() || kinds.contains(e.kind))
            out << e.text();
    return out;
}

QStringList Journal::events(const QStringList &kinds)
{
    QStringList out;
    for (const JournalEntry &e : std::as_const(g_entries))
        if (kinds.isEmpty() || kinds.contains(e.kind))
            out << (e.detail.isEmpty() ? e.kind : e.kind + QLatin1Char(' ') + e.detail);
    return out;
}

} // namespace quorvix
