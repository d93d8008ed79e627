#include "modTips.h"

#include "Files.h"

#include <QStringDecoder>

namespace quorvix::modTips {

namespace {
// A tip longer than this is cut short: the label would spend ages laying out
// a megabyte of text nobody reads.
constexpr qsizetype kMaxTipChars = 20000;
} // namespace

QList<QByteArray> tipLines(const QByteArray &fileBytes) { return Files::splitLines(fileBytes); }

QList<QByteArray> readTips(QIODevice &file) { return Files::readLines(file); }

QString tipText(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(line);
    if (utf8.hasError())
        text = QString::fromLatin1(line);
    if (text.size() > kMaxTipChars) {
        text.truncate(kMaxTipChars);
        text += QChar(0x2026);
    }
    return text;
}

bool showTipsFromSetting(const QString &stored)
{
    // Only "1" or "0" is ever written; anything else someone put there
    // shows the tips rather than hiding them for good. As a number, zero is
    // a sign at most and zeros, with blanks around; nothing may follow (a
    // conversion through C strings would stop at a NUL byte and read "0").
    const QString t = stored.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    if (i == t.size())
        return true;
    for (; i < t.size(); ++i)
        if (t.at(i) != u'0')
            return true;
    return false;
}

} // namespace quorvix::modTips
