/*
 * Holds the application facts, the settings store and the random source. Each settings call opens
 * a fresh QSettings keyed by the executable's name. Random draws return any values queued for
 * tests first, then values from a generator seeded with 1 until randomize reseeds it from
 * wall-clock time mixed with Clock time.
 */
#include "App.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRandomGenerator>
#include <QSettings>

namespace quorvix {

namespace App {
QString path() { return QCoreApplication::applicationDirPath(); }
QString exeName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
QString title() { return QStringLiteral("Virtual Quorvix"); }
Version version() { return {1, 4, 0}; }
QString versionText(Version v) { return QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision); }
QFunctionPointer moduleEntry(const QString &module, const char *entry, QString *error)
{
    // The module name is joined to the executable's directory, so no other path is searched.
    QLibrary lib(QDir(path()).filePath(module));
    const QFunctionPointer fn = lib.resolve(entry);
    // The reason is written only on failure, and only when a place for it was given.
    if (!fn && error)
        *error = lib.errorString();
    return fn;
}
} // namespace App

namespace Settings {
namespace {
QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, App::exeName(), App::exeName()); }
} // namespace

QString read(const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings s = store();
    // The key is "section/key", so read("Audio", "Volume") reads Volume in the [Audio] group.
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void write(const QString &section, const QString &key, const QString &value)
{
    QSettings s = store();
    s.setValue(section + QLatin1Char('/') + key, value);
    // sync writes the file at once instead of when the object is destroyed.
    s.sync();
}

QString filePath() { return store().fileName(); }
} // namespace Settings

namespace Random {
namespace {
// The fixed seed 1 gives the same sequence on every run until randomize is called.
QRandomGenerator g_gen(1u);
QList<double> g_queued;
} // namespace

void randomize() { g_gen.seed(quint32(QDateTime::currentMSecsSinceEpoch() ^ quint64(Clock::instance().now()))); }

double next()
{
    // Queued values are returned first-in, first-out, each only once.
    if (!g_queued.isEmpty())
        return g_queued.takeFirst();
    return g_gen.generateDouble();
}

void queueForTests(const QList<double> &values) { g_queued = values; }
} // namespace Random

} // namespace quorvix
