// One drawing cycle's orbit work: M2E_set and OrbitSet for a full tracking set of 30001 entries
// (the Earth plus 30000 satellites). Reports the time per entry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "orbit/Frames.h"
#include "orbit/Kepler.h"

namespace {

constexpr int kEntries = 30001;
constexpr double kEarthMu = 2.975537e15;  // km^3/day^2
constexpr double kEarthRadius = 6378;     // km

struct Elements {
  double meanAnomaly;  // deg, as propagated to the cycle's instant: (-360, 360)
  double ecc;
  double semiMajor;  // km
  double semiMinor;  // km
  double incl, raan, argp;  // deg
};

// A catalogue-like mix: low orbits, navigation orbits, geostationary and Molniya orbits.
std::vector<Elements> MakeTrackingSet() {
  struct Family {
    double meanMotion;  // rev/day
    double ecc, incl;
  };
  const Family families[] = {{15.5, 0.0005, 51.6}, {14.3, 0.0012, 98.7}, {13.9, 0.01, 86.4},
                             {2.005, 0.01, 55.0},  {1.0027, 0.0002, 0.05}, {2.006, 0.74, 63.4}};
  std::vector<Elements> set;
  set.reserve(kEntries);
  // Entry 0, the Earth: all elements 0, semi-major axis the Earth's radius.
  set.push_back({123.4, 0, kEarthRadius, kEarthRadius, 0, 0, 0});
  for (int i = 1; i < kEntries; ++i) {
    const Family& f = families[i % 6];
    const double n = f.meanMotion * (1 + 0.001 * (i % 17));
    const double a = std::cbrt(kEarthMu / (4 * n4::kPi * n4::kPi * n * n));
    const double e = f.ecc * (1 + 0.01 * (i % 7));
    const double sign = (i % 3 == 0) ? -1 : 1;  // a negative mean anomaly exercises the wrap
    set.push_back({sign * std::fmod(i * 37.77, 359.9), e, a, a * std::sqrt(1 - e * e), f.incl,
                   std::fmod(i * 11.3, 360.0), std::fmod(i * 53.9, 360.0)});
  }
  return set;
}

void BM_PlaceTrackingSet(benchmark::State& state) {
  const std::vector<Elements> set = MakeTrackingSet();
  const n4::SkyAngles sky{201.7, 87.3, 30};
  double viewX = 0, viewY = 0, viewZ = 0, spaceX = 0, spaceY = 0, spaceZ = 0, radius = 0;
  double latitude = 0, longitude = 0;
  for (auto _ : state) {
    for (const Elements& el : set) {
      double M = el.meanAnomaly;
      const double E = n4::M2E_set(M, el.ecc);
      n4::OrbitSet(sky, 1, el.ecc, el.semiMajor, el.semiMinor, E, el.incl, el.raan, el.argp, viewX, viewY, viewZ,
                   spaceX, spaceY, spaceZ, radius, latitude, longitude);
      benchmark::DoNotOptimize(viewX);
      benchmark::DoNotOptimize(latitude);
      benchmark::DoNotOptimize(radius);
    }
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.counters["per_entry"] =
      benchmark::Counter(kEntries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaceTrackingSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
