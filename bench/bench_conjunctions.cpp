// The close-approach screening, 7 days from the catalogue's date, 5 km: the ISS against the
// bundled catalogue, every pair of the bundled catalogue, and every pair of a full catalogue
// named by N4VEX_FULL_CATALOGUE (skipped without it). One run each (they are long); the
// counters give each stage's wall seconds and how many candidates each filter leaves.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/Catalogue.h"
#include "control/Conjunctions.h"

namespace {

constexpr std::int64_t kBundledStart = 1759536000;  // 2025-10-04 00:00 UTC
constexpr std::int64_t kFullStart = 1696809600;     // 2023-10-09 00:00 UTC

void Screen(benchmark::State& state, const n4::Catalogue& catalogue, std::int64_t start, std::optional<int> primary) {
  n4::screening::Result result;
  for (auto _ : state) {
    result = n4::ScreenCatalogue(catalogue, start, 7, 5, primary);
    benchmark::DoNotOptimize(result.events.data());
  }
  const n4::screening::Figures& f = result.figures;
  state.counters["events"] = static_cast<double>(result.events.size());
  state.counters["satellites"] = static_cast<double>(f.satellites);
  state.counters["screened"] = static_cast<double>(f.screened);
  state.counters["box_pairs"] = static_cast<double>(f.boxPairs);
  state.counters["cubic_pairs"] = static_cast<double>(f.cubicPairs);
  state.counters["brackets"] = static_cast<double>(f.brackets);
  state.counters["minima"] = static_cast<double>(f.minima);
  state.counters["refine_sgp4"] = static_cast<double>(f.refinePropagations);
  state.counters["propagate_s"] = f.propagateSec;
  state.counters["filter_s"] = f.filterSec;
  state.counters["refine_s"] = f.refineSec;
}

const n4::Catalogue& Bundled() {
  static const n4::Catalogue catalogue = n4::LoadCatalogue(std::string(N4VEX_SOURCE_DIR) + "/data/workdir/TLE_comp.txt");
  return catalogue;
}

void BM_IssAgainstBundled(benchmark::State& state) {
  Screen(state, Bundled(), kBundledStart, n4::FindByExactName(Bundled(), "ISS (ZARYA)"));
}
void BM_BundledEveryPair(benchmark::State& state) { Screen(state, Bundled(), kBundledStart, std::nullopt); }
void BM_FullEveryPair(benchmark::State& state) {
  const char* file = std::getenv("N4VEX_FULL_CATALOGUE");
  if (file == nullptr) {
    state.SkipWithError("N4VEX_FULL_CATALOGUE names no catalogue");
    for (auto _ : state) {
    }
    return;
  }
  static const n4::Catalogue catalogue = n4::LoadNamedCatalogue(file);
  Screen(state, catalogue, kFullStart, std::nullopt);
}

}  // namespace

BENCHMARK(BM_IssAgainstBundled)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BundledEveryPair)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FullEveryPair)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_MAIN();
