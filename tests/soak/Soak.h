#pragma once

// Long runs of one user action on the virtual clock, with the process's
// resident memory sampled after each round.
#include "Form.h"

#include <QApplication>
#include <QFile>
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

// VmRSS of this process in kB.
inline qint64 residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Unloads every loaded window but those named, as the user closing them.
inline void closeAllBut(const QStringList &keep)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<Form *>(w); f && f->loaded() && !keep.contains(f->formName()))
            f->Unload();
}

// The heap in use, in kB: what this program and Qt hold through malloc.
inline qint64 heapKb() { return qint64(mallinfo2().uordblks / 1024); }

enum class Measure {
    None,
    Resident,
    // What this program and Qt hold, apart from pages the process maps
    // for other reasons.
    Heap,
};

// Runs `round` `rounds` times (at least 8) and checks that memory grew by
// less than 2 % from the second hundred rounds to the last hundred; runs
// shorter than 400 rounds compare their second and last quarters. Under
// AddressSanitizer freed memory sits in quarantine and the sizes say
// nothing; there the leak checker at exit does the judging.
inline bool run(int rounds, const std::function<void(int)> &round, Measure measure = Measure::Resident)
{
    // Qt's cache of drawn looks is keyed by each window's palette and is
    // trimmed by a wall-clock timer that the virtual clock never reaches; the
    // real program empties it at rest. Without it the figures are ours alone.
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    const auto restore = qScopeGuard([cacheLimit] { QPixmapCache::setCacheLimit(cacheLimit); });
    QList<qint64> rss;
    rss.reserve(rounds);
    const qint64 rssBefore = residentKb();
    for (int i = 0; i < rounds; ++i) {
        round(i);
        if (QTest::currentTestFailed())
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        rss << (measure == Measure::Heap ? heapKb() : residentKb());
    }
#ifndef QUORVIX_SOAK_ASAN
    if (measure == Measure::None)
        return true;
    const int span = std::min(100, rounds / 4);
    const qint64 second = *std::max_element(rss.begin() + span, rss.begin() + 2 * span);
    const qint64 last = *std::max_element(rss.end() - span, rss.end());
    // Not through the message handler: the offscreen platform's warnings use
    // up the test's message allowance.
    const char *what = measure == Measure::Heap ? "heap in use" : "resident memory";
    std::printf("%s: %lld kB in rounds %d-%d, %lld kB in the last %d\n", what, second, span, 2 * span - 1, last, span);
    if (measure == Measure::Heap)
        std::printf("resident memory: %lld kB before, %lld kB after\n", rssBefore, residentKb());
    if (last * 100 >= second * 102) {
        QTest::qFail(
            qPrintable(QStringLiteral("%1 grew from %2 kB to %3 kB").arg(QLatin1String(what)).arg(second).arg(last)),
            __FILE__, __LINE__);
        return false;
    }
#endif
    return true;
}

} // namespace soak
