#include "orbit/SiderealTime.h"

#include <cmath>

namespace n4 {

double GreenwichSiderealDeg(double jdUT) {
  // Julian centuries of 36525 days since 2000-01-01 12:00 UT.
  const double t = (jdUT - 2451545.0) / 36525.0;
  // Sidereal seconds: 876600 h per century of solar time plus the IAU 1982 terms.
  const double seconds = 67310.54841 + (876600.0 * 3600.0 + 8640184.812866) * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
  double deg = std::fmod(seconds / 240.0, 360.0);  // 240 s of sidereal time per degree
  if (deg < 0) deg += 360.0;
  return deg;
}

}  // namespace n4
