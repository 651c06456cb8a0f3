#pragma once
// One reading of the clock: the local wall-clock date and time and the zone's offset from UT
// at that reading. A drawing cycle reads the clock once and carries this value; texts are made
// from it only where they are shown or saved.

#include <cstdint>

namespace n4 {

struct Instant {
  std::int16_t year = 0, month = 0, day = 0;     // local calendar date
  std::int16_t hour = 0, minute = 0, second = 0;  // local wall-clock time, 24-hour
  int utcOffsetSec = 0;                           // seconds east of Greenwich

  // Julian date (UT) of the reading (ClockJD).
  double JD() const;

  // Seconds since 1970-01-01 00:00 UT, exactly.
  std::int64_t UnixSec() const;
};

}  // namespace n4
