/*
 * Reads text files as lines, with caps on bytes and lines, finds a file in a folder ignoring case,
 * and starts programs named by absolute path. Lines end at CR or CR LF, so a file written with
 * bare LF reads as one line.
 */
#include "Files.h"

#include "Journal.h"

#include <QDir>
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

QString findIgnoringCase(const QString &dirPath, const QString &name)
{
    const QDir dir(dirPath);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QString lower = name.toLower();
    // Hidden files are listed too, so a hidden file can match here even though isNormalFile would
    // turn it down.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &e : entries)
        if (e.toLower() == lower)
            return dir.filePath(e);
    return {};
}

QList<QByteArray> splitLines(const QByteArray &data, qsizetype maxLines)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    // The loop stops as soon as maxLines lines are taken, so the rest of the data is never
    // scanned.
    for (qsizetype i = 0; i < n && lines.size() < maxLines; ++i) {
        if (data.at(i) != '\r')
            continue;
        lines.append(data.mid(start, i - start));
        // CR LF counts as one terminator. For "a\r\nb", the CR at 1 gives "a", i moves to the LF
        // at 2 and start becomes 3, and the tail gives "b".
        if (i + 1 < n && data.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // The unterminated tail is added only while there is room. Data that ends in CR leaves start
    // equal to n, so no empty last line is added.
    if (start < n && lines.size() < maxLines)
        lines.append(data.mid(start));
    return lines;
}

// Only the first kMaxTextBytes are read; a longer file is cut there, possibly mid-line.
QList<QByteArray> readLines(QIODevice &file) { return splitLines(file.read(kMaxTextBytes)); }

bool readLines(const QString &path, QList<QByteArray> &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = readLines(f);
    return true;
}

} // namespace quorvix::Files

namespace quorvix::Launch {

bool isProgram(const QString &path)
{
    // Only a program named in full: a bare name would be looked up on PATH,
    // and the text up to a NUL byte is all the system would see.
    if (path.isEmpty() || path.contains(QChar(0)) || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

bool program(const QString &path)
{
    // The attempt is journaled before the check, so refused paths are recorded as well.
    Journal::record(QStringLiteral("launch"), path);
    if (!isProgram(path)) {
        qCDebug(lcWindow) << "not a program:" << path;
        return false;
    }
    return QProcess::startDetached(path, {});
}

} // namespace quorvix::Launch
