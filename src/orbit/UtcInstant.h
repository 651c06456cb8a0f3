#pragma once
// An instant of UTC as a Julian date split into whole days (ending in .5, midnight) and the
// day's fraction, so that a time far from the year 2000 keeps its sub-millisecond digits.

#include <cmath>

namespace n4 {

struct UtcInstant {
  double jdWhole = 0;     // whole days, ending in .5
  double jdFraction = 0;  // [0, 1) of the day from midnight

  // The Julian date in one double.
  double JD() const { return jdWhole + jdFraction; }

  // Seconds since 1970-01-01 00:00 UTC (fractions allowed).
  static UtcInstant FromUnix(double unixSec) {
    const double days = std::floor(unixSec / 86400);
    return {2440587.5 + days, (unixSec - days * 86400) / 86400};
  }
};

}  // namespace n4
