#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace quorvix::Files {

// A normal file: exists, is a regular file, is not hidden.
bool isNormalFile(const QString &path);
// The path of a file in a folder whose name matches ignoring case, the exact
// name first; empty when there is none.
QString findIgnoringCase(const QString &dirPath, const QString &name);
// Text files of lines are read this far only: a tips file is a few
// kilobytes, and 100 MB of bare CRs would otherwise be 100 million lines.
constexpr qint64 kMaxTextBytes = 4 * 1024 * 1024;
constexpr qsizetype kMaxLines = 10000;

// Lines end at CR or CR LF; a lone LF does not end a line; a last line
// without terminator still counts; an empty file has no lines. No more
// than maxLines are given, the first ones.
QList<QByteArray> splitLines(const QByteArray &data, qsizetype maxLines = kMaxLines);
// The lines of the first kMaxTextBytes of a file open for reading.
QList<QByteArray> readLines(QIODevice &file);
// The same for a file by path; false when it cannot be read.
bool readLines(const QString &path, QList<QByteArray> &lines);

} // namespace quorvix::Files

namespace quorvix::Launch {
// An absolute path of an executable regular file.
bool isProgram(const QString &path);
// Starts a program by its absolute path, without a shell, with no
// arguments; returns at once. False when the path is not a program or it
// could not be started.
bool program(const QString &path);
} // namespace quorvix::Launch
