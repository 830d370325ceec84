/*
 * Tries for a record or table lock again and again with pauses between, and after each full round
 * of failures asks the user whether to start another; false means that the user declined.
 */
#include "common/locking.h"

#include "common/dialogs.h"
#include "platform/dbf/table.h"

#include <QThread>

namespace common {

namespace {

// The interface thread sleeps: no window responds during a pause.
void oneSecond() { QThread::sleep(1); }

} // namespace

bool lockWithRetry(const std::function<bool()>& attempt, const QString& firstLine, QWidget* owner,
                   const LockPause& pause)
{
    // An empty pause function stands for the one-second sleep.
    const LockPause& wait = pause ? pause : LockPause(oneSecond);
    for (;;) {
        for (int tries = 1;; ++tries) {
            if (attempt())
                return true;
            // The count is tested before the wait, so a round of N attempts has N - 1 pauses and
            // the question follows the last failure at once.
            if (tries == kLockAttempts)
                break;
            wait();
        }
        if (SalirOk(owner, firstLine, QStringLiteral("¿Quiere reintentar?")) != 1)
            return false;
    }
}

bool RL(dbf::Table& table, const QString& label, QWidget* owner, const LockPause& pause)
{
    return lockWithRetry([&table] { return table.tryLockRecord(); },
                         label.trimmed() + QStringLiteral(" no puede ser actualizado."), owner, pause);
}

bool FL(dbf::Table& table, const QString& label, QWidget* owner, const LockPause& pause)
{
    return lockWithRetry([&table] { return table.tryLockTable(); }, label.trimmed() + QStringLiteral(" bloqueado."),
                         owner, pause);
}

} // namespace common
