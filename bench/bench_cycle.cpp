// One full drawing cycle (three ClearPicture, wframe, OrbitDraw with every drawing and the
// statistics) on 30000 satellites, drawn into the real Qt pictures on the offscreen platform,
// including the repaint of the windows. Also reports the resident memory of the process with
// the whole catalogue loaded, the panel's list filled and the display windows open.
//
// Beside it, in the same run: the model arithmetic alone for the same 30000 satellites (the
// per-entry work of the cycle: mean motion and anomaly, Kepler's equation, semi-axes, drift of
// node and perigee, the three frames, the ground point and the speed; nothing stored, drawn or
// counted), and the worst case of a tick with the neighbourhood search on: every one of 30000
// satellites within the search distance and ahead of the centre (the cycle, the scan, the
// sort, the report text, the search picture and the marks). Both ratios to the arithmetic are
// printed at the end.
//
// These run with the propagation on one thread and are timed in CPU time of that thread, to be
// set against the one-thread floor. The propagation step of both models (and the full cycle) is
// also timed in wall-clock time with one thread and with one on each core; their ratio is
// printed at the end.

#include <benchmark/benchmark.h>

#include <time.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "app/GlobeModel.h"
#include "FullCatalogue.h"
#include "control/ProgramState.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "control/SkyWindow.h"
#include "control/Tracking.h"
#include "control/WindowDesigns.h"
#include "orbit/KeplerModel.h"
#include "orbit/KeplerState.h"
#include "orbit/Sgp4OrbitModel.h"
#include "orbit/Clock.h"
#include "orbit/Parallel.h"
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
  // search: every satellite put on the orbit of the centre satellite, ahead of it within the
  // search distance, with the search on.
  explicit World(bool search = false, n4::OrbitModelKind model = n4::OrbitModelKind::Kepler)
      : toolkit(n4::WindowDesigns(), std::string(N4VEX_SOURCE_DIR) + "/data/images") {
    bench::PrepareFullProgram(state, toolkit);
    state.settings.model = model;
    n4::Catalogue& catalogue = state.catalogue;
    if (search) {
      toolkit.SetChecked("frmParameter", "chkNeighborhood", true);
      toolkit.SetText("frmParameter", "txtNeighborhood", "5000");
      toolkit.SetSelectedIndex("frmParameter", "cmbNeighborhood", 0);
      // A low orbit for all: the centre (entry 1) and 29999 others 0.1 to 35 degrees ahead of
      // it on the same orbit, 12 to 4100 km away, all in the view ahead.
      n4::ElementSet& centre = catalogue.entries[1];
      centre.meanMotion = 15.5, centre.ecc = 0.0005, centre.nDot = 0, centre.incl = 51.6;
      for (int i = 2; i <= catalogue.count; ++i) {
        n4::ElementSet& t = catalogue.entries[static_cast<size_t>(i)];
        t.meanMotion = centre.meanMotion, t.ecc = centre.ecc, t.nDot = 0, t.incl = centre.incl;
        t.raan = centre.raan, t.argp = centre.argp, t.epochJD = centre.epochJD;
        t.meanAnomaly = centre.meanAnomaly + 0.1 + 34.9 * (i - 2) / (catalogue.count - 2);
      }
    }
    n4::TrackingStart(state, toolkit, clock);
    toolkit.SetTimerEnabled("frmParameter", "tmrTrace", false);  // the benchmark drives the cycles
    QCoreApplication::processEvents();
  }
  n4::ProgramState state;
  ui::qt::QtToolkit toolkit;
  n4::FixedClock clock{n4::ClockReading{"2025/10/04", "21:00:00", 9 * 3600}};
};

World& TheWorld() {
  static World* world = new World();
  return *world;
}

// Least CPU time per iteration of each benchmark (over repetitions), for the ratios at the end.
// CPU time of the thread, not wall-clock time: the machine is shared, and everything measured
// here runs on this one thread.
//
// Each benchmark runs in several repetitions and counts its least, as the clean-process floor
// counts its least pass: a neighbour's load on a shared machine then shows in neither side of
// a ratio.
constexpr int kRepetitions = 5;
std::map<std::string, double>& Fastest() {
  static std::map<std::string, double> fastest;
  return fastest;
}

void Note(const char* name, benchmark::State& st, double seconds) {
  const double perIteration = seconds / static_cast<double>(st.iterations());
  auto [it, inserted] = Fastest().emplace(name, perIteration);
  if (!inserted) it->second = std::min(it->second, perIteration);
}

// CPU seconds used by this thread so far.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The propagation's thread count for a benchmark, back to one on each core after it.
class Threads {
 public:
  explicit Threads(int threads) { n4::SetPropagationThreads(threads); }
  ~Threads() { n4::SetPropagationThreads(0); }
  Threads(const Threads&) = delete;
  Threads& operator=(const Threads&) = delete;
};

void BM_FullCycle30000(benchmark::State& st) {
  const Threads one(1);
  World& w = TheWorld();
  const double start = Now();
  for (auto _ : st) {
    n4::TrackingCycle(w.state, w.toolkit, w.clock);
    QCoreApplication::processEvents();  // the repaint of the pictures belongs to the cycle
  }
  Note("cycle", st, Now() - start);
  st.counters["satellites"] = w.state.catalogue.count;
  st.counters["resident_MB"] = ResidentMb();
}
BENCHMARK(BM_FullCycle30000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(kRepetitions);

// The same cycle with the sky window open and a satellite chosen for passes: the plot of every
// satellite above the landmark's horizon, the pass track, and the ground track and footprint
// on the map. The sky adds at most a third to the cycle.
void BM_FullCycle30000Sky(benchmark::State& st) {
  static World* world = [] {
    auto* w = new World();
    n4::OpenSkyWindow(w->state, w->toolkit);
    n4::ChooseSkySatellite(w->state, w->toolkit, 1);
    n4::FinishPassSearch(w->state, w->toolkit);
    QCoreApplication::processEvents();
    return w;
  }();
  World& w = *world;
  const double start = Now();
  for (auto _ : st) {
    n4::TrackingCycle(w.state, w.toolkit, w.clock);
    QCoreApplication::processEvents();
  }
  Note("cycle with the sky", st, Now() - start);
  st.counters["in_the_sky"] = static_cast<double>(w.state.sky.scene.dots.size());
}
BENCHMARK(BM_FullCycle30000Sky)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(kRepetitions);

// The same cycle with SGP4/SDP4 placing the satellites.
void BM_FullCycle30000Sgp4(benchmark::State& st) {
  const Threads one(1);
  static World* world = new World(false, n4::OrbitModelKind::Sgp4);
  World& w = *world;
  const double start = Now();
  for (auto _ : st) {
    n4::TrackingCycle(w.state, w.toolkit, w.clock);
    QCoreApplication::processEvents();
  }
  Note("cycle sgp4", st, Now() - start);
  st.counters["satellites"] = w.state.catalogue.count;
}
BENCHMARK(BM_FullCycle30000Sgp4)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(kRepetitions);

// The per-entry model arithmetic of the same cycle for the same 30000 satellites.
void BM_Arithmetic30000(benchmark::State& st) {
  World& w = TheWorld();
  n4::TrackingCycle(w.state, w.toolkit, w.clock);  // the cycle's clock, sidereal angle and turn
  const n4::display::CycleState& cycle = w.state.tracking.cycle;
  const n4::kepler::CycleValues c = n4::kepler::CycleValuesFor(cycle.nowJD);
  const n4::SkyAngles sky{cycle.sky.siderealDeg, cycle.sky.earthTurnDeg, cycle.sky.tiltDeg};
  const int count = w.state.catalogue.count;
  n4::kepler::Derived d;
  const double start = Now();
  for (auto _ : st) {
    const n4::PreparedSky prepared = n4::Prepare(sky);  // once a cycle, as the cycle does
    for (int i = 1; i <= count; ++i) {
      const bool valid = n4::kepler::EntryState(c, prepared, w.state.catalogue[i], d);
      benchmark::DoNotOptimize(valid);
      benchmark::DoNotOptimize(d);
    }
  }
  Note("arithmetic", st, Now() - start);
  st.counters["satellites"] = count;
}
BENCHMARK(BM_Arithmetic30000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(kRepetitions);

// One timer tick with the search on and all 30000 satellites in range and in view.
void BM_SearchTickWorstCase(benchmark::State& st) {
  const Threads one(1);
  static World* world = new World(true);
  World& w = *world;
  const double start = Now();
  for (auto _ : st) {
    n4::TrackingCycle(w.state, w.toolkit, w.clock);
    QCoreApplication::processEvents();
  }
  Note("search tick", st, Now() - start);
  st.counters["inRange"] = w.state.tracking.search.inRange;
  st.counters["inView"] = static_cast<double>(w.state.tracking.search.found.size());
}
BENCHMARK(BM_SearchTickWorstCase)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(kRepetitions);

// Wall-clock seconds.
double WallNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The propagation step of the cycle for 30000 satellites (the model's Propagate, nothing drawn),
// wall-clock time; argument 0: the Keplerian model, 1: SGP4; second argument the threads (0: one
// on each core).
void BM_Propagate30000(benchmark::State& st) {
  const bool sgp4 = st.range(0) == 1;
  const Threads threads(static_cast<int>(st.range(1)));
  World& w = TheWorld();
  static std::unique_ptr<n4::OrbitModel> models[2];
  std::unique_ptr<n4::OrbitModel>& model = models[sgp4 ? 1 : 0];
  if (!model) {
    if (sgp4)
      model = std::make_unique<n4::Sgp4OrbitModel>();
    else
      model = std::make_unique<n4::KeplerModel>();
    model->Prepare(w.state.catalogue.entries);
  }
  const n4::display::CycleState& cycle = w.state.tracking.cycle;
  std::vector<n4::SatState> states(w.state.catalogue.entries.size());
  const double start = WallNow();
  for (auto _ : st) {
    model->Propagate(cycle.now, cycle.nowJD, cycle.sky, states);
    benchmark::DoNotOptimize(states.data());
  }
  Note((std::string("propagate ") + (sgp4 ? "sgp4 " : "kepler ") + (st.range(1) == 1 ? "one" : "all")).c_str(), st,
       WallNow() - start);
  st.counters["threads"] = n4::PropagationThreads();
}
BENCHMARK(BM_Propagate30000)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(kRepetitions);

// The full cycle in wall-clock time, the propagation on one thread and on every core.
void BM_FullCycle30000Wall(benchmark::State& st) {
  const Threads threads(static_cast<int>(st.range(0)));
  World& w = TheWorld();
  const double start = WallNow();
  for (auto _ : st) {
    n4::TrackingCycle(w.state, w.toolkit, w.clock);
    QCoreApplication::processEvents();
  }
  Note(st.range(0) == 1 ? "cycle wall one" : "cycle wall all", st, WallNow() - start);
}
BENCHMARK(BM_FullCycle30000Wall)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(kRepetitions);

// The per-satellite arithmetic timed in a process that never loaded the toolkit (bench_floor,
// beside this program), ms; 0 when it cannot be run.
double CleanFloorMs() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return 0;
  const std::string command = (self.parent_path() / "bench_floor").string() + " 15";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  double ms = 0;
  if (std::fscanf(pipe, "floor %lf ms", &ms) != 1) ms = 0;
  pclose(pipe);
  return ms;
}

void PrintRatios() {
  const auto& f = Fastest();
  const auto get = [&](const char* name) {
    const auto it = f.find(name);
    return it == f.end() ? 0.0 : it->second;
  };
  const double arithmetic = get("arithmetic");
  if (arithmetic <= 0) return;
  std::printf("\nleast CPU time of each (ms): full cycle %.2f, arithmetic alone %.2f, search tick (worst case) %.2f\n",
              get("cycle") * 1e3, arithmetic * 1e3, get("search tick") * 1e3);
  std::printf("full cycle / arithmetic = %.2f\nsearch tick / arithmetic = %.2f\n", get("cycle") / arithmetic,
              get("search tick") / arithmetic);
  // The same arithmetic in a clean process: a process-wide slowdown of this one (one that
  // also slows the arithmetic measured here) shows as a ratio above 1 in the last line.
  const double floor = CleanFloorMs() / 1e3;
  if (floor > 0)
    std::printf("clean-process floor %.2f ms, floor in this process after drawing %.2f ms: full cycle / floor = %.2f, "
                "search tick / floor = %.2f, floor in this process / clean-process floor = %.2f\n",
                floor * 1e3, arithmetic * 1e3, get("cycle") / floor, get("search tick") / floor, arithmetic / floor);
  // The propagation spread over the cores against one thread (wall-clock time).
  for (const char* model : {"kepler", "sgp4"}) {
    const double one = get((std::string("propagate ") + model + " one").c_str());
    const double all = get((std::string("propagate ") + model + " all").c_str());
    if (one > 0 && all > 0)
      std::printf("propagation %s of 30000, wall-clock: one thread %.2f ms, all %d cores %.2f ms, all-core / "
                  "one-thread = %.2f\n",
                  model, one * 1e3, n4::PropagationThreads(), all * 1e3, all / one);
  }
  if (get("cycle wall one") > 0 && get("cycle wall all") > 0)
    std::printf("full cycle, wall-clock: propagation on one thread %.2f ms, on all cores %.2f ms, ratio %.2f\n",
                get("cycle wall one") * 1e3, get("cycle wall all") * 1e3, get("cycle wall all") / get("cycle wall one"));
  if (get("cycle sgp4") > 0)
    std::printf("full cycle with SGP4 %.2f ms; SGP4 cycle / Keplerian cycle = %.2f\n", get("cycle sgp4") * 1e3,
                get("cycle sgp4") / get("cycle"));
  if (get("cycle with the sky") > 0)
    std::printf("full cycle with the sky window %.2f ms; with the sky / without = %.2f (at most 1.33)\n",
                get("cycle with the sky") * 1e3, get("cycle with the sky") / get("cycle"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatios();
  benchmark::Shutdown();
  return 0;
}
