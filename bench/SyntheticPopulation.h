#pragma once
// A tracking set for benchmarks: the shared state as start-up and a tracking start leave it,
// with 30000 generated satellites like a real catalogue's: mostly low orbits, some navigation
// and geostationary ones, a few eccentric transfer orbits; epochs up to 30 days old.

#include <random>
#include <string>

#include "app/Constants.h"
#include "app/SharedState.h"
#include "control/Tracking.h"

namespace bench {

constexpr double kStartJD = 2459780.5;  // 2022-07-20 00:00 UT

inline void FillPopulation(n4::SharedState& s) {
  n4::SetConstants(s);
  n4::SetEarthOrbit(s);
  s.mapHalfW = 302.5, s.mapHalfH = 150.5, s.globeHalf = 150.5, s.zoomHalf = 98.5, s.searchHalf = 150.5;
  s.globeScale = s.globeHalf / 45000, s.zoomScale = s.zoomHalf / 10000;
  s.dotRadius = 3, s.dotRadiusSmall = 2, s.tiltDeg = 30;
  s.landmarkLon = 137, s.landmarkLat = 35;

  n4::TrackedSatellite& earth = s.trackSet[0];
  earth.name = std::string("EARTH");
  earth.presetFlag = std::string("1");
  earth.meanMotion = s.solarDaySec / s.siderealDaySec;
  earth.epochJD = kStartJD;

  std::mt19937 random(20220720);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 1; i <= n4::kMaxSatellites; ++i) {
    n4::TrackedSatellite& sat = s.trackSet[static_cast<size_t>(i)];
    sat.name = "SAT " + std::to_string(i);
    sat.presetFlag = std::string(i % 50 == 0 ? "1" : "");
    const double kind = unit(random);
    if (kind < 0.8) {
      sat.meanMotion = 13 + 3 * unit(random), sat.ecc = 0.02 * unit(random);
    } else if (kind < 0.9) {
      sat.meanMotion = 2 + 0.1 * unit(random), sat.ecc = 0.01 * unit(random);
    } else if (kind < 0.97) {
      sat.meanMotion = 1.0027 + 0.001 * unit(random), sat.ecc = 0.001 * unit(random);
    } else {
      sat.meanMotion = 2.2 + 0.5 * unit(random), sat.ecc = 0.5 + 0.25 * unit(random);
    }
    sat.nDot = 1e-5 * (unit(random) - 0.5);
    sat.incl = 100 * unit(random);
    sat.raan = 360 * unit(random);
    sat.argp = 360 * unit(random);
    sat.meanAnomaly = 360 * unit(random);
    sat.epochJD = kStartJD - 30 * unit(random);
  }
  s.catCount = n4::kMaxSatellites;
}

}  // namespace bench
