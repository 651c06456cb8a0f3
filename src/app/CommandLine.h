#pragma once
// The program's command line: its own options (help, version, working directory, the
// simulated clock, the Earth rotation, the batch mode and its settings) and the toolkit's
// options, which are passed on untouched.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Language.h"
#include "app/Settings.h"

namespace n4 {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<std::string> workDir;

  // Simulated clock: start instant (seconds since 1970-01-01 00:00 UT) and pace.
  std::optional<std::int64_t> atUnixSec;
  // When the local time given occurs twice (the clock set back), the line that tells which
  // of the two was taken, for standard error.
  std::optional<std::string> atNotice;
  double rate = 1;
  bool rateGiven = false;
  // Given on the command line; the windows take the user's saved choice for what is not.
  std::optional<EarthRotation> earthRotation;
  std::optional<OrbitModelKind> model;
  // The language of the windows and messages, instead of the saved choice and the locale.
  std::optional<Language> language;

  // Batch mode and the panel and search-window settings it takes.
  bool batch = false;
  std::optional<std::string> catalogue, presets;
  bool presetOnly = false;
  std::optional<int> tiltDeg;
  std::optional<std::string> landmarkLon, landmarkLat;  // texts, as typed
  int intervalSec = 10;
  bool search = false;             // the search check box
  std::optional<int> searchIndex;  // 1-based list position
  std::optional<std::string> searchName;
  std::optional<std::string> searchKm;  // text, as typed
  bool farNear = true, viewStyle = true;
  int ticks = 0;
  std::optional<std::string> saveStats, saveSearch, saveMap, saveGlobe, saveZoom, saveSearchView;
  std::optional<std::string> savePositions;
  // Passes of one satellite over the landmark.
  std::optional<std::string> passesName;
  std::optional<int> passesIndex;  // 1-based list position
  double passDays = 2;             // (0, 10]
  double minElevationDeg = 0;      // [0, 90)
  double observerHeightM = 0;      // [-500, 9000]
  std::optional<std::string> savePasses;
  std::optional<std::string> saveSky;
  // Close approaches: every pair, or the pairs of one satellite (1-based list position, or its
  // name in any case); days from --at, miss distance in km; CSV to the file or standard output.
  bool conjunctions = false;
  std::optional<int> conjunctionsIndex;
  std::optional<std::string> conjunctionsName;
  double screenDays = 7;       // (0, 30]
  double missDistanceKm = 5;   // (0, 100]
  std::optional<std::string> saveConjunctions;

  // argv[0] and the toolkit's own options with their values, in order.
  std::vector<std::string> toolkitArgs;
};

// Reads argv. On a fault returns nothing and sets error to one line saying what is wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text of --help: every option, and a worked example of each mode.
std::string UsageText();

}  // namespace n4
