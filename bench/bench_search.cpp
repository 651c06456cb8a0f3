// One neighbourhood scan over 30000 satellites with a search distance of 5000 km, drawn
// into the recording fake toolkit: a catalogue-like population placed by one drawing cycle
// (a low-orbit centre, some thousands in range), and the worst case of every satellite in
// range and ahead (30000 rows to sort, draw and keep, 500 listed).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "control/ProgramState.h"
#include "control/Tracking.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "search/NeighborhoodScan.h"
#include "SyntheticPopulation.h"
#include "support/FakeToolkit.h"

namespace {

struct World {
  World() : state(std::make_unique<n4::ProgramState>()), ui(n4::WindowDesigns()) {
    n4::ProgramState& s = *state;
    bench::FillPopulation(s);
    s.settings.searchEnabled = true;
    s.settings.searchRadiusKm = 5000;
    s.settings.centerIndex = 1;
    for (int i = 1; i <= s.catalogue.count; ++i)
      if (s.catalogue[i].meanMotion > 13) {
        s.settings.centerIndex = i;
        break;
      }
    n4::UpdateCycle(s, ui, clock.Now());
    n4::DrawOrbitDisplay(s, ui);
  }

  // Every satellite but the centre ahead of it, 1..4999 km away.
  void AllAhead() {
    n4::ProgramState& s = *state;
    const int centre = s.settings.centerIndex;
    const n4::SatState c = s.tracking.states[static_cast<size_t>(centre)];
    s.settings.intervalMs = 10000;
    const n4::SpaceVec f = n4::FlightDirection(Input(), centre);
    const double length = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    for (int i = 1; i <= s.catalogue.count; ++i) {
      if (i == centre) continue;
      n4::SatState& t = s.tracking.states[static_cast<size_t>(i)];
      const double d = 1 + (i * 7919 % 4998);  // km, many ties
      t.spaceX = c.spaceX + f.x / length * d;
      t.spaceY = c.spaceY + f.y / length * d;
      t.spaceZ = c.spaceZ + f.z / length * d;
      t.altitude = 500;
    }
  }

  n4::ScanInput Input() {
    n4::ProgramState& s = *state;
    return {s.catalogue, s.tracking.states, *s.tracking.model, s.tracking.cycle.sky, s.settings,
            s.frames.searchHalf, true, false};
  }

  void ClearPictures() {
    for (fake::FakePicture* pic : {&ui.FakePic("frmTrace", "picMap"), &ui.FakePic("frmTrace", "pic3D"),
                                   &ui.FakePic("frm3DZoom", "pic3DZoom"), &ui.FakePic("frmSearch", "picSearch")}) {
      pic->ClearPicture();
      pic->history.clear();  // the fake keeps every call; only the last scan matters here
    }
  }

  std::unique_ptr<n4::ProgramState> state;
  fake::FakeToolkit ui;
  n4::FixedClock clock{n4::ClockReading{"2022/07/20", "9:05:07", 9 * 3600}};
};

void BM_NeighborhoodScan(benchmark::State& bench, bool allAhead) {
  World world;
  if (allAhead) world.AllAhead();
  for (auto _ : bench) {
    world.ClearPictures();
    n4::SearchRefresh(*world.state, world.ui);
    benchmark::DoNotOptimize(world.state->tracking.search);
  }
  bench.counters["inRange"] = world.state->tracking.search.inRange;
  bench.counters["inView"] = static_cast<double>(world.state->tracking.search.found.size());
}
BENCHMARK_CAPTURE(BM_NeighborhoodScan, catalogue_5000km, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NeighborhoodScan, all_30000_ahead, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
