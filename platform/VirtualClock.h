#pragma once

#include "Clock.h"

#include <functional>
#include <map>
#include <utility>

namespace quorvix {

// Deterministic time for tests. Callbacks fire in due order (ties in the
// order they were scheduled) as time advances; block() moves time on without
// firing anything, so timers that fell due meanwhile fire afterwards.
class VirtualClock final : public Clock {
public:
    qint64 now() const override { return m_now; }
    Handle schedule(qint64 delayMs, Callback cb) override;
    void cancel(Handle h) override;
    void block(qint64 ms) override;
    void waitUntil(const std::function<bool()> &done) override;
    void wake() override {}
    bool isVirtual() const override { return true; }

    // Schedule a test action at an absolute virtual instant.
    Handle at(qint64 instant, Callback cb) { return schedule(instant - m_now, std::move(cb)); }
    // Fire everything due up to now + ms, then stand at now + ms.
    void runFor(qint64 ms);
    // Fire events until done() holds; false if nothing was left to fire or
    // the limit (absolute virtual instant) was reached first.
    bool runUntil(const std::function<bool()> &done, qint64 limit = 3600000);
    // Fire the next event; false when none is pending.
    bool step();
    bool idle() const { return m_queue.empty(); }
    qint64 nextDue() const;
    int depth() const { return m_depth; }
    void reset();

    // Tests: called as the thread blocks (a cue begins), before time moves
    // on, to look at what the user sees at that moment.
    std::function<void(qint64 ms)> onBlock;

protected:
    void cancelAll() override { m_queue.clear(); }

private:
    void collect();

    qint64 m_now = 0;
    quint64 m_seq = 0;
    int m_depth = 0;
    // key: (due, sequence); the sequence doubles as the handle
    std::map<std::pair<qint64, quint64>, Callback> m_queue;
};

} // namespace quorvix
