// One full drawing cycle (three ClearPicture, wframe, OrbitDraw with every drawing and the
// statistics) on 30000 satellites, drawn into the real Qt pictures on the offscreen platform,
// including the repaint of the windows. Also reports the resident memory of the process with
// the whole catalogue loaded, the panel's list filled and the display windows open.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Catalogue.h"
#include "app/Constants.h"
#include "app/GlobeModel.h"
#include "app/SharedState.h"
#include "app/Splash.h"
#include "control/Start.h"
#include "control/Tracking.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "ui/qt/QtToolkit.h"

#ifndef N4VEX_SOURCE_DIR
#define N4VEX_SOURCE_DIR "."
#endif

namespace {

double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

struct World {
  World() : toolkit(n4::WindowDesigns(), std::string(N4VEX_SOURCE_DIR) + "/data/images") {
    const std::string dir = std::string(N4VEX_SOURCE_DIR) + "/data/workdir";
    n4::SetConstants(state);
    if (n4::LoadGlobeModel(state, dir + "/planets2.csv")) std::abort();
    n4::LoadCatalogue(state, dir + "/TLE_comp.txt");
    // Fill the catalogue to its capacity with copies of the real satellites spread along
    // their orbits.
    const int real = state.catCount;
    for (int i = real + 1; i <= n4::kMaxSatellites; ++i) {
      n4::ElementSet e = state.catalog[static_cast<size_t>((i - 1) % real + 1)];
      e.meanAnomaly = std::fmod(e.meanAnomaly + 37.0 * (i / real), 360.0);
      e.name += " #" + std::to_string(i);
      state.catalog[static_cast<size_t>(i)] = e;
    }
    state.catCount = n4::kMaxSatellites;
    n4::MeasurePictures(state, toolkit);
    state.tiltDeg = 30;
    state.dotRadius = 3;
    state.dotRadiusSmall = 2;
    n4::OpenPanel(state, toolkit);
    n4::TrackingStart(state, toolkit, clock);
    toolkit.SetTimerEnabled("frmParameter", "tmrTrace", false);  // the benchmark drives the cycles
    QCoreApplication::processEvents();
  }
  n4::SharedState state;
  ui::qt::QtToolkit toolkit;
  n4::FixedClock clock{{"2025/10/04", "21:00:00", 9 * 3600}};
};

World& TheWorld() {
  static World* world = new World();
  return *world;
}

void BM_FullCycle30000(benchmark::State& st) {
  World& w = TheWorld();
  for (auto _ : st) {
    n4::TrackingCycle(w.state, w.toolkit, w.clock);
    QCoreApplication::processEvents();  // the repaint of the pictures belongs to the cycle
  }
  st.counters["satellites"] = w.state.catCount;
  st.counters["resident_MB"] = ResidentMb();
}
BENCHMARK(BM_FullCycle30000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
