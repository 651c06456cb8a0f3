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
#include "support/FakeToolkit.h"

namespace {

constexpr double kStartJD = 2459780.5;  // 2022-07-20 00:00 UT

struct World {
  World() : state(std::make_unique<n4::SharedState>()), ui(n4::WindowDesigns()) {
    n4::SharedState& s = *state;
    s.pi = 4 * std::atan(1.0);
    s.earthRadius = 6378;
    s.earthMu = 2.975537e15;
    s.siderealDaySec = 86164;
    s.solarDaySec = 86400;
    s.siderealPhase0 = -0.79375;
    s.refEquinoxJD = 2456737.20625;
    s.obliquity = 23.45;
    s.mapHalfW = 302.5, s.mapHalfH = 150.5, s.globeHalf = 150.5, s.zoomHalf = 98.5;
    s.globeScale = s.globeHalf / 45000, s.zoomScale = s.zoomHalf / 10000;
    s.dotRadius = 3, s.dotRadiusSmall = 2, s.tiltDeg = 30;
    s.landmarkLon = 137, s.landmarkLat = 35;
    s.earthEpochJD = 2455400.5, s.earthIncl = 0.001, s.earthNode = 174.848, s.earthEcc = 0.0167;
    s.earthPeri = 360 + 102.972 - 174.848, s.earthM0 = 197.51, s.tropicalYear = 365.24219;
    s.earthA = 1, s.earthB = std::sqrt(1 - s.earthEcc * s.earthEcc);
    const double q = s.earthM0 / 360 + (s.refEquinoxJD - s.earthEpochJD) / s.tropicalYear;
    s.earthMAtRef = (q - std::trunc(q)) * 360;

    n4::TrackedSatellite& earth = s.trackSet[0];
    earth.name = std::string("EARTH");
    earth.presetFlag = std::string("1");
    earth.meanMotion = s.solarDaySec / s.siderealDaySec;
    earth.epochJD = kStartJD;

    // A population like the catalogue's: mostly low orbits, some navigation and
    // geostationary ones, a few eccentric transfer orbits; epochs up to 30 days old.
    std::mt19937 random(20220720);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 1; i <= n4::kMaxSatellites; ++i) {
      n4::TrackedSatellite& sat = s.trackSet[i];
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
