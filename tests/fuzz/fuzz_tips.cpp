// Any bytes as the tips file: splitting it into tips and decoding each tip
// for the window never crashes, never keeps a line end, and shows valid
// UTF-8 exactly as written.
#include "modTips.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> tips = modTips::tipLines(bytes);
    qsizetype kept = 0;
    for (const QByteArray &tip : tips) {
        if (tip.contains('\r'))
            std::abort();
        kept += tip.size();
        const QString text = modTips::tipText(tip);
        if (text.size() > 20001)
            std::abort();
        if (text.size() < 20000 && QString::fromUtf8(tip).toUtf8() == tip && text != QString::fromUtf8(tip))
            std::abort();
        if (text.isEmpty() != tip.isEmpty())
            std::abort();
    }
    if (kept > bytes.size())
        std::abort();
    return 0;
}
