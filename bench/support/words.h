#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace benchsupport {

// The same pseudo-random numbers (0 to 32767) on every machine and run.
unsigned nextRandom(unsigned& state);

// A text of `count` words of `pool`: word i is pool[pick(i) % pool.size()],
// followed by after(i) (a space, a comma, a sentence's or paragraph's end).
// wordText(pool, 3, [](int i) { return i; }, [](int) { return " "; }) gives
// the pool's first three words, each with a space after it.
QString wordText(const QStringList& pool, int count, const std::function<unsigned(int)>& pick,
    const std::function<QString(int)>& after);

} // namespace benchsupport
