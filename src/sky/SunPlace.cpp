#include "sky/SunPlace.h"

#include <cmath>

#include "orbit/Constants.h"
#include "orbit/Frames.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"
#include "orbit/SiderealTime.h"

namespace n4::sky {
namespace {

// Fraction of v, truncated toward zero: in (-1, 1).
double Fraction(double v) { return v - std::trunc(v); }

}  // namespace

double EquinoxLongitude(double siderealDeg) {
  double g = siderealDeg;
  if (siderealDeg > 180 && siderealDeg < 360) {
    g = siderealDeg - 360;
  } else if (siderealDeg > -360 && siderealDeg < -180) {
    g = siderealDeg + 360;
  }
  return -g;
}

EarthOrbit EarthOrbitElements() {
  EarthOrbit o;
  o.epochJD = 2455400.5;
  o.incl = 0.001;
  o.node = 174.848;
  o.ecc = 0.0167;
  o.peri = 102.972;
  o.M0 = 197.51;
  o.tropicalYear = 365.24219;
  o.peri = 360 + o.peri - o.node;  // argument of perihelion from its longitude
  o.a = 1;
  o.b = o.a * std::sqrt(1 - o.ecc * o.ecc);
  const double q = o.M0 / 360 + (kRefEquinoxJD - o.epochJD) / o.tropicalYear;
  o.MAtRef = (q - std::trunc(q)) * 360;
  return o;
}

double SiderealAngleDeg(double nowJD, EarthRotation rotation) {
  if (rotation == EarthRotation::True) return GreenwichSiderealDeg(nowJD);
  // Revolutions of the Earth relative to the stars since the reference equinox.
  const double s = kSiderealPhase0Rev + kEarthRotationRevPerDay * (nowJD - kRefEquinoxJD);
  return Fraction(s) * 360;
}

SunPlace PlaceSunAt(double nowJD, EarthRotation rotation) {
  static const EarthOrbit orbit = EarthOrbitElements();
  SunPlace sun;
  sun.siderealDeg = SiderealAngleDeg(nowJD, rotation);
  sun.equinoxLon = EquinoxLongitude(sun.siderealDeg);
  // The Earth's mean anomaly, counted from its value at the reference equinox.
  const double e = orbit.MAtRef / 360 + (nowJD - kRefEquinoxJD) / orbit.tropicalYear;
  sun.earthMNow = Fraction(e) * 360;
  sun.earthENow = M2E_set(sun.earthMNow, orbit.ecc);
  double x = 0, y = 0, z = 0, r = 0;
  OrbitSetE(orbit.ecc, orbit.a, orbit.b, sun.earthENow, orbit.incl, orbit.node, orbit.peri, x, y, z, r);
  // The sun seen from the Earth: the opposite of the Earth's position around the sun.
  double ux = 0, uy = 0, uz = 0;
  if (r != 0) {
    ux = -x / r;
    uy = -y / r;
    uz = -z / r;
  }
  const double R = kEarthRadiusKm;
  double sx = R * ux, sy = R * uy, sz = R * uz;
  EquatorFrame frame{kObliquityDeg, kSiderealPhase0Rev, kRefEquinoxJD, nowJD, kEarthRotationRevPerDay};
  if (rotation == EarthRotation::True) {
    // The true rotation angle of this instant, held still.
    frame.siderealPhase0 = sun.siderealDeg / 360;
    frame.earthRate = 0;
  }
  PositSet(frame, sx, sy, sz, sun.subsolarLat, sun.subsolarLon);
  sun.earthFixedX = sx, sun.earthFixedY = sy, sun.earthFixedZ = sz;
  return sun;
}

}  // namespace n4::sky
