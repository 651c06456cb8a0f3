// elsetget [--source URL] <program path>
// elsetget --help | --version
//
// Started by the program when the user accepts the download of new element data; the
// program ends right after. Runs in the program's working directory. Takes the element sets
// fetched by netget less than two hours ago (TLE_next.txt) or fetches them anew (not while a
// refusal by the source recorded by either companion in netget.refused holds), in OMM CSV or
// as three-line records (a source named with --source is always fetched: the kept download
// and the pause belong to the default source), checks that the program can load them, and
// installs them as TLE_comp.txt (the previous catalogue kept as TLE_comp.txt.bak); when the
// kept download is installed, the closing message says so. Data that fail the check
// leave the catalogue as it was. In every case the program is then started again, directly
// and in a session of its own, and this process ends.
//
// With a display (DISPLAY or WAYLAND_DISPLAY set, or the offscreen platform chosen with
// QT_QPA_PLATFORM) a small window shows each step; a failure, or records left out beyond the
// catalogue's capacity, ends with a message box that closes itself after a minute if nobody
// answers it. Without a display, or when the display cannot be opened, the same lines go to
// stderr.
//
// Exit codes: 0 installed and restarted; 1 the catalogue was not replaced or the program
// could not be started; 2 bad command line or a program path that is not an absolute path
// to an executable file (nothing is fetched or started).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/Language.h"
#include "common/Arguments.h"
#include "common/CompanionLanguage.h"
#include "common/Install.h"
#include "common/Update.h"

#ifdef N4VEX_ELSETGET_WINDOW
#include <QApplication>

#include "window/ProgressWindow.h"
#endif

namespace {

constexpr char kUsage[] =
    "Usage: elsetget [--source URL] PROGRAM\n"
    "       elsetget --help | --version\n"
    "\n"
    "Companion of n4vex, started by it when the user accepts new element data, in its\n"
    "working directory. Takes TLE_next.txt when it is less than two hours old or fetches\n"
    "the element sets anew (OMM CSV or three-line records), shows each step in a small\n"
    "window (on standard error without a display), checks the data with the program's\n"
    "loader, installs them as TLE_comp.txt (the previous one kept as TLE_comp.txt.bak),\n"
    "and starts PROGRAM (an absolute path) again.\n"
    "\n"
    "  --source URL  fetch from URL (http, https or file) instead of CelesTrak\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Exit status: 0 installed and restarted, 1 not replaced or not restarted,\n"
    "2 bad command line.\n";

using namespace n4::companion;

// A step's text in the language in use.
void ReportStep(const char* text) { std::fprintf(stderr, "elsetget: %s\n", n4::Tr(text).c_str()); }

void Report(const std::string& line) { std::fprintf(stderr, "elsetget: %s\n", line.c_str()); }

// The steps as lines on stderr, for a run without a display. That the kept download serves is
// the first of the closing lines (OutcomeLines), so it is not said twice.
class StderrSteps : public UpdateObserver {
 public:
  void Connecting() override { ReportStep(update_text::kConnecting); }
  void Received(std::uint64_t received, std::uint64_t total) override {
    if (received == 0 && total == 0) return;  // connected, nothing known yet
    if (!downloading_) ReportStep(update_text::kDownloading);
    downloading_ = true;
    received_ = received;
    total_ = total;
  }
  void Checking() override {
    if (downloading_) Report(ReceivedText(received_, total_));
    ReportStep(update_text::kChecking);
  }
  void Installing() override { ReportStep(update_text::kInstalling); }

 private:
  bool downloading_ = false;
  std::uint64_t received_ = 0, total_ = 0;
};

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || (platform && std::strncmp(platform, "offscreen", 9) == 0);
}

constexpr std::chrono::seconds kMessageTimeout{60};

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails with EFBIG and takes the path of a full disk
  // (the catalogue kept, the program started again), instead of ending this process.
  std::signal(SIGXFSZ, SIG_IGN);
  UseCompanionLanguage([](const char* name) { return std::getenv(name); });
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

  UpdateOutcome outcome;
  bool done = false;
#ifdef N4VEX_ELSETGET_WINDOW
  if (HasDisplay()) {
    // A display that cannot be opened must not end this process before the restart: the
    // offscreen platform is the last resort, and then the steps go to stderr instead.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool offscreenAsked = platform && std::strncmp(platform, "offscreen", 9) == 0;
    if (!platform || !*platform) {
      const char* wayland = std::getenv("WAYLAND_DISPLAY");
      ::setenv("QT_QPA_PLATFORM", wayland && *wayland ? "wayland;xcb;offscreen" : "xcb;offscreen", 1);
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (offscreenAsked || QGuiApplication::platformName() != QStringLiteral("offscreen")) {
      ProgressWindow window(arguments->source, arguments->sourceChoice, ".", kMessageTimeout);
      outcome = window.Run();
      done = true;
    }
  }
#endif
  if (!done) {
    (void)HasDisplay;
    StderrSteps steps;
    outcome = RunUpdate(arguments->source, arguments->sourceChoice, ".", steps);
  }
  // The same lines as the window's closing message, and the technical reason of a failure.
  for (const auto& line : OutcomeLines(outcome)) Report(line);
  if (!outcome.installed) Report(outcome.error + "; the catalogue is unchanged");

  int exitCode = outcome.installed ? kExitOk : kExitFailure;
  std::string error;
  if (!StartDetached(program, error)) {
    Report("cannot start " + error);
    exitCode = kExitFailure;
  }
  return exitCode;
}
