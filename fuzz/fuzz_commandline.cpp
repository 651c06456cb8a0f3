// The program's command line, the batch settings and the pass options with it. The input is
// the arguments after the program's name, each ended by a NUL byte. What must hold: a command
// line is read or refused with one line of text (more only when it quotes an argument that
// has a line end); what is read lies in the ranges the options
// promise; the toolkit's arguments start with the program's name; reading is the same twice.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  std::vector<std::string> args{"n4vex"};
  std::string arg;
  for (std::size_t k = 0; k < size; ++k) {
    if (data[k] != 0) {
      arg.push_back(static_cast<char>(data[k]));
      continue;
    }
    args.push_back(arg);
    arg.clear();
  }
  if (!arg.empty()) args.push_back(arg);

  std::string error;
  const std::optional<CommandLine> cl = ParseCommandLine(args, error);
  if (!cl) {
    // One line, unless it quotes an argument that has more.
    bool lines = false;
    for (const std::string& a : args) lines = lines || a.find('\n') != std::string::npos;
    if (error.empty() || (!lines && error.find('\n') != std::string::npos)) std::abort();
    return 0;
  }
  if (cl->toolkitArgs.empty() || cl->toolkitArgs[0] != "n4vex") std::abort();
  if (!(cl->passDays > 0 && cl->passDays <= 10)) std::abort();
  if (!(cl->minElevationDeg >= 0 && cl->minElevationDeg < 90)) std::abort();
  if (!(cl->observerHeightM >= -500 && cl->observerHeightM <= 9000)) std::abort();
  if (!(cl->rate >= 1 && cl->rate <= 86400)) std::abort();
  if (cl->passesIndex && *cl->passesIndex < 1) std::abort();
  if (cl->searchIndex && *cl->searchIndex < 1) std::abort();
  if (cl->ticks < 0 || cl->intervalSec <= 0) std::abort();
  if (cl->atNotice && cl->atNotice->find('\n') != std::string::npos) std::abort();

  std::string again;
  const std::optional<CommandLine> second = ParseCommandLine(args, again);
  if (!second || second->atUnixSec != cl->atUnixSec || second->toolkitArgs != cl->toolkitArgs) std::abort();
  return 0;
}
