#pragma once
// SGP4/SDP4: the analytic orbit model two-line element sets are fitted with. Near-Earth
// orbits (period under 225 minutes) take secular gravity and drag terms and short-period
// gravity terms; deep-space orbits add secular and periodic lunar-solar terms and, for
// 12-hour and 24-hour orbits, the Earth's tesseral resonance, integrated in half-day steps.
// WGS-72 Earth constants, as the element sets are made with. Positions and velocities come
// out in TEME (true equator, mean equinox of date), km and km/s.

#include <memory>

#include "orbit/EarthTurn.h"

namespace n4::sgp4 {

// Why a propagation gave no position. Codes 1 to 6 are those of the standard verification
// output (5 is unused); 7 is this program's own.
enum Error : int {
  kOk = 0,
  kMeanEccentricity = 1,       // mean eccentricity outside [-0.001, 1), or mean elements that give
                               // no finite orbit bound to the Earth (semi-major axis beyond
                               // the Earth's sphere of influence)
  kMeanMotion = 2,             // mean motion <= 0
  kPerturbedEccentricity = 3,  // eccentricity with the lunar-solar terms outside [0, 1]
  kSemiLatusRectum = 4,        // semi-latus rectum < 0
  kDecayed = 6,                // radius under one Earth radius (the position is still given)
  kFieldOutOfRange = 7,        // a field of the element set not finite or outside the range its
                               // two-line field can hold (see OutOfRangeField), or a time that is
                               // not finite
};

// One two-line element set, with the values as written there.
struct Elements {
  double epochJDWhole = 0;     // epoch Julian date (UTC): the whole part, ending in .5 ...
  double epochJDFraction = 0;  // ... and the fraction of the day, kept apart for precision
  double nDot = 0;             // rev/day^2: line-1 field as written (first derivative / 2)
  double nDDot = 0;            // rev/day^3: second derivative / 6, as written
  double bstar = 0;            // drag term, 1/earth radii
  double inclDeg = 0;          // inclination
  double raanDeg = 0;          // right ascension of the ascending node
  double ecc = 0;              // eccentricity
  double argpDeg = 0;          // argument of perigee
  double meanAnomalyDeg = 0;   // mean anomaly
  double meanMotion = 0;       // rev/day (Kozai mean motion)
};

// The one rule for the values of an element set: every field finite and within what its
// two-line field can hold. The epoch lies in the years a two-digit year names (1957 to 2056,
// day 1 to 366 with its fraction; the whole part ending in .5, the fraction in [0, 1)); the
// mean-motion derivative under 1 in size, the second derivative and the drag term under 1e9
// (five digits and a one-digit exponent); inclination in [0, 180] degrees; node, argument of
// perigee and mean anomaly in [0, 360]; eccentricity in [0, 1); mean motion over 0 and under
// 100 rev/day. Returns the name of the first field that breaks it, null when none does.
const char* OutOfRangeField(const Elements& elements);

// TEME position (km) and velocity (km/s); error one of Error. With an error other than
// kDecayed the vectors are zero.
struct State {
  double r[3] = {0, 0, 0};
  double v[3] = {0, 0, 0};
  int error = kOk;
};

namespace detail {
struct DeepSpace;
struct BatchConstants;
}

// The model prepared once for one element set; every propagation after that is a pure
// function of the time, so a Propagator may be shared between threads and asked for any
// instants in any order. (A resonant deep-space orbit keeps checkpoints of its integration
// between calls, under a lock and shared by copies; they save work and change no result.)
class Propagator {
 public:
  // Elements that break the rule of OutOfRangeField get kFieldOutOfRange (a mean motion not
  // above 0, or not finite, kMeanMotion and an eccentricity outside [0, 1) kMeanEccentricity,
  // as before it).
  explicit Propagator(const Elements& elements);

  // Error found while preparing (or at the epoch itself); every At() gives it again.
  int InitError() const { return initError_; }
  bool IsDeepSpace() const { return deep_ != nullptr; }

  // State at tsince minutes after the epoch (negative: before it); a time that is not finite
  // gets kFieldOutOfRange.
  State At(double minutesSinceEpoch) const;

  // How far the secular drag terms can take the mean elements at any instant between two
  // times (minutes since the epoch): bounds that hold for the whole span without sampling it,
  // from the ranges of the terms' powers of time over the span.
  struct DragReach {
    double meanMotionFactor = 1;  // the mean motion and the mean longitude's rate: at most this times the epoch's
    double semiMajorFactor = 1;   // the semi-major axis: at most this times the epoch's
    double eccentricityRise = 0;  // the eccentricity: at most this above the epoch's
  };
  // meanMotionFactor is infinite when the terms could take the semi-major axis to zero (the
  // model's positions end there).
  DragReach DragReachBetween(double fromMinutes, double toMinutes) const;
  // State at the Julian date (UTC) jdWhole + jdFraction; the time since the epoch is
  // formed from the two parts separately, so that no precision is lost.
  State AtJD(double jdWhole, double jdFraction) const;

 private:
  // The batch propagation (Sgp4Batch.h) reads the prepared values into its own arrays.
  friend struct detail::BatchConstants;

  State Evaluate(double t) const;

  int initError_ = kOk;
  double epochJDWhole_ = 0, epochJDFraction_ = 0;

  // Mean elements at the epoch: radians, rad/min; meanMotion_ is the Brouwer ("un-Kozai'd")
  // mean motion, semiMajor0_ the matching semi-major axis in earth radii.
  double ecc0_ = 0, incl0_ = 0, node0_ = 0, argp0_ = 0, meanAnomaly0_ = 0, meanMotion_ = 0;
  double semiMajor0_ = 0;
  double bstar_ = 0;
  double sinIncl0_ = 0, cosIncl0_ = 0;

  // Secular rates from J2 and J4, rad/min.
  double meanAnomalyDot_ = 0, argpDot_ = 0, nodeDot_ = 0;

  // Drag: coefficients of the time powers in the semi-major axis (C1, D2..D4), eccentricity
  // (C4, C5), mean longitude (T2..T5 cof), node (nodeC), perigee and mean anomaly (omgcof,
  // xmcof, with eta and the epoch values delM0, sin M0).
  bool simpleDrag_ = false;  // perigee under 220 km, or deep space: only the C1 terms
  double c1_ = 0, c4_ = 0, c5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0;
  double t2cof_ = 0, t3cof_ = 0, t4cof_ = 0, t5cof_ = 0;
  double nodeCof_ = 0, omgCof_ = 0, xmCof_ = 0, eta_ = 0, delM0_ = 0, sinM0_ = 0;

  // Long-period J3 coefficients and the inclination functions of the short-period terms.
  double xlCof_ = 0, ayCof_ = 0;
  double con41_ = 0, x1mth2_ = 0, x7thm1_ = 0;

  // Lunar-solar and resonance terms; null for near-Earth orbits. Shared and never changed
  // after preparation (but for the resonance checkpoints, which change no result), so copies
  // of a Propagator stay independent.
  std::shared_ptr<const detail::DeepSpace> deep_;
};

// The Earth's rotation at one instant, turning TEME vectors into the program's Earth-fixed
// axes (see Geographic.h): x = cos(lat) sin(lon), y = sin(lat) (north), z = cos(lat) cos(lon).
// In the usual Earth-fixed axes (X to longitude 0, Y to 90 E, Z north), with theta the
// Greenwich mean sidereal angle:
//   X =  cos(theta) tx + sin(theta) ty,  Y = -sin(theta) tx + cos(theta) ty,  Z = tz,
// and the program's (x, y, z) is (Y, Z, X). Polar motion is left out.
class EarthRotation {
 public:
  explicit EarthRotation(double gmstDeg);
  void ToEarthFixed(const double teme[3], double& x, double& y, double& z) const {
    n4::TemeToEarthFixed(turn_, teme, x, y, z);
  }

 private:
  PoleTurn turn_;
};

// One vector at one sidereal angle (deg, e.g. GreenwichSiderealDeg of the instant).
void TemeToEarthFixed(const double teme[3], double gmstDeg, double& x, double& y, double& z);

}  // namespace n4::sgp4
