#include "Clipboard.h"

#include "Journal.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quorvix::Clipboard {

namespace {
bool keepFormat(const QString &format)
{
    // Image types are replaced; X11 bookkeeping targets are the system's.
    static const QStringList xOnly{QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"),
                                   QStringLiteral("TIMESTAMP"), QStringLiteral("SAVE_TARGETS")};
    if (format.startsWith(QLatin1String("image/")) || format.startsWith(QLatin1String("application/x-qt-image")))
        return false;
    return !xOnly.contains(format);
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
    if (const QMimeData *old = cb->mimeData(QClipboard::Clipboard)) {
        const QStringList formats = old->formats();
        for (const QString &f : formats)
            if (keepFormat(f))
                data->setData(f, old->data(f));
    }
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
