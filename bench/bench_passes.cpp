// The pass search: every pass of one low-orbit satellite over the landmark in 10 days, with
// SGP4 and with the Keplerian model, from the bundled catalogue's element sets (ISS, and a
// sun-synchronous NOAA 20 over a high-latitude landmark, which passes most often). Each over
// five runs, with their minimum ("_min"), the figure least disturbed by other work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "search/CentreSearch.h"
#include "sky/Sky.h"

namespace {

const n4::Catalogue& Bundled() {
  static const n4::Catalogue catalogue = n4::LoadCatalogue(std::string(N4VEX_SOURCE_DIR) + "/data/workdir/TLE_comp.txt");
  return catalogue;
}

void Passes(benchmark::State& state, n4::OrbitModelKind model, const char* name, n4::sky::Observer observer) {
  std::string message;
  const int entry = n4::FindByName(Bundled(), name, 0, message);
  const auto track = n4::sky::MakeTrack(model, Bundled()[entry], n4::EarthRotation::True);
  const n4::sky::PassQuery query{1759536000, 10, 0};  // 2025-10-04 00:00 UTC
  std::size_t passes = 0;
  for (auto _ : state) {
    const n4::sky::PassSearch found = n4::sky::FindPasses(*track, observer, query);
    passes = found.passes.size();
    benchmark::DoNotOptimize(passes);
  }
  state.counters["passes"] = static_cast<double>(passes);
}

void BM_PassesIssTenDaysSgp4(benchmark::State& s) { Passes(s, n4::OrbitModelKind::Sgp4, "ISS (ZARYA)", {35, 137, 0}); }
void BM_PassesIssTenDaysKepler(benchmark::State& s) { Passes(s, n4::OrbitModelKind::Kepler, "ISS (ZARYA)", {35, 137, 0}); }
void BM_PassesNoaa20TenDaysSgp4(benchmark::State& s) {
  Passes(s, n4::OrbitModelKind::Sgp4, "NOAA 20", {78.2, 15.6, 100});
}

double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_PassesIssTenDaysSgp4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Least);
BENCHMARK(BM_PassesIssTenDaysKepler)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Least);
BENCHMARK(BM_PassesNoaa20TenDaysSgp4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Least);
BENCHMARK_MAIN();
