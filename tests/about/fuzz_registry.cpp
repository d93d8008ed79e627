// Any bytes as a registry export file: parsing never crashes, and what it
// keeps can be looked up again.
#include "Registry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace quorvix::Registry;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Store s;
    s.apply(bytes);
    s.apply(bytes); // applying twice is harmless
    for (const QString &k : s.keys())
        if (!s.hasKey(k))
            std::abort();
    return 0;
}
