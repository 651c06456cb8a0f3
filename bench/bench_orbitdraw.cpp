// One drawing cycle (OrbitDraw: clock, sun, 30001 tracking-set entries derived, counted and
// plotted, markers, day/night boundary, statistics text) on 30000 generated satellites, drawn
// into the recording fake toolkit; and the globe wireframe on a latitude-longitude grid.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "app/SharedState.h"
#include "control/WindowDesigns.h"
#include "display/OrbitDraw.h"
#include "display/Wireframe.h"
#include "orbit/Clock.h"
#include "SyntheticPopulation.h"
#include "support/FakeToolkit.h"

namespace {

struct World {
  World() : state(std::make_unique<n4::SharedState>()), ui(n4::WindowDesigns()) {
    n4::SharedState& s = *state;
    bench::FillPopulation(s);

    // Globe model: a 10-degree latitude-longitude grid (614 vertices, 648 faces).
    auto vertex = [&](double lat, double lon) {
      const int k = ++s.modelVertexCount;
      const double p = lat * s.pi / 180, l = lon * s.pi / 180;
      s.modelVertices[k][1] = 100 * std::cos(p) * std::sin(l);
      s.modelVertices[k][2] = 100 * std::sin(p);
      s.modelVertices[k][3] = 100 * std::cos(p) * std::cos(l);
      return k - 1;  // vertex number
    };
    int grid[19][36];
    for (int a = 0; a <= 18; ++a)
      for (int b = 0; b < 36; ++b) grid[a][b] = (a == 0 && b > 0) ? grid[0][0] : (a == 18 && b > 0) ? grid[18][0]
                                                                                 : vertex(-90 + 10 * a, 10 * b);
    for (int a = 0; a < 18; ++a)
      for (int b = 0; b < 36; ++b) {
        const int f = ++s.modelFaceCount;
        s.modelFaces[f][1] = 4;
        s.modelFaces[f][2] = grid[a][b], s.modelFaces[f][3] = grid[a][(b + 1) % 36];
        s.modelFaces[f][4] = grid[a + 1][(b + 1) % 36], s.modelFaces[f][5] = grid[a + 1][b];
      }
  }

  void ClearPictures() {
    for (fake::FakePicture* pic : {&ui.FakePic("frmTrace", "picMap"), &ui.FakePic("frmTrace", "pic3D"),
                                   &ui.FakePic("frm3DZoom", "pic3DZoom")}) {
      pic->ClearPicture();
      pic->history.clear();  // the fake keeps every call; the benchmark only needs the last cycle
    }
  }

  std::unique_ptr<n4::SharedState> state;
  fake::FakeToolkit ui;
  n4::FixedClock clock{{"2022/07/20", "9:05:07", 9 * 3600}};
};

void BM_OrbitDraw(benchmark::State& bench, bool preset) {
  World world;
  world.ui.SetSelected("frmParameter", preset ? "optTLE(0)" : "optTLE(1)");
  for (auto _ : bench) {
    world.ClearPictures();
    n4::OrbitDraw(*world.state, world.ui, world.clock);
    benchmark::DoNotOptimize(world.state->statCounts);
  }
  bench.counters["entries"] = world.state->catCount + 1;
}
BENCHMARK_CAPTURE(BM_OrbitDraw, complete, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrbitDraw, preset, true)->Unit(benchmark::kMillisecond);

void BM_Wframe(benchmark::State& bench) {
  World world;
  for (auto _ : bench) {
    world.ClearPictures();
    n4::wframe(*world.state, world.ui);
  }
}
BENCHMARK(BM_Wframe)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
