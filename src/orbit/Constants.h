#pragma once
// The physical and reference constants of the program's model of the Earth and its motion.
// They never change while the program runs.

#include "orbit/Kepler.h"  // kPi

namespace n4 {

constexpr double kEarthRadiusKm = 6378;        // spherical Earth, km
constexpr double kEarthMu = 2.975537e15;       // Earth's gravitational parameter, km^3/day^2
constexpr double kSiderealDaySec = 86164;      // s
constexpr double kSolarDaySec = 86400;         // s
constexpr double kSiderealPhase0Rev = -0.79375;  // Earth rotation angle at kRefEquinoxJD, rev
// The March equinox of 2014, 2014-03-20 16:57 UT, as the UTC+9 wall-clock time
// 2014-03-21 01:57 = GD2JD2(2014, 3, 21, 1, 57, 0, 1) (the same double).
constexpr double kRefEquinoxJD = 2456737.20625;
constexpr double kObliquityDeg = 23.45;        // obliquity of the ecliptic, deg
// The Earth's rotation relative to the stars: 86400 / 86164 rev per (solar) day.
constexpr double kEarthRotationRevPerDay = kSolarDaySec / kSiderealDaySec;

}  // namespace n4
