// One neighbourhood scan over 30000 satellites with a search distance of 5000 km, drawn
// into the recording fake toolkit: a catalogue-like population placed by one drawing cycle
// (a low-orbit centre, some thousands in range), and the worst case of every satellite in
// range and ahead (30000 rows to sort, draw and keep, 500 listed).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "app/Constants.h"
#include "app/SharedState.h"
#include "control/WindowDesigns.h"
#include "display/OrbitDraw.h"
#include "orbit/Clock.h"
#include "search/NeighborhoodScan.h"
#include "SyntheticPopulation.h"
#include "support/FakeToolkit.h"

namespace {

struct World {
  World() : state(std::make_unique<n4::SharedState>()), ui(n4::WindowDesigns()) {
    n4::SharedState& s = *state;
    bench::FillPopulation(s);
    s.searchEnabled = 1;
    s.searchRadiusKm = 5000;
    s.centerIndex = 1;
    for (int i = 1; i <= s.catCount; ++i)
      if (s.trackSet[i].meanMotion > 13) {
        s.centerIndex = static_cast<std::int16_t>(i);
        break;
      }
    n4::OrbitDraw(s, ui, clock);
  }

  // Every satellite but the centre ahead of it, 1..4999 km away.
  void AllAhead() {
    n4::SharedState& s = *state;
    const n4::TrackedSatellite& c = s.trackSet[s.centerIndex];
    const n4::SpaceVec f = n4::FlightDirection(s, s.centerIndex, 10000);
    const double length = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    for (int i = 1; i <= s.catCount; ++i) {
      if (i == s.centerIndex) continue;
      n4::TrackedSatellite& t = s.trackSet[i];
      const double d = 1 + (i * 7919 % 4998);  // km, many ties
      t.spaceX = c.spaceX + f.x / length * d;
      t.spaceY = c.spaceY + f.y / length * d;
      t.spaceZ = c.spaceZ + f.z / length * d;
      t.altitude = 500;
    }
  }

  void ClearPictures() {
    for (fake::FakePicture* pic : {&ui.FakePic("frmTrace", "picMap"), &ui.FakePic("frmTrace", "pic3D"),
                                   &ui.FakePic("frm3DZoom", "pic3DZoom"), &ui.FakePic("frmSearch", "picSearch")}) {
      pic->ClearPicture();
      pic->history.clear();  // the fake keeps every call; only the last scan matters here
    }
  }

  std::unique_ptr<n4::SharedState> state;
  fake::FakeToolkit ui;
  n4::FixedClock clock{{"2022/07/20", "9:05:07", 9 * 3600}};
};

void BM_NeighborhoodScan(benchmark::State& bench, bool allAhead) {
  World world;
  if (allAhead) world.AllAhead();
  for (auto _ : bench) {
    world.ClearPictures();
    n4::NeighborhoodScan(*world.state, world.ui);
    benchmark::DoNotOptimize(world.state->foundInView);
  }
  bench.counters["inRange"] = world.state->foundInRange;
  bench.counters["inView"] = world.state->foundInView;
}
BENCHMARK_CAPTURE(BM_NeighborhoodScan, catalogue_5000km, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NeighborhoodScan, all_30000_ahead, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
