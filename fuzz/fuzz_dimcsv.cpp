// The update file dim.csv as the update check reads it at the end of the splash countdown.
// TLE_comp.txt is present with a fixed date; the input is dim.csv. The check must end with
// one of its results and show only its own messages.

#include <sys/time.h>

#include <cstdlib>

#include "FuzzFiles.h"
#include "control/UpdateCheck.h"
#include "support/FakeToolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  static const Environment env = [] {
    Environment e;
    e.workDir = fuzz::ScratchDir();
    e.programDir = e.workDir;
    e.programPath = e.workDir / "n4vex";
    const auto catalogue = fuzz::WriteScratch("TLE_comp.txt", "");
    const timeval times[2] = {{1658300000, 0}, {1658300000, 0}};  // 2022-07-20
    if (::utimes(catalogue.c_str(), times) != 0) std::abort();
    return e;
  }();
  fuzz::WriteScratch("dim.csv", {reinterpret_cast<const char*>(data), size});

  fake::FakeToolkit ui;
  const std::int16_t result = verchk(ui, env, kProgramKey);
  if (result != 0 && result != 1) std::abort();  // the file exists and is readable
  if (std::filesystem::exists(env.File("dim.csv"))) std::abort();  // deleted after reading
  for (const auto& m : ui.messages)
    if (m.text.empty() || m.title != "information") std::abort();
  return 0;
}
