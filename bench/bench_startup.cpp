// Start-up with 30000 satellites: from the start of main to the first paint of the splash
// window, through the program's own start-up (toolkit and windows, constants, globe model,
// catalogue of 30000 records and the preset marks, picture measures, layout, splash). One
// start per process, as a real start is; run it a few times and take the least.
//
// The working directory is a temporary folder holding the bundled planets2.csv and TLE.txt
// and a TLE_comp.txt of 30000 records made from the bundled catalogue's records.
//
// Prints the wall-clock and CPU milliseconds from the start of main (once the files are
// written) to the first paint.

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/ProgramState.h"
#include "control/Program.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "ui/qt/QtToolkit.h"

#ifndef N4VEX_SOURCE_DIR
#define N4VEX_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A working directory with 30000 catalogue records.
fs::path MakeWorkDir() {
  const fs::path source = fs::path(N4VEX_SOURCE_DIR) / "data" / "workdir";
  const fs::path dir = fs::temp_directory_path() / ("n4vex-startup-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(source / "planets2.csv", dir / "planets2.csv", fs::copy_options::overwrite_existing);
  fs::copy_file(source / "TLE.txt", dir / "TLE.txt", fs::copy_options::overwrite_existing);
  std::ifstream in(source / "TLE_comp.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "\r") lines.push_back(line);
  std::ofstream out(dir / "TLE_comp.txt", std::ios::binary);
  const std::size_t records = lines.size() / 3;
  for (std::size_t k = 0; k < 30000; ++k) {
    const std::size_t r = k % records;
    out << lines[3 * r] << "\n" << lines[3 * r + 1] << "\n" << lines[3 * r + 2] << "\n";
  }
  return dir;
}

// Notes the first paint of a watched widget or of any of its children.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      cpuMs = CpuMs();
    }
    return QObject::eventFilter(watched, event);
  }
  std::chrono::steady_clock::time_point start;
  bool painted = false;
  double wallMs = 0, cpuMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const fs::path workDir = MakeWorkDir();  // not part of the start-up: the files exist before
  const auto prepared = std::chrono::steady_clock::now();
  const double cpuPrepared = CpuMs();

  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  FirstPaint watch;
  watch.start = prepared;
  app.installEventFilter(&watch);  // the splash is the first window shown

  ui::qt::QtToolkit toolkit(n4::WindowDesigns(), fs::path(N4VEX_SOURCE_DIR) / "data" / "images");
  n4::SystemClock clock;
  n4::Environment env;
  env.programDir = workDir;  // no companions there: nothing is launched
  env.programPath = workDir / "n4vex";
  env.workDir = workDir;
  auto state = std::make_unique<n4::ProgramState>();
  n4::Program program(*state, toolkit, clock, env);
  if (!program.Start()) return 1;
  const int satellites = state->catalogue.count;
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  std::printf("satellites %d: start of main to the splash painted %.1f ms wall, %.1f ms CPU\n", satellites,
              watch.wallMs, watch.cpuMs - cpuPrepared);
  fs::remove_all(workDir);
  return 0;
}
