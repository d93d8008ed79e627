/*
 * Implements the shared Clock state, a RealClock on Qt timers and a VirtualClock on an ordered
 * queue. instance hands out the installed clock, or a function-static RealClock when none is
 * installed. RealClock gives each schedule call its own single-shot QTimer keyed by handle, and
 * starts a settle timer once no timer remains. VirtualClock keys its queue by (due time,
 * sequence), so callbacks run in time order and ties run in scheduling order. step moves virtual
 * time to the next due time, runs one callback and flushes deferred deletes once no callback is
 * running.
 */
#include "Clock.h"

#include "Form.h"
#include "RealClock.h"
#include "VirtualClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPixmapCache>
#include <QTimer>

#include <malloc.h>

#include <stdexcept>

namespace quorvix {

namespace {
Clock *g_installed = nullptr;
}

Clock &Clock::instance()
{
    if (!g_installed) {
        static RealClock real;
        return real;
    }
    return *g_installed;
}

void Clock::install(Clock *clock) { g_installed = clock; }

void Clock::halt()
{
    // The flag is set first, so any schedule call made after this returns handle 0, and wake lets
    // each nested waitUntil loop see the flag and return.
    m_halted = true;
    cancelAll();
    wake();
}

// ---------------------------------------------------------------- real

RealClock::RealClock()
{
    m_elapsed.start();
    // Once nothing is scheduled any more, Qt's pixmap cache is emptied: left
    // alone, it wakes the idle program half a minute later to trim itself.
    // The pictures and sounds of the last scene are freed by then, and the
    // heap gives their pages back to the system.
    m_settle = new QTimer;
    m_settle->setSingleShot(true);
    m_settle->setInterval(1000);
    QObject::connect(m_settle, &QTimer::timeout, m_settle, [this] {
        if (m_timers.isEmpty() && QCoreApplication::instance()) {
            QPixmapCache::clear();
            malloc_trim(0);
        }
    });
}

RealClock::~RealClock()
{
    cancelAll();
    // After the application has gone its timers cannot be stopped any more.
    if (QCoreApplication::instance())
        delete m_settle;
}

void RealClock::settleWhenIdle()
{
    if (m_timers.isEmpty() && !m_halted)
        m_settle->start();
}

qint64 RealClock::now() const { return m_elapsed.elapsed(); }

Clock::Handle RealClock::schedule(qint64 delayMs, Callback cb)
{
    if (m_halted)
        return 0;
    // Handle 0 is returned only while halted, and Timer treats 0 as "nothing scheduled".
    const Handle h = m_next++;
    auto *t = new QTimer;
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    m_timers.insert(h, t);
    m_settle->stop();
    QObject::connect(t, &QTimer::timeout, t, [this, h, t, cb = std::move(cb)]() {
        // The entry is removed before the callback runs, so a cancel(h) inside the callback finds
        // nothing to stop; the callback is skipped if halt came in the meantime.
        m_timers.remove(h);
        t->deleteLater();
        if (!m_halted)
            Host::guard(cb);
        settleWhenIdle();
    });
    // A negative delay becomes 0.
    t->start(int(qMax<qint64>(0, delayMs)));
    return h;
}

void RealClock::cancel(Handle h)
{
    // An unknown or already fired handle takes nullptr, and nothing happens.
    if (QTimer *t = m_timers.take(h)) {
        t->stop();
        t->deleteLater();
        settleWhenIdle();
    }
}

void RealClock::cancelAll()
{
    for (QTimer *t : std::as_const(m_timers)) {
        t->stop();
        t->deleteLater();
    }
    m_timers.clear();
}

void RealClock::waitUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    // Every nested loop is registered, so that wake can exit each one, and each then tests its
    // condition again before running again.
    m_loops.append(&loop);
    while (!m_halted && !done())
        loop.exec();
    m_loops.removeOne(&loop);
}

void RealClock::wake()
{
    for (QEventLoop *l : std::as_const(m_loops))
        l->exit();
}

// ---------------------------------------------------------------- virtual

Clock::Handle VirtualClock::schedule(qint64 delayMs, Callback cb)
{
    if (m_halted)
        return 0;
    const quint64 seq = ++m_seq;
    // Two callbacks due at 100 run in the order they were scheduled, because the sequence number
    // breaks the tie; the sequence number is also the handle.
    m_queue.emplace(std::make_pair(m_now + qMax<qint64>(0, delayMs), seq), std::move(cb));
    return seq;
}

void VirtualClock::cancel(Handle h)
{
    // The queue is ordered by time and not by handle, so cancel has to search it.
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->first.second == h) {
            m_queue.erase(it);
            return;
        }
    }
}

void VirtualClock::block(qint64 ms)
{
    if (m_halted)
        return;
    if (onBlock)
        onBlock(ms);
    m_now += qMax<qint64>(0, ms);
}

qint64 VirtualClock::nextDue() const { return m_queue.empty() ? -1 : m_queue.begin()->first.first; }

bool VirtualClock::step()
{
    if (m_queue.empty() || m_halted)
        return false;
    auto it = m_queue.begin();
    // block may have moved time past a due instant, and time never goes back: a callback due at 50
    // after block(100) runs at 100.
    m_now = qMax(m_now, it->first.first);
    // The callback is taken out before it runs, so it can schedule or cancel freely.
    Callback cb = std::move(it->second);
    m_queue.erase(it);
    // The depth counts callbacks on the stack, since a callback that waits steps further callbacks
    // inside itself.
    ++m_depth;
    cb();
    --m_depth;
    collect();
    return true;
}

void VirtualClock::collect()
{
    // Windows unloaded from their own handlers are deleted only once no
    // handler is on the stack any more.
    if (m_depth == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void VirtualClock::waitUntil(const std::function<bool()> &done)
{
    while (!m_halted && !done()) {
        // An empty queue means nothing could ever make done() true.
        if (!step())
            throw std::runtime_error("virtual clock: waiting, but nothing is scheduled");
    }
}

void VirtualClock::runFor(qint64 ms)
{
    // From now 0, runFor(100) runs callbacks due at 40 and at 100, leaves one due at 150, and ends
    // at 100.
    const qint64 target = m_now + ms;
    while (!m_halted && !m_queue.empty() && m_queue.begin()->first.first <= target)
        step();
    m_now = qMax(m_now, target);
    collect();
}

bool VirtualClock::runUntil(const std::function<bool()> &done, qint64 limit)
{
    while (!done()) {
        // On failure runUntil returns false and leaves time at the last callback run; it does not
        // move time to limit.
        if (m_halted || m_queue.empty() || m_queue.begin()->first.first > limit)
            return false;
        step();
    }
    return true;
}

void VirtualClock::reset()
{
    // m_seq is kept, so handles stay unique across resets.
    m_queue.clear();
    m_now = 0;
    m_halted = false;
}

} // namespace quorvix
