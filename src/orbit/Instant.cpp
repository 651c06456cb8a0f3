#include "orbit/Instant.h"

#include "orbit/Calendar.h"

namespace n4 {

double Instant::JD() const {
  const std::int16_t date[4] = {0, year, month, day};
  const std::int16_t time[4] = {0, hour, minute, second};
  return ClockJD(date, time, utcOffsetSec);
}

}  // namespace n4
