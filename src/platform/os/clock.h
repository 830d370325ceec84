#pragma once

#include <QElapsedTimer>

#include <functional>

namespace os {

// The program's clock of elapsed times: seconds, with the fraction, from a
// steady clock that neither jumps with the time of day nor wraps at midnight.
// Only differences mean something. The time of day stays common::SECONDS.
// Owned by the program (p.clock); tests give it a source of their own:
//   double now = 0;  p.clock.setSource([&] { return now; });  now = 65;
class MonotonicClock {
public:
    using Source = std::function<double()>;
    MonotonicClock();

    double seconds() const;
    // Whole seconds since `origin` (a reading of seconds()), the difference
    // taken to the hundredth: 64.996 s count 65. 0 when the source went back.
    double wholeSecondsSince(double origin) const;

    // Replaces the steady clock (empty: the steady clock again).
    void setSource(Source source) { source_ = std::move(source); }

private:
    QElapsedTimer steady_;
    Source source_;
};

} // namespace os
