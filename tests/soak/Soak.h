#pragma once

// Long runs of one user action on the virtual clock, with the process's
// resident memory sampled after each round.
#include "Form.h"

#include <QApplication>
#include <QFile>
#include <QList>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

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

// Runs `round` `rounds` times (at least 8) and checks that resident memory
// grew by less than 2 % from the second hundred rounds to the last hundred;
// runs shorter than 400 rounds compare their second and last quarters. Under AddressSanitizer freed memory sits in quarantine and the
// sizes say nothing; there the leak checker at exit does the judging.
inline bool run(int rounds, const std::function<void(int)> &round)
{
    QList<qint64> rss;
    rss.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        round(i);
        if (QTest::currentTestFailed())
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        rss << residentKb();
    }
#ifndef QUORVIX_SOAK_ASAN
    const int span = std::min(100, rounds / 4);
    const qint64 second = *std::max_element(rss.begin() + span, rss.begin() + 2 * span);
    const qint64 last = *std::max_element(rss.end() - span, rss.end());
    // Not through the message handler: the offscreen platform's warnings use
    // up the test's message allowance.
    std::printf("resident memory: %lld kB in rounds %d-%d, %lld kB in the last %d\n", second, span, 2 * span - 1,
                last, span);
    if (last * 100 >= second * 102) {
        QTest::qFail(qPrintable(QStringLiteral("resident memory grew from %1 kB to %2 kB").arg(second).arg(last)),
                     __FILE__, __LINE__);
        return false;
    }
#endif
    return true;
}

} // namespace soak
