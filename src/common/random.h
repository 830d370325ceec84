#pragma once

#include <functional>
#include <optional>

namespace common {

// The program's only source of random numbers (`AZAR`): one seed for the run,
// taken from the clock at the first call. Owned by the program, passed by
// reference; tests set the clock or the seed.
class Random {
public:
    // Seconds since midnight, with hundredths; the clock by default.
    using Clock = std::function<double()>;
    explicit Random(Clock clock = {});

    // A number from 0 to n inclusive, rounded half up to `decimals` decimals
    // (the decimals that n was written with: 2.5 has one, 2.50 two; none for a
    // whole number). A negative n gives a number from n to 0. Every call
    // advances the seed. First call at 0.00 s: AZAR(10) → 10, 4, 7, 1.
    double AZAR(double n, int decimals = 0);

    // The seed after the last call; unset before the first.
    std::optional<double> seed() const { return seed_; }
    // Sets the seed that the next call starts from, instead of the clock.
    void setSeed(double s) { seed_ = s; }

private:
    Clock clock_;
    std::optional<double> seed_;
};

} // namespace common
