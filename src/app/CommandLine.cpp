#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "orbit/SimulatedClock.h"

namespace n4 {
namespace {

// The toolkit's options that take a value, and those that stand alone.
const char* const kToolkitWithValue[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                         "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-display",
                                         "-geometry", "-style", "-stylesheet", "-session", "-title"};
const char* const kToolkitFlag[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

bool IsOneOf(const std::string& name, const auto& list) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return name == n; });
}

std::optional<long> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
  return std::strtol(text.c_str(), nullptr, 10);
}

// "UTC+02:00", "UTC-04:00", "UTC+05:45".
std::string UtcOffsetText(int seconds) {
  const int minutes = std::abs(seconds) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  if (!args.empty()) cl.toolkitArgs.push_back(args[0]);
  std::vector<std::string> batchOnly;  // batch settings given, for the check at the end

  // Each option of the program with the handler of its value (empty name: takes no value).
  using Handler = std::function<bool(const std::string& value)>;
  struct Option {
    bool takesValue;
    bool batchSetting;
    Handler handle;
  };
  auto fail = [&](const std::string& message) {
    error = message;
    return false;
  };
  auto text = [](std::optional<std::string>& target) {
    return [&target](const std::string& v) {
      target = v;
      return true;
    };
  };
  const std::map<std::string, Option> options = {
      {"--help", {false, false, [&](const std::string&) { return cl.help = true; }}},
      {"--version", {false, false, [&](const std::string&) { return cl.version = true; }}},
      {"--workdir", {true, false, [&](const std::string& v) {
         if (v.empty()) return fail("--workdir: the folder name is empty");
         cl.workDir = v;
         return true;
       }}},
      {"--at", {true, false, [&](const std::string& v) {
         bool twice = false;
         cl.atUnixSec = ParseInstant(v, &twice);
         cl.atNotice.reset();
         if (twice) cl.atNotice = "--at: '" + v + "' occurs twice in the local time zone; the earlier, at " +
                                  UtcOffsetText(LocalInstant(*cl.atUnixSec).utcOffsetSec) + ", is taken";
         return cl.atUnixSec ? true
                             : fail("--at: '" + v +
                                    "' is not a time (YYYY-MM-DD HH:MM:SS local, or ISO 8601 with Z or an offset)");
       }}},
      {"--rate", {true, false, [&](const std::string& v) {
         const auto rate = ParseRate(v);
         if (!rate) return fail("--rate: '" + v + "' is not a number from 1 to 86400");
         cl.rate = *rate;
         cl.rateGiven = true;
         return true;
       }}},
      {"--earth-rotation", {true, false, [&](const std::string& v) {
         if (v == "model") cl.earthRotation = EarthRotation::Model;
         else if (v == "true") cl.earthRotation = EarthRotation::True;
         else return fail("--earth-rotation: '" + v + "' is neither model nor true");
         return true;
       }}},
      {"--batch", {false, false, [&](const std::string&) { return cl.batch = true; }}},
      {"--catalog", {true, true, text(cl.catalogue)}},
      {"--presets", {true, true, text(cl.presets)}},
      {"--preset-only", {false, true, [&](const std::string&) { return cl.presetOnly = true; }}},
      {"--tilt", {true, true, [&](const std::string& v) {
         const auto n = WholeNumber(v);
         if (!n || *n < -90 || *n > 90) return fail("--tilt: '" + v + "' is not a whole number from -90 to 90");
         cl.tiltDeg = static_cast<int>(*n);
         return true;
       }}},
      {"--landmark", {true, true, [&](const std::string& v) {
         const auto comma = v.find(',');
         if (comma == std::string::npos) return fail("--landmark: '" + v + "' is not LON,LAT");
         cl.landmarkLon = v.substr(0, comma);
         cl.landmarkLat = v.substr(comma + 1);
         return true;
       }}},
      {"--interval", {true, true, [&](const std::string& v) {
         if (v != "1" && v != "5" && v != "10") return fail("--interval: '" + v + "' is not 1, 5 or 10");
         cl.intervalSec = std::atoi(v.c_str());
         return true;
       }}},
      {"--search-index", {true, true, [&](const std::string& v) {
         const auto n = WholeNumber(v);
         if (!n || *n < 1) return fail("--search-index: '" + v + "' is not a list position (1, 2, ...)");
         cl.searchIndex = static_cast<int>(*n);
         return cl.search = true;
       }}},
      {"--search", {true, true, [&](const std::string& v) {
         cl.searchName = v;
         return cl.search = true;
       }}},
      {"--search-km", {true, true, [&](const std::string& v) {
         cl.searchKm = v;
         return cl.search = true;
       }}},
      {"--far-near", {true, true, [&](const std::string& v) {
         if (v != "0" && v != "1") return fail("--far-near: '" + v + "' is not 0 or 1");
         cl.farNear = v == "1";
         return true;
       }}},
      {"--view-style", {true, true, [&](const std::string& v) {
         if (v != "0" && v != "1") return fail("--view-style: '" + v + "' is not 0 or 1");
         cl.viewStyle = v == "1";
         return true;
       }}},
      {"--ticks", {true, true, [&](const std::string& v) {
         const auto n = WholeNumber(v);
         if (!n || *n < 0 || v[0] == '+' || v[0] == '-') return fail("--ticks: '" + v + "' is not a count (0, 1, ...)");
         cl.ticks = static_cast<int>(*n);
         return true;
       }}},
      {"--save-stats", {true, true, text(cl.saveStats)}},
      {"--save-search", {true, true, text(cl.saveSearch)}},
      {"--save-map", {true, true, text(cl.saveMap)}},
      {"--save-globe", {true, true, text(cl.saveGlobe)}},
      {"--save-zoom", {true, true, text(cl.saveZoom)}},
      {"--save-search-view", {true, true, text(cl.saveSearchView)}},
  };

  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg.rfind("--", 0) == 0) {
      const auto eq = arg.find('=');
      const std::string name = arg.substr(0, eq);
      const auto it = options.find(name);
      if (it == options.end()) {
        error = "unknown option " + name;
        return std::nullopt;
      }
      const Option& option = it->second;
      std::string value;
      if (option.takesValue) {
        if (eq != std::string::npos) {
          value = arg.substr(eq + 1);
        } else if (k + 1 < args.size()) {
          value = args[++k];
        } else {
          error = name + " needs a value";
          return std::nullopt;
        }
      } else if (eq != std::string::npos) {
        error = name + " takes no value";
        return std::nullopt;
      }
      if (!option.handle(value)) return std::nullopt;
      if (option.batchSetting) batchOnly.push_back(name);
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      // Passed on in the one form the toolkit reads for each of its options: the option and
      // its value as two arguments ("-platform=offscreen" would be ignored by it).
      const std::size_t eq = arg.find('=');
      const std::string name = arg.substr(0, eq);
      if (IsOneOf(name, kToolkitFlag)) {
        if (eq != std::string::npos) {
          error = name + " takes no value";
          return std::nullopt;
        }
        cl.toolkitArgs.push_back(arg);
        continue;
      }
      if (IsOneOf(name, kToolkitWithValue)) {
        cl.toolkitArgs.push_back(name);
        if (eq != std::string::npos) {
          cl.toolkitArgs.push_back(arg.substr(eq + 1));
        } else if (k + 1 < args.size()) {
          cl.toolkitArgs.push_back(args[++k]);
        } else {
          error = name + " needs a value";
          return std::nullopt;
        }
        continue;
      }
      error = "unknown option " + name;
      return std::nullopt;
    }
    error = "unexpected argument '" + arg + "'";
    return std::nullopt;
  }

  if (cl.help || cl.version) return cl;
  if (!cl.batch && !batchOnly.empty()) {
    error = batchOnly.front() + " belongs to the batch mode (--batch)";
    return std::nullopt;
  }
  if (cl.batch) {
    if (!cl.atUnixSec) {
      error = "--batch needs --at TIME";
      return std::nullopt;
    }
    if (cl.searchIndex && cl.searchName) {
      error = "--search-index and --search both choose the centre satellite: give one";
      return std::nullopt;
    }
    if ((cl.saveSearch || cl.saveSearchView) && !cl.search) {
      error = "--save-search and --save-search-view need the search (--search-index, --search or --search-km)";
      return std::nullopt;
    }
  }
  return cl;
}

std::string UsageText() {
  return R"(Usage: n4vex [OPTION]...
       n4vex --batch --at TIME [SETTING]... [SAVE]...

The satellite-orbit simulator. Without --batch it opens its windows; with --batch it
runs the start of tracking and the refresh ticks without any window and saves the
reports and pictures asked for.

  --help                  print this text and exit
  --version               print the version and exit
  --workdir DIR           use DIR as the working directory (created and filled with the
                          bundled data files when needed) instead of
                          $XDG_DATA_HOME/n4vex
  --at TIME               start the clock at TIME: 'YYYY-MM-DD HH:MM:SS' (local time), or
                          ISO 8601 with Z or an offset ('2021-08-06T12:30:00Z',
                          '2021-08-06T21:30:00+09:00'); a local time that occurs twice
                          (when the clock is set back) is the earlier one, and the UTC
                          offset taken is said on standard error
  --rate R                run the clock at R simulated seconds per real second, 1 to
                          86400 (default 1); the refresh interval stays real time
  --earth-rotation MODEL  model (default): the model's sidereal day and phase constant;
                          true: the Greenwich mean sidereal time of the instant

Batch mode (no display needed):
  --batch                 run without windows; --at is required
  --catalog FILE          catalogue (default: TLE_comp.txt of the working directory)
  --presets FILE          preset list (default: TLE.txt of the working directory)
  --preset-only           show the preset satellites ("preset") instead of all ("complete")
  --tilt DEG              tilt of the globe views, -90 to 90 (default 30)
  --landmark LON,LAT      landmark longitude and latitude, as typed into the panel's two
                          boxes (default 137.0,35.0)
  --interval 1|5|10       refresh interval in seconds (default 10)
  --search-index N        search around the N-th satellite of the list (1-based)
  --search NAME           search around the satellite the panel's name search finds first
  --search-km KM          search distance in km, as typed (default 500.0); turns the search on
  --far-near 0|1          the search window's perspective check box (default 1)
  --view-style 0|1        the search window's satellite/observer check box (default 1)
  --ticks N               refresh ticks after the start (default 0), each one interval of
                          real time later (R intervals on a clock run at --rate R); the
                          search report needs at least one
  --save-stats FILE       save the statistics report (as the statistics window saves it)
  --save-search FILE      save the search report (as the search window saves it)
  --save-map FILE         save the world map as PNG
  --save-globe FILE       save the globe view as PNG
  --save-zoom FILE        save the zoom view as PNG
  --save-search-view FILE save the search view as PNG

Options of the window toolkit (-platform, -display, -style, ...) are passed on to it.
On a Wayland desktop the program runs on its X server (XWayland), where it can place its
windows, unless a platform is chosen (-platform or QT_QPA_PLATFORM).
Invalid settings print the program's own message and exit with status 2; a catalogue
that cannot be loaded prints the loader's message and exits with status 1.

Example: a statistics report every hour of a day
  for h in $(seq -w 0 23); do
    n4vex --batch --at "2021-08-06 $h:00:00" \
      --catalog catalogue-active-20210806.txt --save-stats "stats-$h.txt"
  done

Example: a launch day fast-forwarded, one hour per minute
  n4vex --at '2021-08-06 00:00:00' --rate 60
)";
}

}  // namespace n4
