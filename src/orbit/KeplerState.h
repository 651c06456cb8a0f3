#pragma once
// The Keplerian model's arithmetic for one satellite at the instant of a cycle: mean motion and
// anomaly, Kepler's equation, the semi-axes, the drift of node and perigee, the placement in
// the Earth-fixed, space and view frames, the ground point and the speed. Nothing is stored,
// drawn or counted here; KeplerModel keeps the result, and the cycle benchmark times this
// part alone.

#include <cmath>

#include "orbit/Constants.h"
#include "orbit/ElementSet.h"
#include "orbit/Frames.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"
#include "orbit/Turns.h"

namespace n4::kepler {

// Values that are the same for every entry of one cycle.
struct CycleValues {
  double nowJD = 0;
  double R = kEarthRadiusKm;
  double mu = kEarthMu;
  double pi = kPi;
  double fourPiSquared = 4 * kPi * kPi;
  double solarDaySec = kSolarDaySec;  // s per day: km/day to km/s
  double nodeRate = 0.174 * 180 / kPi;  // 0.174 rad/day in deg/day: the drift rate of node and perigee at q = 1
};

inline CycleValues CycleValuesFor(double nowJD) {
  CycleValues c;
  c.nowJD = nowJD;
  return c;
}

// The state of one entry for the clock time, worked out before anything is stored.
struct Derived {
  double dt = 0;  // days since the element epoch
  double meanMotionNow = 0, meanAnomalyNow = 0, eccAnomaly = 0;
  double semiMajor = 0, semiMinor = 0, raanNow = 0, argpNow = 0;
  double viewX = 0, viewY = 0, viewZ = 0, spaceX = 0, spaceY = 0, spaceZ = 0, radius = 0;
  double latitude = 0, longitude = 0, speed = 0;
  bool below = false;  // a satellite below the surface: no speed, ground point not kept
};

// Mean motion, mean anomaly and eccentric anomaly at the clock time. False when the element
// set has no orbit then: mean motion not above 0, eccentricity outside [0, 1), or a value that
// is not finite.
inline bool MeanState(const ElementSet& s, double nowJD, Derived& d) {
  d.dt = nowJD - s.epochJD;
  d.meanMotionNow = s.meanMotion + s.nDot * d.dt;
  // Revolutions since the epoch; only the fraction matters.
  const double m = s.meanAnomaly / 360 + s.meanMotion * d.dt + s.nDot * d.dt * d.dt / 2;
  double M = (m - std::trunc(m)) * 360;  // (-360, 360]
  if (!(d.meanMotionNow > 0 && std::isfinite(d.meanMotionNow) && s.ecc >= 0 && s.ecc < 1 && std::isfinite(M)))
    return false;
  // Into [0, 360). A fraction within rounding of a whole revolution gives 360 itself (also
  // -1e-15 + 360); that is the same place as 0, and 0 keeps the stored anomaly in range.
  if (M < 0) M += 360;
  if (M >= 360) M -= 360;
  d.eccAnomaly = M2E_set(M, s.ecc);
  d.meanAnomalyNow = M;
  return std::isfinite(d.eccAnomaly);
}

// Semi-axes, the drifted node and perigee, and the position in the orbit plane (z toward
// perigee, y the orbit normal) turned by the argument of perigee about y and the inclination
// about z: y is then the pole of the elements' reference plane and z points to the ascending
// node. The sine and cosine of the inclination, worked out once for the drift and the
// placement, are given back.
inline void InOrbitPlane(const CycleValues& c, const ElementSet& s, Derived& d, double& sinIncl, double& cosIncl,
                         double& x, double& y, double& z) {
  // The inclination as the drift and the placement both turn it into radians.
  const double inclRad = detail::Radians(s.incl);
  sinIncl = std::sin(inclRad);
  cosIncl = std::cos(inclRad);
  // Kepler's third law: a^3 = mu / (2 pi n)^2, n in rev/day.
  d.semiMajor = std::cbrt(c.mu / (c.fourPiSquared * d.meanMotionNow * d.meanMotionNow));
  const double q = std::pow(d.semiMajor / c.R, 3.5);
  d.raanNow = s.raan - c.nodeRate * cosIncl / q * d.dt;
  d.argpNow = s.argp + c.nodeRate * (2 - 2.5 * (sinIncl * sinIncl)) / q * d.dt;
  d.semiMinor = d.semiMajor * std::sqrt(1 - s.ecc * s.ecc);

  const double Er = detail::Radians(d.eccAnomaly);
  x = d.semiMinor * std::sin(Er);
  y = 0;
  z = d.semiMajor * (std::cos(Er) - s.ecc);
  detail::TurnAboutY(d.argpNow, x, z);
  const double x1 = x * cosIncl - y * sinIncl;
  const double y1 = x * sinIncl + y * cosIncl;
  x = x1;
  y = y1;
}

// Semi-axes, drifted node and perigee, and the placement in the three frames: the steps of
// OrbitSet (flag 1) with the same operations in the same order, so the results are the same
// bit for bit, but with the sine and cosine of the turn and the tilt taken from the cycle and
// those of the inclination worked out once for the drift and the placement.
inline void Place(const CycleValues& c, const PreparedSky& sky, const ElementSet& s, Derived& d) {
  double sinIncl = 0, cosIncl = 1, x = 0, y = 0, z = 0;
  InOrbitPlane(c, s, d, sinIncl, cosIncl, x, y, z);
  // The node measured from the vernal equinox, made Earth-fixed by the sidereal angle.
  detail::TurnAboutY(d.raanNow - sky.siderealDeg, x, z);
  LAT_LON_3D(x, y, z, d.latitude, d.longitude);
  sky.turn.Apply(x, z);  // Earth-fixed -> space
  d.spaceX = x;
  d.spaceY = y;
  d.spaceZ = z;
  d.radius = std::sqrt(x * x + y * y + z * z);
  {  // space -> view: about x by the tilt.
    const double y1 = y * sky.cosTilt - z * sky.sinTilt;
    const double z1 = y * sky.sinTilt + z * sky.cosTilt;
    y = y1;
    z = z1;
  }
  d.viewX = x;
  d.viewY = y;
  d.viewZ = z;
}

// Position (km) and velocity (km/day) in the frame of the elements' equator and equinox (y
// the pole, z the equinox), after MeanState. The velocity is the time derivative of the
// position: the eccentric anomaly's rate, the semi-axes shrinking as the mean motion grows,
// and the drift of node and perigee, whose rates change with the semi-axis too.
inline void EquinoxState(const CycleValues& c, const ElementSet& s, Derived& d, double r[3], double v[3]) {
  double sinIncl = 0, cosIncl = 1, x = 0, y = 0, z = 0;
  InOrbitPlane(c, s, d, sinIncl, cosIncl, x, y, z);
  const PoleTurn node = PoleTurn::Degrees(d.raanNow);
  node.Apply(x, z);
  r[0] = x, r[1] = y, r[2] = z;

  // Rates per day: a ~ n^(-2/3); the drift rates go as 1 / q = (R / a)^3.5 ~ n^(7/3).
  const double growth = s.nDot / d.meanMotionNow;  // the mean motion's relative rate
  const double aDot = -2.0 / 3.0 * d.semiMajor * growth;
  const double bDot = aDot * std::sqrt(1 - s.ecc * s.ecc);
  const double q = std::pow(d.semiMajor / c.R, 3.5);
  const double drift = c.nodeRate / q * (1 + 7.0 / 3.0 * growth * d.dt) * (c.pi / 180);  // rad/day
  const double nodeDot = -cosIncl * drift;
  const double argpDot = (2 - 2.5 * (sinIncl * sinIncl)) * drift;
  const double Er = detail::Radians(d.eccAnomaly);
  const double sinE = std::sin(Er), cosE = std::cos(Er);
  const double eDot = 2 * c.pi * d.meanMotionNow / (1 - s.ecc * cosE);  // rad/day

  // The plane's velocity, then the same turns as the position; a turn by an angle changing at
  // w rad/day adds w (z, 0, -x) of the turned position.
  double px = d.semiMinor * sinE, pz = d.semiMajor * (cosE - s.ecc);
  double vx = d.semiMinor * cosE * eDot + bDot * sinE;
  double vy = 0;
  double vz = -d.semiMajor * sinE * eDot + aDot * (cosE - s.ecc);
  const PoleTurn perigee = PoleTurn::Degrees(d.argpNow);
  perigee.Apply(px, pz);
  perigee.Apply(vx, vz);
  vx += argpDot * pz;
  vz -= argpDot * px;
  const double vx1 = vx * cosIncl - vy * sinIncl;
  const double vy1 = vx * sinIncl + vy * cosIncl;
  vx = vx1;
  vy = vy1;
  node.Apply(vx, vz);
  v[0] = vx + nodeDot * z;
  v[1] = vy;
  v[2] = vz - nodeDot * x;
}

// True when every value that would be stored is finite (x * 0 is 0 for finite x, NaN else).
inline bool AllFinite(const Derived& d) {
  const double probe = d.meanMotionNow * 0 + d.meanAnomalyNow * 0 + d.eccAnomaly * 0 + d.semiMajor * 0 +
                       d.semiMinor * 0 + d.raanNow * 0 + d.argpNow * 0 + d.viewX * 0 + d.viewY * 0 +
                       d.viewZ * 0 + d.spaceX * 0 + d.spaceY * 0 + d.spaceZ * 0 + d.radius * 0 +
                       d.latitude * 0 + d.longitude * 0 + d.speed * 0;
  return probe == 0;
}

// The whole arithmetic of one entry. False when the entry has no position this cycle.
inline bool EntryState(const CycleValues& c, const PreparedSky& sky, const ElementSet& s, Derived& d) {
  if (!MeanState(s, c.nowJD, d)) return false;
  Place(c, sky, s, d);
  d.below = d.radius - c.R < 0;
  d.speed = d.below ? 0 : std::sqrt(c.mu * (2 / d.radius - 1 / d.semiMajor)) / c.solarDaySec;
  return AllFinite(d);
}

}  // namespace n4::kepler
