// netget [--source URL] <file name>
// netget --help | --version
//
// Started by the program at start-up, in its working directory, without a window. Fetches
// the element sets of the active satellites (or reuses the copy fetched less than two hours
// ago, TLE_next.txt), checks that the program can load them, and writes <file name> (the
// program passes "dim.csv") in the current directory: one record naming the date of the
// newest epoch, in code page 932. The file is written atomically, so the program never reads
// half of it; on any failure nothing is written and one line goes to stderr. The one
// exception: when the server answers with an error status, netget.refused records it, and
// for two hours after that neither companion asks the source again (see common/Refusal.h).
// A source named with --source is always asked; the kept copy and the pause belong to the
// default source.
//
// Exit codes: 0 written; 1 nothing fetched, data refused, or the file not written;
// 2 bad command line or a file name that is not a plain name in the current directory.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/Catalogue.h"
#include "app/TextFile.h"
#include "common/Arguments.h"
#include "common/CompanionLanguage.h"
#include "common/ElementData.h"
#include "common/UpdateDate.h"

namespace {

constexpr char kUsage[] =
    "Usage: netget [--source URL] FILE\n"
    "       netget --help | --version\n"
    "\n"
    "Companion of n4vex, started by it at start-up in its working directory. Fetches the\n"
    "element sets of the active satellites (or reuses TLE_next.txt, kept for two hours),\n"
    "checks them with the program's loader, and writes FILE (a plain name in the current\n"
    "directory, normally dim.csv) with the date of the newest element set.\n"
    "\n"
    "  --source URL  fetch from URL (http, https or file) instead of CelesTrak\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Exit status: 0 written, 1 nothing fetched or written, 2 bad command line.\n";

int Fail(const std::string& reason, int code) {
  std::fprintf(stderr, "netget: %s\n", reason.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace n4::companion;
  // A write past the file-size limit fails with EFBIG and is told like a full disk, instead
  // of ending this process with nothing said and a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  UseCompanionLanguage([](const char* name) { return std::getenv(name); });
  const auto arguments = ParseArguments(argc, argv);
  if (!arguments) return Fail("usage: netget [--source URL] <file name>", kExitUsage);
  if (arguments->request == Request::Help) return std::fputs(kUsage, stdout) >= 0 ? kExitOk : kExitFailure;
  if (arguments->request == Request::Version)
    return std::fputs(VersionText("netget").c_str(), stdout) >= 0 ? kExitOk : kExitFailure;
  if (!IsPlainFileName(arguments->operand))
    return Fail("not a plain file name: " + arguments->operand, kExitUsage);

  const auto now = std::chrono::system_clock::now();
  n4::Catalogue catalogue;
  std::string bytes, error;
  if (!FetchElementData(arguments->source, arguments->sourceChoice, ".", now, catalogue, bytes, error)) return Fail(error, kExitFailure);

  const std::string date = LocalDateText(NewestEpochJD(catalogue), std::chrono::system_clock::to_time_t(now));
  const auto encoded = n4::ToCp932(UpdateRecord(date));
  if (date.empty() || !encoded) return Fail("cannot form the update record", kExitFailure);
  if (!n4::WriteFileAtomically(arguments->operand, *encoded, error))
    return Fail(arguments->operand + ": " + error, kExitFailure);
  return kExitOk;
}
