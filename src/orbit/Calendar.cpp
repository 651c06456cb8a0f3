#include "orbit/Calendar.h"

#include <cmath>
#include <limits>

namespace n4 {
namespace {

constexpr double kJstOffsetDay = 0.375;  // UTC+9: nine hours in days

// Whole-valued double to a 16-bit calendar field, saturated so that a Julian date far outside
// the calendar range cannot overflow the conversion.
std::int16_t ToField(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value <= std::numeric_limits<std::int16_t>::min()) {
    return std::numeric_limits<std::int16_t>::min();
  }
  if (value >= std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(value);
}

// Calendar date (Gregorian rule for every date) of the day number Z, the whole part of
// Julian date + 0.5 in the zone wanted.
void DayNumberToDate(double Z, std::int16_t& year, std::int16_t& month, std::int16_t& day) {
  const double alpha = std::floor((Z - 1867216.25) / 36524.25);
  const double A = Z + 1 + alpha - std::floor(alpha / 4);
  const double B = A + 1524;
  const double C = std::floor((B - 122.1) / 365.25);
  const double D = std::floor(365.25 * C);
  const double E = std::floor((B - D) / 30.6001);
  const double dayValue = B - D - std::floor(30.6001 * E);
  const double monthValue = E < 13.5 ? E - 1 : E - 13;
  const double yearValue = monthValue > 2.5 ? C - 4716 : C - 4715;
  year = ToField(yearValue);
  month = ToField(monthValue);
  day = ToField(dayValue);
}

}  // namespace

double GD2JD2(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t hour,
              std::int16_t minute, std::int16_t second, std::int16_t zone) {
  // January and February count as months 13 and 14 of the year before.
  double Y = year;
  double M = month;
  if (month <= 2) {
    Y = year - 1;
    M = month + 12;
  }
  // Floors of real values, so that years before 0 fall on the right day too.
  const double A = std::floor(Y / 100);
  double J = std::floor(365.25 * Y) - A + std::floor(A / 4) + std::floor(30.6001 * (M + 1)) + day +
             hour / 24.0 + minute / 1440.0 + second / 86400.0 + 1720996.5;
  if (zone == 1) {
    J = J - kJstOffsetDay;
  }
  return J;
}

void JD2GD2(double jd, std::int16_t zone, std::int16_t& year, std::int16_t& month, std::int16_t& day,
            std::int16_t& hour, std::int16_t& minute, std::int16_t& second) {
  const double shifted = jd + (zone == 1 ? 0.5 + kJstOffsetDay : 0.5);
  double Z = std::floor(shifted);
  const double F = shifted - Z;  // fraction of the day, 0 <= F < 1

  double h = std::floor(24 * F);
  double m = std::floor((24 * F - h) * 60);
  double s = std::floor(((24 * F - h) * 60 - m) * 60 + 0.5);
  // A remainder just under a whole minute rounds to 60 s: carry it so that the reading is a
  // valid clock time (23:59:59.6 becomes 00:00:00 of the next day, not 23:59:60).
  if (s >= 60) {
    s -= 60;
    m += 1;
  }
  if (m >= 60) {
    m -= 60;
    h += 1;
  }
  if (h >= 24) {
    h -= 24;
    Z += 1;
  }
  DayNumberToDate(Z, year, month, day);
  hour = ToField(h);
  minute = ToField(m);
  second = ToField(s);
}

double ClockJD(const std::int16_t nowDate[4], const std::int16_t nowTime[4], int utcOffsetSec) {
  // For a UTC+9 clock the offset is 32400 / 86400 = 0.375 exactly, the same subtraction that
  // zone flag 1 makes, so the result equals GD2JD2(..., 1) bit for bit.
  return GD2JD2(nowDate[1], nowDate[2], nowDate[3], nowTime[1], nowTime[2], nowTime[3], 0) -
         utcOffsetSec / 86400.0;
}

}  // namespace n4
