// Any bytes as the tips file, read as the tip window reads it: the tips are
// the file's lines in order, each with its terminator (CR or CR LF) taken
// off, up to the cap on lines and bytes; each is shown as valid UTF-8
// exactly as written, else byte for byte, and cut short when absurdly long.
#include "Files.h"
#include "modTips.h"

#include <QBuffer>

#include <algorithm>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file(&bytes);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QList<QByteArray> tips = modTips::readTips(file);
    if (tips.size() > Files::kMaxLines)
        std::abort();

    // Walk the file along the tips: each is the text up to the next CR.
    const qsizetype readable = std::min<qsizetype>(bytes.size(), Files::kMaxTextBytes);
    qsizetype pos = 0;
    for (const QByteArray &tip : tips) {
        if (tip.contains('\r')
            || QByteArrayView(bytes.constData() + pos, std::min(tip.size(), bytes.size() - pos)) != tip)
            std::abort();
        pos += tip.size();
        if (pos < readable) {
            if (bytes.at(pos) != '\r')
                std::abort();
            pos += (pos + 1 < readable && bytes.at(pos + 1) == '\n') ? 2 : 1;
        }
        const QString text = modTips::tipText(tip);
        if (text.size() > 20001 || text.isEmpty() != tip.isEmpty())
            std::abort();
        if (text.size() < 20000 && QString::fromUtf8(tip).toUtf8() == tip && text != QString::fromUtf8(tip))
            std::abort();
    }
    // Short of the cap on lines, nothing readable is left over.
    if (tips.size() < Files::kMaxLines && pos < readable)
        std::abort();
    return 0;
}
