#include "Clipboard.h"

#include "Journal.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace quorvix::Clipboard {

namespace {

// Only text is carried over beside a new picture. Every format of another
// program is a blocking request to it, so few are asked for, within one
// time budget, and none that is too big to be a text worth pasting.
constexpr qsizetype kMaxKeptBytes = 1024 * 1024;
constexpr qint64 kKeepBudgetMs = 1000;
// Password managers mark what they copy with this; such text is not kept
// alive in our process after they have cleared theirs.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

bool isKeptText(const QString &format)
{
    return format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;charset="))
           || format == QLatin1String("text/html");
}

void keepText(const QMimeData &old, QMimeData &into)
{
    QElapsedTimer spent;
    spent.start();
    const QStringList formats = old.formats();
    if (formats.contains(kSecretHint)) {
        qCDebug(lcClipboard) << "secret text not kept beside the picture";
        return;
    }
    for (const QString &f : formats) {
        if (!isKeptText(f))
            continue;
        if (spent.elapsed() > kKeepBudgetMs) {
            qCDebug(lcClipboard) << "clipboard owner too slow; no more formats kept";
            return;
        }
        const QByteArray bytes = old.data(f);
        if (bytes.isEmpty() || bytes.size() > kMaxKeptBytes)
            continue;
        into.setData(f, bytes);
    }
}

} // namespace

void clear()
{
    Journal::record(QStringLiteral("clipboard"), QStringLiteral("clear"));
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void putPicture(const Picture &picture)
{
    Journal::record(QStringLiteral("clipboard"), QStringLiteral("put ") + picture.name);
    QClipboard *cb = QGuiApplication::clipboard();
    auto *data = new QMimeData;
    if (const QMimeData *old = cb->mimeData(QClipboard::Clipboard))
        keepText(*old, *data);
    data->setImageData(picture.image);
    // Encoded once here: left to Qt, every program that pastes would wait
    // for the picture to be encoded again.
    QByteArray png;
    QBuffer out(&png);
    if (out.open(QIODevice::WriteOnly) && picture.image.save(&out, "PNG"))
        data->setData(QStringLiteral("image/png"), png);
    cb->setMimeData(data, QClipboard::Clipboard);
}

} // namespace quorvix::Clipboard
