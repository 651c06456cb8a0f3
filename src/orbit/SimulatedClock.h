#pragma once
// A clock that starts at a chosen instant and runs at a chosen pace: the reading is the start
// instant plus rate times the real seconds elapsed since the clock was first read, shown as
// the local wall clock of the machine's zone at that instant.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orbit/Clock.h"

namespace n4 {

// Real seconds from a fixed but arbitrary origin, never going back (steady time).
using RealSeconds = std::function<double()>;

// The machine's steady clock in seconds.
double SteadySeconds();

// The local wall-clock reading and zone offset of the machine's zone at unixSec (seconds since
// 1970-01-01 00:00 UT).
Instant LocalInstant(std::int64_t unixSec);

// An instant given as the local wall clock "YYYY-MM-DD HH:MM:SS" (or with "T" instead of the
// blank), or as ISO 8601 with "Z" or an offset ("+09:00", "-0500", "+09"). Seconds since
// 1970-01-01 00:00 UT; nothing for any other text, an impossible date or time, or a local
// time that the zone skips. A local time that occurs twice (when the clock is set back) is
// its earlier occurrence, and *twice (when given) is set to true.
std::optional<std::int64_t> ParseInstant(std::string_view text, bool* twice = nullptr);

// Simulated seconds per real second: a number from 1 to 86400.
std::optional<double> ParseRate(std::string_view text);

// The mark the orbit window's title carries while the clock is simulated: "  [simulated clock
// x60]" for rate 60.
std::string SimulatedClockMark(double rate);

class SimulatedClock final : public Clock {
 public:
  // startUnixSec: the first reading; rate: simulated seconds per real second; real: the
  // real-time source, read at every reading. The clock stands at the start instant until it
  // is first read and runs from then: the program first reads it when tracking starts, so
  // the time spent in the splash and the dialogs before that is not simulated.
  SimulatedClock(std::int64_t startUnixSec, double rate, RealSeconds real);
  Instant Now() const override;
  // The instant of a reading taken now, whole seconds (the fraction is dropped). Computed
  // in whole numbers, real time in milliseconds and the rate as the decimal fraction it was
  // written as (to the millionth), so that 90 s at rate 1.4 are 126 s, not 125.99999...
  std::int64_t NowUnixSec() const;
  double Rate() const { return rate_; }

 private:
  std::int64_t start_;
  double rate_;
  std::int64_t rateNumerator_;    // rate = rateNumerator_ / rateDenominator_
  std::int64_t rateDenominator_;  // a power of ten, at most 10^6
  RealSeconds real_;
  mutable std::optional<double> realOrigin_;  // real time of the first reading
};

}  // namespace n4
