/*
 * Waits for window events, runs a periodic action and ends the process. Both waits go through the
 * current thread's event dispatcher, so windows and timers are served during a wait, and an action
 * that waits may see its own timer tick again.
 */
#include "platform/ui/events.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace ui {

bool waitEvent(int hundredths)
{
    // Any negative count becomes -1, a wait without limit; 25 hundredths become 250 milliseconds.
    return waitEventFor(hundredths < 0 ? -1 : hundredths * 10);
}

bool waitEventFor(int milliseconds)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher)
        return false;
    if (milliseconds == 0)
        return dispatcher->processEvents(QEventLoop::AllEvents);
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&timedOut] { timedOut = true; });
    if (milliseconds > 0)
        timer.start(milliseconds);
    dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    return !timedOut;
}

PeriodicTimer::PeriodicTimer()
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void PeriodicTimer::start(int hundredths, std::function<void()> action)
{
    timer_.stop();
    action_ = std::move(action);
    if (hundredths > 0 && action_)
        timer_.start(hundredths * 10);
}

void PeriodicTimer::stop()
{
    timer_.stop();
}

void PeriodicTimer::fire()
{
    if (inAction_ || !action_)
        return;
    inAction_ = true;
    // A copy: the action may start the timer afresh with another action.
    const std::function<void()> action = action_;
    // A nested wait inside the action can bring the next tick here; inAction_ then drops it.
    action();
    inAction_ = false;
}

void ProgramEnd::now(int code)
{
    if (hook_)
        hook_();
    // _exit skips the standard library's own cleanup, so buffered output must be flushed first.
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace ui
