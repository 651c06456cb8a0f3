// Days of one-second refreshes in a few minutes: runs N drawing cycles (default 1000) with the
// neighbourhood search on, on 30000 satellites drawn into the real Qt pictures offscreen, the
// clock advancing one second per cycle, and samples the resident memory, the open file
// descriptors and the number of Qt objects at cycle 1, cycle 100 and the last cycle.
//
// Exit status 1 when anything grows after cycle 100: resident memory by more than
// kResidentToleranceKb, or any file descriptor or Qt object more.
//
//   bench_longrun [cycles]

#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Catalogue.h"
#include "app/GlobeModel.h"
#include "FullCatalogue.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "control/Tracking.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "ui/qt/QtToolkit.h"

#ifndef N4VEX_SOURCE_DIR
#define N4VEX_SOURCE_DIR "."
#endif

namespace {

// Allocator caches and Qt's glyph and pixmap caches may still settle a little after cycle
// 100; a leak of even one small allocation per cycle would pass this in a long run.
constexpr long kResidentToleranceKb = 2048;

struct Sample {
  long cycle = 0;
  long residentKb = 0;
  long fds = 0;
  long qtObjects = 0;
};

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long OpenFds() {
  long n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n - 1;  // the directory being listed
}

// Every top-level widget and every object below it.
long QtObjects() {
  long n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += 1 + w->findChildren<QObject*>().size();
  return n;
}

// The local wall clock (UTC+9) `seconds` after 2025-10-04 21:00:00.
n4::ClockReading ClockAt(long seconds) {
  const std::time_t start = 1759579200;  // 2025-10-04 12:00:00 UT
  const std::time_t t = start + seconds + 9 * 3600;
  std::tm local{};
  gmtime_r(&t, &local);
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", (local.tm_year + 1900) % 10000, (local.tm_mon + 1) % 100, local.tm_mday % 100);
  std::snprintf(time, sizeof time, "%d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return {date, time, 9 * 3600};
}

}  // namespace

int main(int argc, char** argv) {
  const long cycles = argc > 1 ? std::atol(argv[1]) : 1000;
  if (cycles < 100) {
    std::fprintf(stderr, "usage: bench_longrun [cycles >= 100]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  auto state = std::make_unique<n4::ProgramState>();
  ui::qt::QtToolkit toolkit(n4::WindowDesigns(), std::string(N4VEX_SOURCE_DIR) + "/data/images");
  n4::FixedClock clock(ClockAt(0));
  bench::PrepareFullProgram(*state, toolkit);
  toolkit.SetChecked("frmParameter", "chkNeighborhood", true);
  n4::TrackingStart(*state, toolkit, clock);
  toolkit.SetTimerEnabled("frmParameter", "tmrTrace", false);  // the loop below drives the cycles
  if (!state->settings.searchEnabled) {
    std::fprintf(stderr, "the search did not start\n");
    return 2;
  }
  QCoreApplication::processEvents();

  Sample first, hundredth, last;
  for (long cycle = 1; cycle <= cycles; ++cycle) {
    clock.Set(ClockAt(cycle));
    n4::TrackingCycle(*state, toolkit, clock);
    QCoreApplication::processEvents();
    if (cycle % 10000 == 0 && cycle != cycles) {  // progress of long runs
      std::printf("cycle %ld: resident %ld kB, open fds %ld, Qt objects %ld\n", cycle, ResidentKb(), OpenFds(),
                  QtObjects());
      std::fflush(stdout);
    }
    if (cycle == 1 || cycle == 100 || cycle == cycles) {
      const Sample s{cycle, ResidentKb(), OpenFds(), QtObjects()};
      (cycle == 1 ? first : cycle == 100 ? hundredth : last) = s;
      if (cycle == cycles && cycles == 100) last = s;
      std::printf("cycle %ld: resident %ld kB, open fds %ld, Qt objects %ld\n", s.cycle, s.residentKb, s.fds,
                  s.qtObjects);
      std::fflush(stdout);
    }
  }

  std::printf("satellites %d, found by the search in the last cycle %d\n", state->catalogue.count,
              state->tracking.search.inRange);
  const long grownKb = last.residentKb - hundredth.residentKb;
  const bool grew = grownKb > kResidentToleranceKb || last.fds > hundredth.fds || last.qtObjects > hundredth.qtObjects;
  std::printf("%s: resident %+ld kB after cycle 100 (tolerance %ld kB), fds %+ld, Qt objects %+ld\n",
              grew ? "GROWTH" : "steady", grownKb, kResidentToleranceKb, last.fds - hundredth.fds,
              last.qtObjects - hundredth.qtObjects);
  return grew ? 1 : 0;
}
