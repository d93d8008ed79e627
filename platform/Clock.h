#pragma once

#include <QtGlobal>

#include <functional>

namespace quorvix {

// One source of time for timers and sounds. The program runs on RealClock
// (Qt timers, real audio); tests install a VirtualClock so that timed
// sequences run in milliseconds with exact instants.
class Clock {
public:
    using Callback = std::function<void()>;
    using Handle = quint64;

    virtual ~Clock() = default;

    virtual qint64 now() const = 0;
    // One-shot callback after delayMs on the user-interface thread.
    virtual Handle schedule(qint64 delayMs, Callback cb) = 0;
    virtual void cancel(Handle h) = 0;
    // The user-interface thread is blocked for ms (a sound plays). The real
    // clock has already spent the time; the virtual one advances.
    virtual void block(qint64 ms) = 0;
    // Nested event loop until done() holds or the program has ended.
    virtual void waitUntil(const std::function<bool()> &done) = 0;
    // Ask every nested wait to look at its condition again.
    virtual void wake() = 0;
    virtual bool isVirtual() const = 0;

    // Ending the program: nothing is scheduled or waited for any more.
    void halt();
    bool halted() const { return m_halted; }
    void resume() { m_halted = false; }

    static Clock &instance();
    // nullptr restores the real clock.
    static void install(Clock *clock);

protected:
    virtual void cancelAll() = 0;
    bool m_halted = false;
};

} // namespace quorvix
