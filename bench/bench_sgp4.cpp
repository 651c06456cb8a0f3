// SGP4/SDP4 for a full tracking set of 30000 satellites: the bundled catalogue (TLE_comp.txt)
// read with the two-line reader and filled to 30000 with copies of its satellites spread along
// their orbits, all propagated to one instant (a day or two after most epochs) on one thread.
// Reports the time per satellite ("per_satellite") for propagation plus Earth-fixed latitude
// and longitude, for propagation alone (also 50 years on), and for preparing the element sets; each over five
// runs, with their minimum ("_min"), the figure least disturbed by other work on the machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "orbit/Geographic.h"
#include "orbit/SiderealTime.h"
#include "orbit/Sgp4.h"
#include "orbit/Sgp4Batch.h"
#include "orbit/TwoLine.h"

namespace {

constexpr int kSatellites = 30000;
// 2025-10-05 06:00 UTC, split as the propagator takes it.
constexpr double kJDWhole = 2460953.5;
constexpr double kJDFraction = 0.25;

// The element sets of the bundled catalogue that the two-line reader accepts.
std::vector<n4::sgp4::Elements> Catalogue() {
  std::ifstream in(std::string(N4VEX_SOURCE_DIR) + "/data/workdir/TLE_comp.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  std::vector<n4::sgp4::Elements> set;
  for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
    n4::sgp4::Elements e;
    if (n4::sgp4::ParseTwoLine(lines[k + 1], lines[k + 2], e).empty()) set.push_back(e);
  }
  return set;
}

std::vector<n4::sgp4::Elements> TrackingSet() {
  std::vector<n4::sgp4::Elements> set = Catalogue();
  if (set.empty()) std::abort();
  const std::size_t real = set.size();
  for (std::size_t i = real; i < kSatellites; ++i) {
    n4::sgp4::Elements e = set[i % real];
    e.meanAnomalyDeg = std::fmod(e.meanAnomalyDeg + 37.0 * static_cast<double>(i / real), 360.0);
    set.push_back(e);
  }
  set.resize(kSatellites);
  return set;
}

std::vector<n4::sgp4::Propagator> Prepared() {
  std::vector<n4::sgp4::Propagator> all;
  all.reserve(kSatellites);
  for (const auto& e : TrackingSet()) all.emplace_back(e);
  return all;
}

double Least(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

void PerSatellite(benchmark::State& bench) {
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * kSatellites);
  bench.counters["per_satellite"] =
      benchmark::Counter(kSatellites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Propagation, TEME -> Earth-fixed by the sidereal time of the instant, latitude and longitude.
void BM_Sgp4LatLon30000(benchmark::State& bench) {
  const std::vector<n4::sgp4::Propagator> all = Prepared();
  for (auto _ : bench) {
    const n4::sgp4::EarthRotation earth(n4::GreenwichSiderealDeg(kJDWhole + kJDFraction));
    double sum = 0;
    for (const auto& p : all) {
      const n4::sgp4::State s = p.AtJD(kJDWhole, kJDFraction);
      if (s.error != n4::sgp4::kOk) continue;
      double x = 0, y = 0, z = 0, latitude = 0, longitude = 0;
      earth.ToEarthFixed(s.r, x, y, z);
      n4::LAT_LON_3D(x, y, z, latitude, longitude);
      sum += latitude + longitude;
    }
    benchmark::DoNotOptimize(sum);
  }
  PerSatellite(bench);
}
BENCHMARK(BM_Sgp4LatLon30000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ComputeStatistics("min", Least);

void BM_Sgp4Propagate30000(benchmark::State& bench) {
  const std::vector<n4::sgp4::Propagator> all = Prepared();
  for (auto _ : bench) {
    double sum = 0;
    for (const auto& p : all) sum += p.AtJD(kJDWhole, kJDFraction).r[0];
    benchmark::DoNotOptimize(sum);
  }
  PerSatellite(bench);
}
BENCHMARK(BM_Sgp4Propagate30000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ComputeStatistics("min", Least);

// The same cycles 50 years after the epochs, each one 10 s after the one before, as a clock
// running there propagates them (prepared once, the first cycle before timing): the
// resonant deep-space orbits integrate from their nearest checkpoint, not from the epoch.
void BM_Sgp4Propagate30000FiftyYearsOn(benchmark::State& bench) {
  const std::vector<n4::sgp4::Propagator> all = Prepared();
  const double whole = kJDWhole + 18262.0;  // 2075-10-05
  double fraction = kJDFraction;
  for (const auto& p : all) benchmark::DoNotOptimize(p.AtJD(whole, fraction).r[0]);
  for (auto _ : bench) {
    fraction += 10.0 / 86400.0;
    double sum = 0;
    for (const auto& p : all) sum += p.AtJD(whole, fraction).r[0];
    benchmark::DoNotOptimize(sum);
  }
  PerSatellite(bench);
}
BENCHMARK(BM_Sgp4Propagate30000FiftyYearsOn)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ComputeStatistics("min", Least);

void BM_Sgp4Prepare30000(benchmark::State& bench) {
  const std::vector<n4::sgp4::Elements> set = TrackingSet();
  for (auto _ : bench) {
    std::vector<n4::sgp4::Propagator> all;
    all.reserve(kSatellites);
    for (const auto& e : set) all.emplace_back(e);
    benchmark::DoNotOptimize(all.data());
  }
  PerSatellite(bench);
}
BENCHMARK(BM_Sgp4Prepare30000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ComputeStatistics("min", Least);

// The batch propagation over a day: every element set of the bundled catalogue that SGP4
// accepts, at 1440 instants a minute apart from 2025-10-05 00:00 UTC, TEME positions and
// velocities, time-major. The day is written an hour of instants at a time into arrays the
// benchmark owns (the whole day's arrays would take about a gigabyte). "per_propagation" is
// the time per satellite and instant: the thread's CPU time for one thread, the wall-clock time
// for all cores.
constexpr int kDayInstants = 1440;
constexpr std::size_t kChunkInstants = 60;

void BatchDay(benchmark::State& bench, bool allCores, n4::sgp4::BatchPath path = n4::sgp4::BatchPath::kAuto) {
  std::vector<n4::sgp4::Propagator> accepted;
  for (const auto& e : Catalogue()) {
    n4::sgp4::Propagator p(e);
    if (p.InitError() == n4::sgp4::kOk) accepted.push_back(p);
  }
  const n4::sgp4::SatelliteBatch set(accepted);
  const std::size_t n = set.Size();
  std::vector<n4::sgp4::SplitJD> day(kDayInstants);
  for (int k = 0; k < kDayInstants; ++k) day[k] = {2460953.5, k / 1440.0};
  std::array<std::vector<double>, 6> columns;
  for (auto& c : columns) c.assign(n * kChunkInstants, 0.0);
  std::vector<int> errors(n * kChunkInstants);
  const n4::sgp4::BatchOutput out{columns[0].data(), columns[1].data(), columns[2].data(), columns[3].data(),
                                  columns[4].data(),  columns[5].data(), errors.data()};
  for (auto _ : bench) {
    for (std::size_t first = 0; first < day.size(); first += kChunkInstants) {
      const std::span<const n4::sgp4::SplitJD> chunk(day.data() + first, std::min(kChunkInstants, day.size() - first));
      if (allCores) {
        n4::sgp4::PropagateBatchParallel(set, chunk, out, path);
      } else {
        n4::sgp4::PropagateBatch(set, chunk, out, path);
      }
      benchmark::DoNotOptimize(columns[0].data());
    }
  }
  const double propagations = static_cast<double>(n) * kDayInstants;
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * propagations));
  bench.counters["per_propagation"] =
      benchmark::Counter(propagations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench.counters["satellites"] = static_cast<double>(n);
  bench.counters["vector_satellites"] = static_cast<double>(set.VectorSatellites());
  bench.SetLabel(n4::sgp4::BatchPathName(n4::sgp4::ResolvedBatchPath(path)));
}

void BM_Sgp4BatchDay(benchmark::State& bench) { BatchDay(bench, false); }
BENCHMARK(BM_Sgp4BatchDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Least);

// The same day on the scalar propagator alone, entry by entry: the figure the vector paths
// are measured against.
void BM_Sgp4BatchDayScalar(benchmark::State& bench) { BatchDay(bench, false, n4::sgp4::BatchPath::kScalar); }
BENCHMARK(BM_Sgp4BatchDayScalar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Least);

void BM_Sgp4BatchDayAllCores(benchmark::State& bench) { BatchDay(bench, true); }
BENCHMARK(BM_Sgp4BatchDayAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ComputeStatistics("min", Least);

}  // namespace

BENCHMARK_MAIN();
