// Any bytes as the stored setting: first as the value itself, then as the
// whole settings file. Reading never crashes, only a clean 0 hides the tips,
// writing another key keeps it, and a choice written over a broken file is
// read back as written.
#include "App.h"
#include "modTips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir *g_home = nullptr;
const QString kSection = QStringLiteral("Options");
const QString kKey = QStringLiteral("Show Tips at Startup");

bool cleanZero(const QString &s)
{
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    return ok && v == 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    // In memory where there is a tmpfs: every run rewrites the file twice.
    const QString shm = QStringLiteral("/dev/shm");
    g_home = QFileInfo(shm).isWritable() ? new QTemporaryDir(shm + QStringLiteral("/fuzz_setting-XXXXXX"))
                                         : new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", g_home->path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    for (const QString &value : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)})
        if (modTips::showTipsFromSetting(value) == cleanZero(value))
            std::abort();

    const QString file = Settings::filePath();
    QDir().mkpath(QFileInfo(file).path());
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes);
    }
    const QString stored = Settings::read(kSection, kKey, QStringLiteral("1"));
    if (modTips::showTipsFromSetting(stored) == cleanZero(stored))
        std::abort();
    // Another part of the program writing its own key keeps this one.
    Settings::write(QStringLiteral("Browser"), QStringLiteral("Site"), QStringLiteral("http://127.0.0.1/"));
    if (Settings::read(kSection, kKey, QStringLiteral("1")) != stored)
        std::abort();
    // Whatever the file held, the user's choice sticks.
    for (const char *choice : {"0", "1"}) {
        Settings::write(kSection, kKey, QString::fromLatin1(choice));
        if (Settings::read(kSection, kKey, QStringLiteral("x")) != QLatin1String(choice))
            std::abort();
    }
    return 0;
}
