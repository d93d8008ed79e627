#pragma once

#include <QString>
#include <QVariant>

namespace quorvix {

// Facts of the application and the small services every window reaches.
namespace App {
QString path();    // directory of the executable
QString exeName(); // the executable's name without extension
QString title();   // "Virtual Quorvix"
struct Version {
    int major, minor, revision;
};
Version version(); // 1.4.0
// "Version " major "." minor "." revision.
QString versionText(Version v = version());
// The named entry of a module beside the executable (looked for there only),
// loaded on first use and kept; nullptr with the reason in *error otherwise.
QFunctionPointer moduleEntry(const QString &module, const char *entry, QString *error);
} // namespace App

// Per-application settings: INI file "<exe>/<exe>.ini" in the XDG config
// folder, application = the executable's name.
namespace Settings {
QString read(const QString &section, const QString &key, const QString &defaultValue);
void write(const QString &section, const QString &key, const QString &value);
QString filePath();
} // namespace Settings

// Random numbers in [0, 1). Tests may queue the values the next draws return.
namespace Random {
void randomize();
double next();
void queueForTests(const QList<double> &values);
} // namespace Random

} // namespace quorvix
