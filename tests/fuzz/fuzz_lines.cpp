// Any bytes as a text file of lines: splitting never crashes and never loses
// or invents a byte other than the line ends.
#include "Files.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = quorvix::Files::splitLines(bytes, std::numeric_limits<qsizetype>::max());
    qsizetype kept = 0;
    for (const QByteArray &l : lines) {
        if (l.contains('\r'))
            std::abort();
        kept += l.size();
    }
    qsizetype crs = bytes.count('\r');
    qsizetype crlfs = bytes.count("\r\n");
    if (kept != bytes.size() - crs - crlfs)
        std::abort();
    return 0;
}
