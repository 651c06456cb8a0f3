/*
 * Turns one local clock reading into a Julian date through ClockJD, or into Unix seconds by
 * integer arithmetic that subtracts the zone offset.
 */
#include "orbit/Instant.h"

#include "orbit/Calendar.h"

namespace n4 {

double Instant::JD() const {
  const std::int16_t date[4] = {0, year, month, day};
  const std::int16_t time[4] = {0, hour, minute, second};
  return ClockJD(date, time, utcOffsetSec);
}

std::int64_t Instant::UnixSec() const {
  // Days from 1970-01-01 to the Gregorian date (the civil-from-days inverse).
  const int y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  // Years run from March here, so a leap day falls last: 1 March gives 0, 1 January gives 306.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second - utcOffsetSec;
}

}  // namespace n4
