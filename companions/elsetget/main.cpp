// elsetget [--source URL] <program path>
// elsetget --help | --version
//
// Started by the program when the user accepts the download of new element data; the
// program ends right after. Runs in the program's working directory without a window.
// Takes the element sets fetched by netget less than two hours ago (TLE_next.txt) or
// fetches them anew (not while a refusal by the source recorded by either companion in
// netget.refused holds), checks that the program can load them, and installs them as
// TLE_comp.txt (the previous catalogue kept as TLE_comp.txt.bak). Data that fail the check
// leave the catalogue as it was. In every case the program is then started again, directly
// and in a session of its own, and this process ends. Failures are one line on stderr.
//
// Exit codes: 0 installed and restarted; 1 the catalogue was not replaced or the program
// could not be started; 2 bad command line or a program path that is not an absolute path
// to an executable file (nothing is fetched or started).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/SharedState.h"
#include "common/Arguments.h"
#include "common/ElementData.h"
#include "common/Install.h"

namespace {

constexpr char kUsage[] =
    "Usage: elsetget [--source URL] PROGRAM\n"
    "       elsetget --help | --version\n"
    "\n"
    "Companion of n4vex, started by it when the user accepts new element data, in its\n"
    "working directory. Takes TLE_next.txt when it is less than two hours old or fetches\n"
    "the element sets anew, checks them with the program's loader, installs them as\n"
    "TLE_comp.txt (the previous one kept as TLE_comp.txt.bak), and starts PROGRAM (an\n"
    "absolute path) again.\n"
    "\n"
    "  --source URL  fetch from URL (http, https or file) instead of CelesTrak\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Exit status: 0 installed and restarted, 1 not replaced or not restarted,\n"
    "2 bad command line.\n";

void Report(const std::string& reason) { std::fprintf(stderr, "elsetget: %s\n", reason.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  using namespace n4::companion;
  const auto arguments = ParseArguments(argc, argv);
  if (!arguments) {
    Report("usage: elsetget [--source URL] <program path>");
    return kExitUsage;
  }
  if (arguments->request == Request::Help) return std::fputs(kUsage, stdout) >= 0 ? kExitOk : kExitFailure;
  if (arguments->request == Request::Version)
    return std::fputs(VersionText("elsetget").c_str(), stdout) >= 0 ? kExitOk : kExitFailure;
  const std::filesystem::path program = arguments->operand;
  if (!IsExecutableFile(program)) {
    Report("not an absolute path to an executable file: " + arguments->operand);
    return kExitUsage;
  }

  int exitCode = kExitOk;
  {
    auto state = std::make_unique<n4::SharedState>();  // the catalogue tables are large: not on the stack
    std::string bytes, error;
    if (!FetchElementData(arguments->source, ".", std::chrono::system_clock::now(), *state, bytes, error) ||
        !InstallCatalogue(".", bytes, error)) {
      Report(error + "; the catalogue is unchanged");
      exitCode = kExitFailure;
    }
  }

  std::string error;
  if (!StartDetached(program, error)) {
    Report("cannot start " + error);
    exitCode = kExitFailure;
  }
  return exitCode;
}
