#pragma once
// Shared set-up of the control tests: a scratch working directory with small data files, the
// fake toolkit built from the real window designs (behind a call recorder), a fixed clock and
// the program wired to them.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Environment.h"
#include "control/ProgramState.h"
#include "control/Splash.h"
#include "control/Program.h"
#include "control/RecordingToolkit.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "support/FakeToolkit.h"
#include "support/FileTimes.h"

namespace n4::control_test {

namespace fs = std::filesystem;

// A scratch directory removed with its contents at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "n4vex-control-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Writes the bytes as they are and returns the path.
inline fs::path WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Three real records (HIMAWARI-8, HIMAWARI-9, QZS-1R), lines ended by LF; names padded to
// 24 characters as published.
inline std::vector<std::string> RecordLines() {
  std::ifstream in(fs::path(N4VEX_TEST_DATA) / "control" / "three-records.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() != 9) throw std::runtime_error("three-records.txt: 9 lines expected");
  return lines;
}

// Records first..last (0-based, inclusive) of the three as file text.
inline std::string Records(int first, int last) {
  const auto lines = RecordLines();
  std::string text;
  for (int r = first; r <= last; ++r)
    for (int l = 0; l < 3; ++l) text += lines[static_cast<size_t>(r * 3 + l)] + "\n";
  return text;
}

// A tetrahedron as globe model: 4 vertices (100 = one Earth radius), 4 triangles.
inline constexpr std::string_view kTinyGlobe =
    "4,0,0\n"
    "0,100,0\n"
    "94,-33,0\n"
    "-47,-33,82\n"
    "-47,-33,-82\n"
    "4,0,0,0,0\n"
    "3,0,2,1,0\n"
    "3,0,3,2,0\n"
    "3,0,1,3,0\n"
    "3,1,2,3,0\n";

inline constexpr const char* kAllWindows[] = {"frmParameter", "frmTrace", "frm3DZoom", "frmSearch",
                                              "frmSATData",   "frmTLEDL", "frmLogo"};

// Clock of the tests: 2022-07-20 12:34:56 on a UTC+9 clock, that is 03:34:56 UT.
inline ClockReading TokyoNoon() { return {"2022/07/20", "12:34:56", 9 * 3600}; }

// The program over a scratch working directory holding all three records as catalogue,
// HIMAWARI-9 as the only preset, and the tetrahedron globe.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    WriteWork("TLE_comp.txt", Records(0, 2));
    WriteWork("TLE.txt", Records(1, 1));
    WriteWork("planets2.csv", kTinyGlobe);
    env.programDir = "/opt/n4vex-test/bin";
    env.programPath = env.programDir / "n4vex";
    env.workDir = work.path();
  }

  fs::path WriteWork(const std::string& name, std::string_view bytes) { return WriteFile(work.path() / name, bytes); }
  fs::path WorkFile(const std::string& name) const { return work.path() / name; }

  // Builds the program (after the test has arranged the working directory).
  Program& TheProgram() {
    if (!program) program = std::make_unique<Program>(*state, ui, clock, env);
    return *program;
  }

  // Start-up and the whole countdown, with an update file that announces nothing newer: the
  // panel is open. The log is emptied.
  void StartUpToPanel() {
    ASSERT_TRUE(TheProgram().Start());
    WriteWork("dim.csv", "人工衛星の軌道要素(TLE),2000/01/01\n");
    for (int tick = 0; tick < 10; ++tick) Fire("frmLogo", "tmrLogo", ui::EventKind::Timer);
    ASSERT_TRUE(fake.messages.empty()) << fake.messages.front().text;
    ASSERT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
    ui.log.clear();
  }

  // Start-up and a successful start of tracking; the log and messages emptied.
  void StartTracking() {
    StartUpToPanel();
    fake.Click("frmParameter", "cmdStart");
    ASSERT_TRUE(fake.messages.empty()) << fake.messages.front().text;
    ASSERT_TRUE(fake.TimerEnabled("frmParameter", "tmrTrace"));
    ui.log.clear();
  }

  void Fire(const std::string& window, const std::string& control, ui::EventKind kind) {
    fake.Fire({window, control, kind});
  }

  std::vector<std::string> VisibleWindows() {
    std::vector<std::string> visible;
    for (const char* w : kAllWindows)
      if (fake.IsVisible(w)) visible.push_back(w);
    return visible;
  }

  ScratchDir work;
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  fake::FakeToolkit fake{WindowDesigns()};
  RecordingToolkit ui{fake};
  FixedClock clock{TokyoNoon()};
  Environment env;
  std::unique_ptr<Program> program;
};

}  // namespace n4::control_test
