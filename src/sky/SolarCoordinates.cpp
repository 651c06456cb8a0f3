/*
 * Computes the sun's equatorial position from a Julian date: mean longitude and mean anomaly grow
 * linearly with the days since J2000.0, two sine terms correct the longitude, and the obliquity
 * turns it into right ascension and declination.
 */
#include "sky/SolarCoordinates.h"

#include <cmath>

#include "orbit/Constants.h"

namespace n4::sky {
namespace {

constexpr double kDeg = kPi / 180;

// An angle in degrees brought into [0, 360).
double Turned(double deg) {
  // fmod keeps the sign of its input, so -30 stays -30 here and needs a full turn added to become
  // 330.
  const double d = std::fmod(deg, 360.0);
  return d < 0 ? d + 360 : d;
}

}  // namespace

SolarCoordinates SolarCoordinatesAt(double jdUT) {
  // Days from J2000.0 (2000-01-01 12:00).
  const double n = jdUT - 2451545.0;
  const double meanLongitude = Turned(280.460 + 0.9856474 * n);  // aberration included
  const double meanAnomaly = Turned(357.528 + 0.9856003 * n) * kDeg;
  const double eclipticLongitude =
      (meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.020 * std::sin(2 * meanAnomaly)) * kDeg;
  const double obliquity = (23.439 - 0.0000004 * n) * kDeg;
  SolarCoordinates out;
  // atan2 keeps the quadrant over the whole circle; the declination never leaves -90 to 90, so
  // asin is enough for it.
  out.rightAscensionDeg = Turned(std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude),
                                            std::cos(eclipticLongitude)) / kDeg);
  out.declinationDeg = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude)) / kDeg;
  return out;
}

}  // namespace n4::sky
