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

    // A number from 0 to n inclusive, rounded to `decimals` decimals (the
    // decimals that n was written with; none for a whole number).
    double AZAR(double n, int decimals = 0);

    std::optional<double> seed() const { return seed_; }
    void setSeed(double s) { seed_ = s; }

private:
    Clock clock_;
    std::optional<double> seed_;
};

} // namespace common
