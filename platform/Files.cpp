#include "Files.h"

#include "Clock.h"
#include "Journal.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace quorvix::Files {

bool isNormalFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

QList<QByteArray> splitLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data.at(i) != '\r')
            continue;
        lines.append(data.mid(start, i - start));
        if (i + 1 < n && data.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(data.mid(start));
    return lines;
}

bool readLines(const QString &path, QList<QByteArray> &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = splitLines(f.readAll());
    return true;
}

} // namespace quorvix::Files

namespace quorvix::Launch {

bool program(const QString &path)
{
    Journal::record(QStringLiteral("launch"), path);
    // On the virtual clock nothing is started: the journal is the launch,
    // and whether it could start is whether the path is a program.
    if (Clock::instance().isVirtual()) {
        const QFileInfo fi(path);
        return fi.isFile() && fi.isExecutable();
    }
    return QProcess::startDetached(path, {});
}

} // namespace quorvix::Launch
