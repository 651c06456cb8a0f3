#include "app/Constants.h"

#include <cmath>

#include "orbit/Calendar.h"

namespace n4 {

void SetConstants(SharedState& state) {
  state.pi = 4 * std::atan(1.0);
  state.earthRadius = 6378;         // km, spherical Earth
  state.earthMu = 2.975537e15;      // km^3/day^2, Earth's gravitational parameter
  state.siderealDaySec = 86164;     // s
  state.solarDaySec = 86400;        // s
  state.siderealPhase0 = -0.79375;  // rev, Earth rotation angle at refEquinoxJD
  // The March equinox of 2014 as a UTC+9 wall-clock time: 2014-03-21 01:57 = 2456737.20625 (UT).
  state.refEquinoxJD = GD2JD2(2014, 3, 21, 1, 57, 0, 1);
  state.obliquity = 23.45;  // deg, obliquity of the ecliptic
}

}  // namespace n4
