// One drawing cycle (OrbitDraw: clock, sun, 30001 tracking-set entries derived, counted and
// plotted, markers, day/night boundary, statistics text) on 30000 generated satellites, drawn
// into the recording fake toolkit; and the globe wireframe on a latitude-longitude grid.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "control/ProgramState.h"
#include "control/Tracking.h"
#include "orbit/Constants.h"
#include "control/WindowDesigns.h"
#include "display/OrbitDraw.h"
#include "display/Wireframe.h"
#include "orbit/Clock.h"
#include "SyntheticPopulation.h"
#include "support/FakeToolkit.h"

namespace {

// Both benchmarks build one before their timed loop, which keeps the population and globe set-up
// out of the figures.
struct World {
  World() : state(std::make_unique<n4::ProgramState>()), ui(n4::WindowDesigns()) {
    n4::ProgramState& s = *state;
    bench::FillPopulation(s);

    // Globe model: a 10-degree latitude-longitude grid (614 vertices, 648 faces).
    auto vertex = [&](double lat, double lon) {
      // Rows count from 1, since the count goes up before it is used, while the vertex numbers
      // handed out count from 0: the first vertex is stored in row 1 and returned as 0.
      const int k = ++s.globe.vertexCount;
      const double p = lat * n4::kPi / 180, l = lon * n4::kPi / 180;
      auto& row = s.globe.vertices[static_cast<size_t>(k)];
      // Radius 100 with the poles on the second axis: latitude 0, longitude 0 gives (0, 0, 100),
      // and latitude 90 gives (0, 100, 0) up to rounding.
      row[1] = 100 * std::cos(p) * std::sin(l);
      row[2] = 100 * std::sin(p);
      row[3] = 100 * std::cos(p) * std::cos(l);
      return k - 1;  // vertex number
    };
    int grid[19][36];
    // Each pole is one shared vertex, made at b == 0 and reused for the other 35 columns, so the
    // total is 17 * 36 + 2 = 614.
    for (int a = 0; a <= 18; ++a)
      for (int b = 0; b < 36; ++b) grid[a][b] = (a == 0 && b > 0) ? grid[0][0] : (a == 18 && b > 0) ? grid[18][0]
                                                                                 : vertex(-90 + 10 * a, 10 * b);
    for (int a = 0; a < 18; ++a)
      for (int b = 0; b < 36; ++b) {
        auto& face = s.globe.faces[static_cast<size_t>(++s.globe.faceCount)];
        face[1] = 4;
        // The corners go round the cell, and % 36 joins column 35 back to column 0. In the rows
        // touching a pole, two of the four corners are the same vertex.
        face[2] = grid[a][b], face[3] = grid[a][(b + 1) % 36];
        face[4] = grid[a + 1][(b + 1) % 36], face[5] = grid[a + 1][b];
      }
  }

  void ClearPictures() {
    for (fake::FakePicture* pic : {&ui.FakePic("frmTrace", "picMap"), &ui.FakePic("frmTrace", "pic3D"),
                                   &ui.FakePic("frm3DZoom", "pic3DZoom")}) {
      pic->ClearPicture();
      pic->history.clear();  // the fake keeps every call; the benchmark only needs the last cycle
    }
  }

  std::unique_ptr<n4::ProgramState> state;
  fake::FakeToolkit ui;
  n4::FixedClock clock{n4::ClockReading{"2022/07/20", "9:05:07", 9 * 3600}};
};

void BM_OrbitDraw(benchmark::State& bench, bool preset) {
  World world;
  world.ui.SetSelected("frmParameter", preset ? "optTLE(0)" : "optTLE(1)");
  for (auto _ : bench) {
    // Clearing happens inside the timed loop, so its cost is part of the figure.
    world.ClearPictures();
    n4::UpdateCycle(*world.state, world.ui, world.clock.Now());
    n4::DrawOrbitDisplay(*world.state, world.ui);
    benchmark::DoNotOptimize(world.state->tracking.counts);
  }
  bench.counters["entries"] = world.state->catalogue.count;
}
BENCHMARK_CAPTURE(BM_OrbitDraw, complete, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrbitDraw, preset, true)->Unit(benchmark::kMillisecond);

void BM_Wframe(benchmark::State& bench) {
  World world;
  for (auto _ : bench) {
    world.ClearPictures();
    n4::ProgramState& s = *world.state;
    // No UpdateCycle runs in this benchmark, so the sky is computed from the cycle values left by
    // World's set-up.
    n4::wframe(s.globe, n4::display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, world.ui);
  }
}
BENCHMARK(BM_Wframe)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
