// Any bytes as the stored setting: first as the value itself, then as the
// whole settings file. Reading never crashes; the tips are hidden exactly
// when the value is a zero, written with any blanks around it (and, being
// converted to a number, with a sign or more zeros); writing another key
// keeps it, and a choice written over a broken file is read back as written.
#include "App.h"
#include "modTips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir *g_home = nullptr;
const QString kSection = QStringLiteral("Options");
const QString kKey = QStringLiteral("Show Tips at Startup");

// The rule as a pattern: blanks, an optional sign, one or more '0', blanks.
bool isZero(const QString &s)
{
    static const QRegularExpression zero(QStringLiteral("\\A[+-]?0+\\z"));
    return zero.match(s.trimmed()).hasMatch();
}

void check(const QString &value)
{
    const bool shows = quorvix::modTips::showTipsFromSetting(value);
    if (shows == isZero(value))
        std::abort();
    // A few facts that hold whatever the rule's wording.
    if (value == QLatin1String("1") && !shows)
        std::abort();
    if (value.trimmed() == QLatin1String("0") && shows)
        std::abort();
    for (QChar c : value)
        if (c >= u'1' && c <= u'9' && !shows)
            std::abort();
    // Blanks around it never matter.
    if (quorvix::modTips::showTipsFromSetting(QStringLiteral(" \t") + value + QStringLiteral("\r\n ")) != shows)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    // Every run rewrites the file twice: the test runs this in a temporary
    // folder in memory (run_fuzzer.sh), which it removes afterwards.
    g_home = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", g_home->path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    check(QString::fromUtf8(bytes));
    check(QString::fromLatin1(bytes));

    const QString file = Settings::filePath();
    QDir().mkpath(QFileInfo(file).path());
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes);
    }
    const QString stored = Settings::read(kSection, kKey, QStringLiteral("1"));
    check(stored);
    // Another part of the program writing its own key keeps this one.
    Settings::write(QStringLiteral("Browser"), QStringLiteral("Site"), QStringLiteral("http://127.0.0.1/"));
    if (Settings::read(kSection, kKey, QStringLiteral("1")) != stored)
        std::abort();
    // Whatever the file held, the user's choice sticks.
    for (const char *choice : {"0", "1"}) {
        Settings::write(kSection, kKey, QString::fromLatin1(choice));
        const QString back = Settings::read(kSection, kKey, QStringLiteral("x"));
        if (back != QLatin1String(choice) || modTips::showTipsFromSetting(back) != (choice[0] == '1'))
            std::abort();
    }
    return 0;
}
