#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace ui {

// Waits for the next event of the program, for at most the given hundredths of
// a second (for ever when negative), and hands it, with any others that are
// ready, to the windows they are meant for. Returns false when the time ran
// out before anything else arrived.
bool waitEvent(int hundredths = -1);
// The same in milliseconds, for waits that must end on time to the
// millisecond: the time-out never ends later than asked (a precise timer).
// 0 hands on what is ready without waiting.
bool waitEventFor(int milliseconds);

// The program's one periodic timer, in hundredths of a second, on the
// interface thread between events. Starting it replaces what it did before; a
// period of 0 or less stops it. Its period is kept without drift (precise
// timer, monotonic clock). A tick that comes while the action of the previous
// one still runs (the action waits in a nested loop, for a question) is
// skipped, so the action never runs inside itself.
class PeriodicTimer {
public:
    PeriodicTimer();
    void start(int hundredths, std::function<void()> action);
    // The one-second tick of the countdowns and elapsed-time displays.
    void startTick(std::function<void()> action) { start(100, std::move(action)); }
    void stop();
    // While the timer runs, runs its action now as a tick does (tests drive
    // the tick with it).
    void trigger()
    {
        if (timer_.isActive())
            fire();
    }
    bool isActive() const { return timer_.isActive(); }
    int period() const { return timer_.isActive() ? timer_.interval() / 10 : 0; }

private:
    void fire();
    QTimer timer_;
    std::function<void()> action_;
    bool inAction_ = false;
};

// Ends the program at once, from any depth of nested windows. The program
// fills in the hook, which flushes and closes its open tables; every write
// being complete on its own, nothing is left half-written.
class ProgramEnd {
public:
    void setHook(std::function<void()> hook) { hook_ = std::move(hook); }
    // Runs the hook, then leaves the process with the code: no loop gets
    // control back, no code after the call runs.
    [[noreturn]] void now(int code = 0);

private:
    std::function<void()> hook_;
};

} // namespace ui
