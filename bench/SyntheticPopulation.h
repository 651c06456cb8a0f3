#pragma once
// A catalogue for benchmarks: the program's values as start-up and a tracking start leave them,
// with 30000 generated satellites like a real catalogue's: mostly low orbits, some navigation
// and geostationary ones, a few eccentric transfer orbits; epochs up to 30 days old.

#include <random>
#include <string>

#include "control/ProgramState.h"

namespace bench {

constexpr double kStartJD = 2459780.5;  // 2022-07-20 00:00 UT

inline void FillPopulation(n4::ProgramState& s) {
  s.frames = n4::display::FramesFor(605, 301, 301, 197, 301);
  s.frames.dotRadius = 3, s.frames.dotRadiusSmall = 2;
  s.settings.tiltDeg = 30;
  s.settings.landmarkLonDeg = 137, s.settings.landmarkLatDeg = 35;
  s.tracking.cycle.startJD = kStartJD;

  std::mt19937 random(20220720);
  std::uniform_real_distribution<double> unit(0, 1);
  s.catalogue.entries.resize(n4::kMaxSatellites + 1);
  for (int i = 1; i <= n4::kMaxSatellites; ++i) {
    n4::ElementSet& sat = s.catalogue.entries[static_cast<size_t>(i)];
    sat.name = "SAT " + std::to_string(i);
    sat.preset = i % 50 == 0;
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
  s.catalogue.count = n4::kMaxSatellites;
  s.tracking.model->Prepare(s.catalogue.entries);
  s.tracking.states.resize(s.catalogue.entries.size());
}

}  // namespace bench
