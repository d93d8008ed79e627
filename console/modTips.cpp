#include "modTips.h"

#include "Files.h"

#include <QStringDecoder>

namespace quorvix::modTips {

namespace {
// A tip longer than this is cut short: the label would spend ages laying out
// a megabyte of text nobody reads.
constexpr qsizetype kMaxTipChars = 20000;

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F. The five codes
// it leaves undefined keep their own value, as Windows maps them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}
} // namespace

QList<QByteArray> tipLines(const QByteArray &fileBytes) { return Files::splitLines(fileBytes); }

QList<QByteArray> readTips(QIODevice &file) { return Files::readLines(file); }

QString tipText(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(line);
    if (utf8.hasError())
        text = fromWindows1252(line); // as Notepad writes it on Windows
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
