#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

// What the tip window reads from outside: the tips file and its one stored
// setting. Pure functions, so they can be tried on any bytes.
namespace quorvix::modTips {

// The tips of a file's bytes: one per line, lines ending at CR or CR LF;
// the first Files::kMaxLines only.
QList<QByteArray> tipLines(const QByteArray &fileBytes);
// The tips of an open tips file, read no further than Files::kMaxTextBytes.
QList<QByteArray> readTips(QIODevice &file);
// The text shown for a tip: its bytes as UTF-8 when they are valid UTF-8,
// else as Windows-1252; cut short when absurdly long.
QString tipText(const QByteArray &line);
// "Show Tips at Startup" as stored: only a clean 0 turns the tips off.
bool showTipsFromSetting(const QString &stored);

} // namespace quorvix::modTips
