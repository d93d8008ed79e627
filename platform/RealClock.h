/*
 * A Clock on wall time, kept in an elapsed timer, a QTimer per scheduled handle, the event loops
 * of the waits in progress and a settle timer. block() does nothing here and isVirtual() is false.
 */
#pragma once

#include "Clock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>

class QEventLoop;
class QTimer;

namespace quorvix {

class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    qint64 now() const override;
    Handle schedule(qint64 delayMs, Callback cb) override;
    void cancel(Handle h) override;
    void block(qint64) override {}
    void waitUntil(const std::function<bool()> &done) override;
    void wake() override;
    bool isVirtual() const override { return false; }

protected:
    void cancelAll() override;

private:
    void settleWhenIdle();

    QElapsedTimer m_elapsed;
    QTimer *m_settle = nullptr;
    Handle m_next = 1;
    QHash<Handle, QTimer *> m_timers;
    QList<QEventLoop *> m_loops;
};

} // namespace quorvix
