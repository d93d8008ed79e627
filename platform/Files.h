#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvix::Files {

// A normal file: exists, is a regular file, is not hidden.
bool isNormalFile(const QString &path);
// Lines end at CR or CR LF; a lone LF does not end a line; a last line
// without terminator still counts; an empty file has no lines.
QList<QByteArray> splitLines(const QByteArray &data);
// Reads a whole text file and splits it; false when it cannot be read.
bool readLines(const QString &path, QList<QByteArray> &lines);

} // namespace quorvix::Files

namespace quorvix::Launch {
// Starts a program by path, without a shell, with no arguments; returns at
// once. False when it could not be started.
bool program(const QString &path);
} // namespace quorvix::Launch
