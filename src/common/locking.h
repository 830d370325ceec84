#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace dbf {
class Table;
}

namespace common {

// The pause between two attempts: one second in the program, whatever a test
// needs in tests.
using LockPause = std::function<void()>;

// One series is six attempts with a pause between two of them (five pauses,
// none after the last).
inline constexpr int kLockAttempts = 6;

// Locks the table's current record. After a refused series it asks the
// "Confirmación" question (owned by the given window, or by none) with the
// label without surrounding blanks followed by " no puede ser actualizado."
// and "¿Quiere reintentar?"; "Sí" starts another series. Returns true when the
// record is locked (the caller unlocks it after its work), false when the
// student gave up. A table without a current record throws dbf::Error.
bool RL(dbf::Table& table, const QString& label, QWidget* owner = nullptr, const LockPause& pause = {});
// Locks the whole table in the same way; the question's first line is the
// label followed by " bloqueado.".
bool FL(dbf::Table& table, const QString& label, QWidget* owner = nullptr, const LockPause& pause = {});

// The retry scheme over any non-blocking attempt.
bool lockWithRetry(const std::function<bool()>& attempt, const QString& firstLine, QWidget* owner,
                   const LockPause& pause = {});

} // namespace common
