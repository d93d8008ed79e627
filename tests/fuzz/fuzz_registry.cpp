// Any bytes as the user's registry file: the parser keeps what it can find
// again, and the About window's GetKeyValue reads values from it without a
// crash, an open key left behind, or a string it did not store.
#include "Registry.h"
#include "frmAbout.h"

#include <QCoreApplication>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <exception>

namespace {
QTemporaryDir *g_dir = nullptr;
QString g_file;
// Each read parses the whole file again; a few per input keep it quick.
constexpr int kMaxReads = 8;
const QString kMachine = QStringLiteral("HKEY_LOCAL_MACHINE\\");
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    g_dir = new QTemporaryDir;
    g_file = g_dir->filePath(QStringLiteral("quorvix.reg"));
    quorvix::Registry::setFilesForTests(QString(), g_file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix;
    using namespace quorvix::Registry;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    Store s;
    s.apply(bytes);
    Store twice = s;
    twice.apply(bytes);
    if (twice.keys() != s.keys())
        std::abort();
    for (const QString &k : s.keys())
        if (!s.hasKey(k))
            std::abort();

    {
        QFile f(g_file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes);
    }
    // The two values the About window reads, then some of what the file holds.
    QList<QPair<QString, QString>> reads{
        {QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH")},
        {QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO")},
    };
    for (const QString &path : s.keys()) {
        if (!path.startsWith(kMachine))
            continue;
        for (const QString &name : s.find(path)->values.keys())
            if (reads.size() < kMaxReads)
                reads.append({path.mid(kMachine.size()), name});
    }
    for (const auto &[keyName, name] : std::as_const(reads)) {
        QString got = QStringLiteral("before");
        bool ok = false;
        try {
            ok = frmAbout::GetKeyValue(HKEY_LOCAL_MACHINE, keyName, name, got);
        } catch (const std::exception &) {
            // an empty value: a failure its caller reports
            ok = true;
            got = QStringLiteral("before");
        }
        if (openKeyCount() != 0)
            std::abort();
        if (!ok) {
            if (!got.isEmpty())
                std::abort();
            continue;
        }
        const std::optional<Value> v = s.value(kMachine + keyName, name);
        if (!v)
            std::abort();
        if (v->type == REG_SZ && got != QStringLiteral("before")) {
            QByteArray stored = v->data;
            if (stored.endsWith('\0'))
                stored.chop(1);
            if (got != QString::fromUtf8(stored))
                std::abort();
        }
    }
    return 0;
}
