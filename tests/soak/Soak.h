#pragma once

// Long runs of one user action on the virtual clock, with the heap the
// process holds sampled after each round.
#include "Form.h"

#include <QApplication>
#include <QList>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVIX_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVIX_SOAK_ASAN 1
#endif
#endif

namespace soak {

using namespace quorvix;

// The heap this process holds, in bytes: what the program and Qt keep
// through malloc, on the heap and in mapped blocks, once the allocator has
// given back what it can. Unlike resident memory it does not move with the
// pages the kernel lets the process keep, which depends on the machine's load.
inline qint64 heapBytes()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// The smallest stamp picture (150 x 100 at 32 bits): a run that kept one
// stamp a round grows by at least this much a round.
constexpr qint64 kStampBytes = 150 * 100 * 4;

// Unloads every loaded window but those named, as the user closing them.
inline void closeAllBut(const QStringList &keep)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Form *>(w); f && f->loaded() && !keep.contains(f->formName()))
            f->Unload();
}

// Runs `round` `rounds` times (at least 8) and checks that the heap in use
// grew by less than `limitBytes` from the second hundred rounds to the last
// hundred (runs shorter than 400 rounds compare their second and last
// quarters), and that as many widgets live at the end as after the first
// rounds. Under AddressSanitizer freed memory sits in quarantine and the
// sizes say nothing; there the leak checker at exit does the judging.
inline bool run(int rounds, const std::function<void(int)> &round, qint64 limitBytes = kStampBytes)
{
    // Qt's cache of drawn looks is keyed by each window's palette and is
    // trimmed by a wall-clock timer that the virtual clock never reaches; the
    // real program empties it at rest. Without it the figures are ours alone.
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    const auto restore = qScopeGuard([cacheLimit] { QPixmapCache::setCacheLimit(cacheLimit); });
    const int span = std::min(100, rounds / 4);
    QList<qint64> heap;
    heap.reserve(rounds);
    qsizetype widgetsEarly = 0;
    for (int i = 0; i < rounds; ++i) {
        round(i);
        if (QTest::currentTestFailed())
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
#ifndef QUORVIX_SOAK_ASAN
        heap << heapBytes();
#endif
        if (i == 2 * span - 1)
            widgetsEarly = QApplication::allWidgets().size();
    }
    const qsizetype widgetsLast = QApplication::allWidgets().size();
    std::printf("widgets alive: %lld after round %d, %lld after the last\n", qint64(widgetsEarly), 2 * span - 1,
                qint64(widgetsLast));
    if (widgetsLast != widgetsEarly) {
        QTest::qFail(qPrintable(QStringLiteral("%1 widgets after round %2, %3 after the last")
                                    .arg(widgetsEarly)
                                    .arg(2 * span - 1)
                                    .arg(widgetsLast)),
                     __FILE__, __LINE__);
        return false;
    }
#ifndef QUORVIX_SOAK_ASAN
    const qint64 second = *std::max_element(heap.begin() + span, heap.begin() + 2 * span);
    const qint64 last = *std::max_element(heap.end() - span, heap.end());
    // Not through the message handler: the offscreen platform's warnings use
    // up the test's message allowance.
    std::printf("heap in use: %lld bytes in rounds %d-%d, %lld in the last %d (limit: %lld more)\n", second, span,
                2 * span - 1, last, span, limitBytes);
    if (last - second >= limitBytes) {
        QTest::qFail(qPrintable(QStringLiteral("the heap in use grew from %1 to %2 bytes, by %3 or more")
                                    .arg(second)
                                    .arg(last)
                                    .arg(limitBytes)),
                     __FILE__, __LINE__);
        return false;
    }
#else
    Q_UNUSED(limitBytes);
#endif
    return true;
}

} // namespace soak
