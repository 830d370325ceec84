/*
 * Builds repeatable texts from a word pool, with a small generator whose whole state the caller
 * keeps.
 */
#include "support/words.h"

namespace benchsupport {

unsigned nextRandom(unsigned& state)
{
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same everywhere;
    // the result uses the higher bits, which vary better than the low ones.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

QString wordText(const QStringList& pool, int count, const std::function<unsigned(int)>& pick,
    const std::function<QString(int)>& after)
{
    QString t;
    for (int i = 0; i < count; ++i) {
        // The pool must not be empty, as its size is the divisor.
        t += pool[qsizetype(pick(i) % unsigned(pool.size()))];
        t += after(i);
    }
    return t;
}

} // namespace benchsupport
