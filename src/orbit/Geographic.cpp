#include "orbit/Geographic.h"

#include <cmath>

#include "orbit/Kepler.h"
#include "orbit/Turns.h"

namespace n4 {

void LAT_LON_3D(double x, double y, double z, double& latitude, double& longitude) {
  const double h = std::sqrt(x * x + z * z);
  if (h != 0) {
    latitude = std::atan(y / h) * 180 / kPi;
  } else {
    latitude = y > 0 ? 90.0 : (y < 0 ? -90.0 : 0.0);
  }

  if (z != 0) {
    const double a = std::fabs(std::atan(x / z)) * 180 / kPi;
    if (z > 0) {
      longitude = x >= 0 ? a : -a;
    } else {
      // x = 0 behind the prime meridian is longitude 180, never -180.
      longitude = x >= 0 ? 180 - a : a - 180;
    }
  } else {
    longitude = x > 0 ? 90.0 : (x < 0 ? -90.0 : 0.0);
  }
}

void PositSet(const EquatorFrame& frame, double& x, double& y, double& z, double& latitude, double& longitude) {
  // Ecliptic -> equatorial: turn by the obliquity about the vernal-equinox direction.
  detail::TurnAboutZ(frame.obliquity, x, y);
  // Rotation angle of the Earth-fixed frame east of the vernal equinox, deg (-360..360).
  const double revolutions = frame.siderealPhase0 + frame.earthRate * (frame.nowJD - frame.refEquinoxJD);
  const double theta = (revolutions - std::trunc(revolutions)) * 360;
  // Equatorial -> Earth-fixed: turn back by that angle about the pole.
  detail::TurnAboutY(-theta, x, z);
  LAT_LON_3D(x, y, z, latitude, longitude);
}

}  // namespace n4
