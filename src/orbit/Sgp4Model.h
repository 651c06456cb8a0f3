#pragma once
// Inside SGP4/SDP4: the WGS-72 constants and the deep-space part shared by Sgp4.cpp and
// Sdp4DeepSpace.cpp. Units: earth radii, minutes, radians.

#include <memory>
#include <mutex>
#include <vector>

namespace n4::sgp4::detail {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// WGS-72.
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kXke = 0.07436691613317342;  // sqrt(GM) in earth radii^1.5 per minute: 60 / sqrt(Re^3 / 398600.8 km^3/s^2)
constexpr double kJ2 = 0.001082616;
constexpr double kJ3 = -0.00000253881;
constexpr double kJ4 = -0.00000165597;
constexpr double kJ3OverJ2 = kJ3 / kJ2;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kKmPerSecond = kEarthRadiusKm * kXke / 60.0;  // earth radii per minute -> km/s
constexpr double kMinutesPerDay = 1440.0;
// The Earth's sphere of influence (its Hill radius, about 1.5 million km), in earth radii: mean
// elements carried beyond it by the drag terms (far from the epoch) describe no orbit about
// the Earth.
constexpr double kMaxSemiMajor = 1.5e6 / kEarthRadiusKm;

// Mean elements as the secular terms carry them to a time: radians, rad/min.
struct MeanElements {
  double ecc, incl, argp, node, meanAnomaly, meanMotion;
};

// Orientation elements with the lunar-solar periodics added.
struct PeriodicElements {
  double ecc, incl, node, argp, meanAnomaly;
};

// What the deep-space preparation needs from the near-Earth one.
struct NearEarthRates {
  double epochDays1950;   // days since 1950 Jan 0.0 UTC
  double siderealAtEpoch; // Greenwich sidereal angle at the epoch, rad
  double ecc, incl, node, argp, meanAnomaly, meanMotion;  // epoch mean elements
  double meanAnomalyDot, argpDot, nodeDot;                 // secular J2/J4 rates
};

// One perturbing body's periodic terms: coefficients of its f2 = sin^2(f)/2 - 1/4 and
// f3 = -sin(f)cos(f)/2 (f the body's true anomaly), and of sin(f), in the eccentricity (e),
// inclination (i), mean longitude (l), perigee (gh) and node (h).
struct BodyPeriodics {
  double e2, e3, i2, i3, l2, l3, l4, gh2, gh3, gh4, h2, h3;
  double meanAnomaly0;    // body's mean anomaly at the epoch, rad
  double meanMotion;      // rad/min
  double ecc;             // eccentricity of the body's (apparent) orbit
};

// The resonance integrator's state after a whole number of steps: the resonant angle and the
// mean motion.
struct ResonancePoint {
  double lambda, meanMotion;
};

// States of the resonance integration kept between propagations, so that an instant far from
// the epoch is reached from a state near it rather than from the epoch. A state after k steps
// is the same whichever call worked it out, and integrating on from it repeats the very
// operations of integrating from the epoch, so results do not depend on which instants were
// asked for before: checkpoints only save work. Kept at fixed step counts in each direction of
// time: every kCoarseSteps steps from the epoch on, and every kFineSteps steps within the one
// coarse interval worked in last.
struct ResonanceCheckpoints {
  static constexpr long kCoarseSteps = 2048;  // about 2.8 years of half-day steps
  static constexpr long kFineSteps = 32;      // 16 days
  std::mutex mutex;
  std::vector<ResonancePoint> coarse[2];  // [0] forward, [1] backward: after j * kCoarseSteps steps
  int fineDirection = 0;
  long fineInterval = -1;             // coarse interval of the fine states, -1 none
  std::vector<ResonancePoint> fine;   // after fineInterval * kCoarseSteps + i * kFineSteps steps
};

struct DeepSpace {
  // Sun then Moon.
  BodyPeriodics body[2];

  // Secular lunar-solar rates, per minute.
  double eccDot, inclDot, argpDot, nodeDot, meanAnomalyDot;

  // Resonance: 0 none, 1 one-day (geosynchronous), 2 half-day (eccentric, e >= 0.5).
  int resonance = 0;
  double siderealAtEpoch = 0;  // rad
  double lambda0 = 0;          // resonant angle at the epoch, rad
  double lambdaRate0 = 0;      // its rate less the mean motion, rad/min
  double meanMotion0 = 0;      // Brouwer mean motion at the epoch, rad/min
  double argp0 = 0, argpDotGravity = 0;  // perigee of the half-day terms: argp0 + rate * t
  // One-day resonance amplitudes.
  double del1 = 0, del2 = 0, del3 = 0;
  // Half-day resonance amplitudes.
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0,
         d5421 = 0, d5433 = 0;

  // Checkpoints of the resonance integration (resonant orbits only); shared by copies, guarded
  // by their own lock, so that one DeepSpace may serve several threads.
  std::shared_ptr<ResonanceCheckpoints> checkpoints;

  // Mean elements at the epoch -> deep-space terms (Sdp4DeepSpace.cpp).
  explicit DeepSpace(const NearEarthRates& epoch);

  // Secular lunar-solar change and resonance of the mean elements to t minutes.
  void AddSecular(double t, MeanElements& m) const;
  // Lunar-solar periodics at t minutes added to p.
  void AddPeriodics(double t, PeriodicElements& p) const;
};

}  // namespace n4::sgp4::detail
