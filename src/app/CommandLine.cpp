/*
 * Turns the argument list into a CommandLine and builds the help text, both from one table of
 * options, so a row added there is parsed and documented alike. ParseCommandLine walks the
 * arguments once: a double-dash option is found in the table and its row's take function checks
 * and stores the value, while a single-dash option of the window toolkit is collected to be passed
 * on. Rules that involve several options are tested after the walk, so options may come in any
 * order. The first failure ends parsing with an empty result and a message in error.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// The list is taken by reference so that it stays an array and std::begin and std::end know its
// length; the arrays need no end marker. Comparing a std::string with each entry compares the
// characters, not the pointers.
bool IsOneOf(const std::string& name, const auto& list) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return name == n; });
}

// Accepts digits with one optional sign and nothing else, so "12.5", " 5" and a lone "-" give
// nothing. The cap of 9 characters, sign included, keeps the result within 999999999, which fits a
// 32-bit long: strtol cannot overflow, and callers may cast the result to int after their own
// range check.
std::optional<long> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
  return std::strtol(text.c_str(), nullptr, 10);
}

// A decimal number written with '.', whatever the locale; nothing for any other text.
std::optional<double> DecimalNumber(const std::string& text) {
  double value = 0;
  // std::from_chars does not accept a leading '+', so it is stepped over here. A lone "+" is left
  // in place and then refused as text without a number.
  const char* first = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
  // The end test refuses trailing text: in the fixed format "1e3" stops at the 'e' and gives
  // nothing, as does "5km". The finiteness test is needed because from_chars also reads "inf" and
  // "nan", which would otherwise reach the range checks of the options.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "UTC+02:00", "UTC-04:00", "UTC+05:45".
std::string UtcOffsetText(int seconds) {
  // The sign is taken from the seconds and the digits from their absolute value, so that division
  // and remainder do not both carry a minus. For -12600 this gives 210 minutes and the text
  // "UTC-03:30". Seconds beyond a whole minute are dropped.
  const int minutes = std::abs(seconds) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text;
}

// One option of the program: its name, the placeholder of its value (empty: it takes none),
// whether it belongs to the batch mode, its help text (lines after the first are continued
// under it) and what it does with its value.
struct OptionSpec {
  const char* name;
  // Must point to a string, "" for an option without a value, not be null: the parser and the help
  // both look at its first character to tell the two kinds apart.
  const char* value;
  bool batchSetting;
  const char* help;
  // Returns true once the value is stored, or false with error filled in; the parser passes that
  // message on unchanged. For an option without a value v is empty. An option given twice calls
  // this twice, so for a plain value the later one wins.
  bool (*take)(CommandLine& cl, const std::string& v, std::string& error);
};

// Sets the message and yields false, so that a take function can refuse a value in a single return
// statement.
bool Fail(std::string& error, const std::string& message) {
  error = message;
  return false;
}

// The order of the rows is the order of the help lines within each group. Each row checks its own
// value only; conditions between options belong at the end of ParseCommandLine, when everything
// given is known. Where a take function returns an assignment such as cl.help = true, the assigned
// true doubles as the success result.
const OptionSpec kOptions[] = {
    {"--help", "", false, "print this text and exit",
     [](CommandLine& cl, const std::string&, std::string&) { return cl.help = true; }},
    {"--version", "", false, "print the version and exit",
     [](CommandLine& cl, const std::string&, std::string&) { return cl.version = true; }},
    {"--workdir", "DIR", false,
     "use DIR as the working directory (created and filled with the\n"
     "bundled data files when needed) instead of\n"
     "$XDG_DATA_HOME/n4vex",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       // An empty name can arrive as "--workdir=" or as an empty quoted argument; it is refused
       // here, before it replaces the default folder.
       if (v.empty()) return Fail(error, "--workdir: the folder name is empty");
       cl.workDir = v;
       return true;
     }},
    {"--at", "TIME", false,
     "start the clock at TIME: 'YYYY-MM-DD HH:MM:SS' (local time), or\n"
     "ISO 8601 with Z or an offset ('2021-08-06T12:30:00Z',\n"
     "'2021-08-06T21:30:00+09:00'), or now (the system clock's time\n"
     "when the program starts); a local time that occurs twice\n"
     "(when the clock is set back) is the earlier one, and the UTC\n"
     "offset taken is said on standard error",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       bool twice = false;
       // "now" is read from the system clock at this point of the parsing and bypasses
       // ParseInstant, so twice stays false for it. Otherwise an empty optional means that the
       // text was not understood, which the return below turns into the refusal.
       cl.atUnixSec = v == "now" ? std::optional<std::int64_t>(std::time(nullptr)) : ParseInstant(v, &twice);
       // Clears the notice of an earlier --at on the same command line; without this, a second,
       // unambiguous time would still be announced as one that occurs twice.
       cl.atNotice.reset();
       if (twice)
         cl.atNotice = "--at: '" + v + "' occurs twice in the local time zone; the earlier, at " +
                       UtcOffsetText(LocalInstant(*cl.atUnixSec).utcOffsetSec) + ", is taken";
       return cl.atUnixSec ? true
                           : Fail(error, "--at: '" + v +
                                             "' is not a time (YYYY-MM-DD HH:MM:SS local, ISO 8601 with Z or an offset, or now)");
     }},
    {"--rate", "R", false,
     "run the clock at R simulated seconds per real second, 1 to\n"
     "86400 (default 1); the refresh interval stays real time",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto rate = ParseRate(v);
       if (!rate) return Fail(error, "--rate: '" + v + "' is not a number from 1 to 86400");
       cl.rate = *rate;
       // Recorded apart from the rate itself, so that "--rate 1" can be told from no --rate, whose
       // default is also 1.
       cl.rateGiven = true;
       return true;
     }},
    {"--earth-rotation", "MODEL", false,
     "model (default): the model's sidereal day and phase constant;\n"
     "true: the Greenwich mean sidereal time of the instant; in the\n"
     "windows, for this run instead of the choice saved from the\n"
     "orbit window's menu",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       // The spelling must match exactly; "Model" or "TRUE" is refused.
       if (v == "model") cl.earthRotation = EarthRotation::Model;
       else if (v == "true") cl.earthRotation = EarthRotation::True;
       else return Fail(error, "--earth-rotation: '" + v + "' is neither model nor true");
       return true;
     }},
    {"--model", "MODEL", false,
     "kepler (default): the program's Keplerian model; sgp4: SGP4/SDP4,\n"
     "the model the element sets are made for (with the true rotation);\n"
     "in the windows, for this run instead of the choice saved from\n"
     "the orbit window's menu. It places the satellites of the map, the\n"
     "globes, the statistics and the search; the sky window and the\n"
     "passes are always SGP4's",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const std::optional<OrbitModelKind> model = ParseOrbitModel(v);
       if (!model) return Fail(error, "--model: '" + v + "' is neither kepler nor sgp4");
       cl.model = *model;
       return true;
     }},
    {"--language", "ja|en", false,
     "the language of the windows and messages: ja (Japanese) or en\n"
     "(English); without it, the settings file's language= line (in\n"
     "the windows), else the locale: Japanese for ja_* and C/POSIX,\n"
     "English for any other; saved reports are Japanese in both",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       cl.language = ParseLanguage(v);
       // The optional has already been assigned when the refusal is returned. That has no effect
       // outside, because the parser then gives back no CommandLine at all.
       return cl.language ? true : Fail(error, "--language: '" + v + "' is neither ja nor en");
     }},
    {"--batch", "", false, "run without windows; --at is required",
     [](CommandLine& cl, const std::string&, std::string&) { return cl.batch = true; }},
    {"--catalog", "FILE", true, "catalogue (default: TLE_comp.txt of the working directory)",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.catalogue = v), true; }},
    {"--presets", "FILE", true, "preset list (default: TLE.txt of the working directory)",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.presets = v), true; }},
    {"--preset-only", "", true, "show the preset satellites (\"preset\") instead of all (\"complete\")",
     [](CommandLine& cl, const std::string&, std::string&) { return cl.presetOnly = true; }},
    {"--tilt", "DEG", true, "tilt of the globe views, -90 to 90 (default 30)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto n = WholeNumber(v);
       // Both limits are allowed. The optional has to be tested first, since the comparisons read
       // its value; the other range checks in this table keep the same order.
       if (!n || *n < -90 || *n > 90) return Fail(error, "--tilt: '" + v + "' is not a whole number from -90 to 90");
       cl.tiltDeg = static_cast<int>(*n);
       return true;
     }},
    {"--landmark", "LON,LAT", true,
     "landmark longitude and latitude, as typed into the panel's two\n"
     "boxes (default 137.0,35.0)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       // Splits at the first comma and keeps both halves as text, without testing here that they
       // are numbers. "139.7,35.7" gives "139.7" and "35.7"; in "1,2,3" the latitude text would be
       // "2,3".
       const auto comma = v.find(',');
       if (comma == std::string::npos) return Fail(error, "--landmark: '" + v + "' is not LON,LAT");
       cl.landmarkLon = v.substr(0, comma);
       cl.landmarkLat = v.substr(comma + 1);
       return true;
     }},
    {"--interval", "1|5|10", true, "refresh interval in seconds (default 10)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       // Comparing with the three texts rather than with numbers also refuses forms such as "05"
       // or "+5", and leaves atoi nothing it could fail on.
       if (v != "1" && v != "5" && v != "10") return Fail(error, "--interval: '" + v + "' is not 1, 5 or 10");
       cl.intervalSec = std::atoi(v.c_str());
       return true;
     }},
    {"--search-index", "N", true, "search around the N-th satellite of the list (1-based)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto n = WholeNumber(v);
       // Only the lower limit can be tested here, because the length of the satellite list plays
       // no part in the parsing.
       if (!n || *n < 1) return Fail(error, "--search-index: '" + v + "' is not a list position (1, 2, ...)");
       cl.searchIndex = static_cast<int>(*n);
       // --search-index, --search and --search-km all set this flag, so any one of them turns the
       // search on, and the check on --save-search at the end needs to look at this flag alone.
       return cl.search = true;
     }},
    {"--search", "NAME", true, "search around the satellite the panel's name search finds first",
     [](CommandLine& cl, const std::string& v, std::string&) {
       cl.searchName = v;
       return cl.search = true;
     }},
    {"--search-km", "KM", true, "search distance in km, as typed (default 500.0); turns the search on",
     [](CommandLine& cl, const std::string& v, std::string&) {
       // Kept as the typed text, not converted here. Given alone, it turns the search on without
       // choosing a centre satellite.
       cl.searchKm = v;
       return cl.search = true;
     }},
    {"--far-near", "0|1", true, "the search window's perspective check box (default 1)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       if (v != "0" && v != "1") return Fail(error, "--far-near: '" + v + "' is not 0 or 1");
       cl.farNear = v == "1";
       return true;
     }},
    {"--view-style", "0|1", true, "the search window's satellite/observer check box (default 1)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       if (v != "0" && v != "1") return Fail(error, "--view-style: '" + v + "' is not 0 or 1");
       cl.viewStyle = v == "1";
       return true;
     }},
    {"--ticks", "N", true,
     "refresh ticks after the start (default 0), each one interval of\n"
     "real time later (R intervals on a clock run at --rate R); the\n"
     "search report needs at least one",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto n = WholeNumber(v);
       // WholeNumber would accept "+3" and read "-0" as 0, so signs are refused explicitly to
       // leave plain digits only. Reading v[0] relies on the test of n before it: a number was
       // found, so the text is not empty.
       if (!n || *n < 0 || v[0] == '+' || v[0] == '-') return Fail(error, "--ticks: '" + v + "' is not a count (0, 1, ...)");
       cl.ticks = static_cast<int>(*n);
       return true;
     }},
    {"--save-stats", "FILE", true, "save the statistics report (as the statistics window saves it)",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveStats = v), true; }},
    {"--save-search", "FILE", true, "save the search report (as the search window saves it)",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveSearch = v), true; }},
    {"--save-map", "FILE", true, "save the world map as PNG",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveMap = v), true; }},
    {"--save-globe", "FILE", true, "save the globe view as PNG",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveGlobe = v), true; }},
    {"--save-zoom", "FILE", true, "save the zoom view as PNG",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveZoom = v), true; }},
    {"--save-search-view", "FILE", true, "save the search view as PNG",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveSearchView = v), true; }},
    {"--passes", "NAME", true,
     "the satellite whose passes over the landmark are written as CSV\n"
     "(to --save-passes FILE, else to standard output): the first\n"
     "whose name contains NAME, in capitals or not",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.passesName = v), true; }},
    {"--passes-index", "N", true, "the same by its position N in the list (1 = first)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto n = WholeNumber(v);
       // Only '+' needs a test of its own: a text with '-' gives zero or less and already fails
       // the lower limit.
       if (!n || *n < 1 || v[0] == '+') return Fail(error, "--passes-index: '" + v + "' is not a list position (1, 2, ...)");
       cl.passesIndex = static_cast<int>(*n);
       return true;
     }},
    {"--pass-days", "D", true, "days of passes from the clock's instant, over 0 up to 10\n(default 2)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto d = DecimalNumber(v);
       // Zero is excluded and 10 is included, so "0.5" and "10" pass while "0" and "10.1" do not.
       if (!d || !(*d > 0) || *d > 10) return Fail(error, "--pass-days: '" + v + "' is not a number of days over 0 up to 10");
       cl.passDays = *d;
       return true;
     }},
    {"--min-elevation", "E", true,
     "lowest elevation of a pass, degrees, 0 up to below 90\n"
     "(default 0), whose crossings are the AOS and LOS; geometric,\n"
     "above the landmark's horizon plane, without refraction",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto e = DecimalNumber(v);
       // The upper limit is open, unlike that of most ranges here: "89.9" passes and "90" does
       // not.
       if (!e || *e < 0 || *e >= 90) return Fail(error, "--min-elevation: '" + v + "' is not a number of degrees from 0 to below 90");
       cl.minElevationDeg = *e;
       return true;
     }},
    {"--observer-height", "M", true,
     "the landmark's height above the WGS-84 ellipsoid, metres,\n-500 to 9000 (default 0)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto h = DecimalNumber(v);
       if (!h || *h < -500 || *h > 9000) return Fail(error, "--observer-height: '" + v + "' is not a height in metres from -500 to 9000");
       cl.observerHeightM = *h;
       return true;
     }},
    {"--save-passes", "FILE", true,
     "save the passes as CSV (UTF-8; FILE - is standard output, as\n"
     "is no --save-passes at all): satellite,aos_utc,\n"
     "aos_azimuth_deg,culmination_utc,culmination_elevation_deg,\n"
     "culmination_azimuth_deg,los_utc,los_azimuth_deg,duration_s,\n"
     "visible; with SGP4/SDP4 whatever --model says, from the instant\n"
     "of the last tick; AOS and LOS are where the satellite rises above\n"
     "and sets below --min-elevation; times UTC to the tenth of a\n"
     "second, azimuth from north through east; AOS empty for a pass\n"
     "already in progress, LOS and duration empty for one not over at\n"
     "the end, both for a satellite always above; visible 1: sunlit\n"
     "(outside a cylindrical Earth shadow) while the sun is below\n"
     "-6 deg at the landmark. Standard error gives the age of the\n"
     "element set at that instant: beyond two weeks from its epoch\n"
     "the predictions are unreliable",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.savePasses = v), true; }},
    {"--save-sky", "FILE", true,
     "save the sky window's plot as PNG: the landmark's sky (zenith at\n"
     "the centre, horizon as the rim, north up, east right) with every\n"
     "satellite above the minimum elevation, sunlit ones yellow when the\n"
     "landmark is dark, and the next pass of the satellite of\n"
     "--passes or --passes-index as a track",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveSky = v), true; }},
    {"--conjunctions", "", true,
     "list the close approaches between every pair of the catalogue:\n"
     "each local minimum of the SGP4 distance under --miss-distance\n"
     "in the --screen-days from --at, as CSV (see --save-conjunctions)",
     [](CommandLine& cl, const std::string&, std::string&) { return cl.conjunctions = true; }},
    {"--conjunctions-index", "N", true, "the same for the pairs of the N-th satellite of the list",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto n = WholeNumber(v);
       if (!n || *n < 1 || v[0] == '+') return Fail(error, "--conjunctions-index: '" + v + "' is not a list position (1, 2, ...)");
       cl.conjunctionsIndex = static_cast<int>(*n);
       return true;
     }},
    {"--conjunctions-with", "NAME", true, "the same for the pairs of the satellite named NAME (in any\ncase)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       // A name made of blanks counts as empty, and so does an empty text, for which the search
       // also finds nothing. The name is stored as given, with its blanks.
       if (v.find_first_not_of(' ') == std::string::npos) return Fail(error, "--conjunctions-with: the name is empty");
       cl.conjunctionsName = v;
       return true;
     }},
    {"--screen-days", "D", true, "days of close approaches from --at, over 0 up to 30 (default 7)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto d = DecimalNumber(v);
       if (!d || !(*d > 0) || *d > 30) return Fail(error, "--screen-days: '" + v + "' is not a number of days over 0 up to 30");
       cl.screenDays = *d;
       return true;
     }},
    {"--miss-distance", "KM", true, "the distance under which an approach is listed, km, over 0 up\nto 100 (default 5)",
     [](CommandLine& cl, const std::string& v, std::string& error) {
       const auto d = DecimalNumber(v);
       if (!d || !(*d > 0) || *d > 100) return Fail(error, "--miss-distance: '" + v + "' is not a distance in km over 0 up to 100");
       cl.missDistanceKm = *d;
       return true;
     }},
    {"--save-conjunctions", "FILE", true,
     "save the close approaches as CSV (UTF-8) to FILE, or to standard\n"
     "output for - (and without this option): index_1,name_1,\n"
     "catalog_number_1,index_2,name_2,catalog_number_2,tca_utc,\n"
     "miss_km,relative_speed_km_s,days_since_epoch_1,\n"
     "days_since_epoch_2; one row per minimum of the distance, by time\n"
     "of closest approach (UTC, to the millisecond); a pair flying\n"
     "together gives one row per swing of its distance (minima less\n"
     "than 1 m deep are merged into the deeper). Element sets are\n"
     "kilometres off after a few days: the miss distance of an\n"
     "approach days ahead is a model's, not a prediction to metres",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.saveConjunctions = v), true; }},
    {"--save-positions", "FILE", true,
     "save every satellite's position as CSV (UTF-8, one row per\n"
     "catalogue entry): index,name,catalog_number,epoch_utc,status,\n"
     "x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,latitude_deg,\n"
     "longitude_deg,height_km; status ok, below-surface or\n"
     "model-error-N (SGP4's error code N, values empty)",
     [](CommandLine& cl, const std::string& v, std::string&) { return (cl.savePositions = v), true; }},
};

// Finds an option by its full name, or gives nullptr. Abbreviations are not accepted, which
// matters because some names begin with another one, such as --search and --search-km. The pointer
// refers to the constant table and stays valid for the whole run.
const OptionSpec* FindOption(const std::string& name) {
  for (const OptionSpec& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// The help lines of the options of one group: the name and its value in a column of 24
// characters (wider ones push the help one blank further), continued lines under the help.
std::string OptionLines(bool batchGroup) {
  constexpr std::size_t kColumn = 24;
  std::string out;
  for (const OptionSpec& o : kOptions) {
    // --batch stands first among the batch settings, though it is not one itself.
    const bool inBatchGroup = o.batchSetting || std::string_view(o.name) == "--batch";
    // The table is walked in full for either group and the rows of the other one are skipped, so
    // each option appears in exactly one of the two lists.
    if (inBatchGroup != batchGroup) continue;
    std::string head = std::string(o.name) + (*o.value ? std::string(" ") + o.value : "");
    // "--batch" has 7 characters and gets 17 blanks, so its help starts at the column.
    // "--save-conjunctions FILE" has exactly 24 and gets one blank, or its name would run into the
    // help.
    head.append(head.size() < kColumn ? kColumn - head.size() : 1, ' ');
    std::string_view help = o.help;
    bool first = true;
    while (!help.empty()) {
      // On the last line find gives npos: substr then takes the whole rest, and help must be
      // emptied explicitly to end the loop. A newline at the very end of a help text adds no blank
      // line. An option whose help text is empty would print nothing, not even its name.
      const std::size_t end = help.find('\n');
      out += "  " + (first ? head : std::string(kColumn, ' ')) + std::string(help.substr(0, end)) + "\n";
      help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
      first = false;
    }
  }
  return out;
}

}  // namespace

// Gives the settings, or nothing with the reason in error; on success error is left untouched. The
// first element of args is taken as the program's name and is not parsed.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  // The toolkit's list has the layout of a program's argument list, with the program name in
  // front, so it goes in before any option is collected. An empty args leaves the list empty.
  if (!args.empty()) cl.toolkitArgs.push_back(args[0]);
  std::vector<std::string> batchOnly;  // batch settings given, for the check at the end

  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // The double dash has to be tested first, since such an argument would also pass the
    // single-dash test further down.
    if (arg.rfind("--", 0) == 0) {
      // The first '=' separates name and value, so a value may contain others:
      // "--save-stats=a=b.txt" saves to "a=b.txt". Without '=', eq is npos and substr gives the
      // whole argument as the name.
      const auto eq = arg.find('=');
      const std::string name = arg.substr(0, eq);
      const OptionSpec* option = FindOption(name);
      if (option == nullptr) {
        error = "unknown option " + name;
        return std::nullopt;
      }
      std::string value;
      if (*option->value) {
        if (eq != std::string::npos) {
          value = arg.substr(eq + 1);
        } else if (k + 1 < args.size()) {
          // The next argument is taken as the value whatever it looks like, which lets "--tilt
          // -30" and "--save-passes -" work. Moving k on keeps the value from being parsed as an
          // argument itself. An option that lacks its value therefore takes the following option
          // instead, and the error appears only when there is no argument left.
          value = args[++k];
        } else {
          error = name + " needs a value";
          return std::nullopt;
        }
      } else if (eq != std::string::npos) {
        error = name + " takes no value";
        return std::nullopt;
      }
      if (!option->take(cl, value, error)) return std::nullopt;
      // Only remembered here, not refused, because --batch may still follow. The name is stored
      // without its value, ready for the message.
      if (option->batchSetting) batchOnly.push_back(name);
      continue;
    }
    // A lone "-" is not an option and falls through to the error for unexpected arguments; as the
    // value of an option it has already been consumed above.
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
        // No '=' is present at this point, so the argument is just the option's name.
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
    // Reached by plain words, an empty argument and a lone "-": the program takes no positional
    // arguments.
    error = "unexpected argument '" + arg + "'";
    return std::nullopt;
  }

  // Help and version skip the checks between options, so "--tilt 10 --help" works without --batch.
  // They do not excuse errors met in the walk: "--help --foo" still fails on the unknown option.
  if (cl.help || cl.version) return cl;
  // Names the first batch setting given, in the order of the command line. --at, --rate and the
  // other options outside the batch group pass without --batch.
  if (!cl.batch && !batchOnly.empty()) {
    error = batchOnly.front() + " belongs to the batch mode (--batch)";
    return std::nullopt;
  }
  if (cl.batch) {
    if (!cl.atUnixSec) {
      error = "--batch needs --at TIME";
      return std::nullopt;
    }
    // The two options fill separate fields, so neither would override the other by position;
    // giving both is refused rather than ranked. The same option given twice is no conflict and
    // the later value counts.
    if (cl.searchIndex && cl.searchName) {
      error = "--search-index and --search both choose the centre satellite: give one";
      return std::nullopt;
    }
    if (cl.passesIndex && cl.passesName) {
      error = "--passes-index and --passes both choose the satellite: give one";
      return std::nullopt;
    }
    // The reverse is allowed: a satellite without --save-passes is valid, since the help sends the
    // passes to standard output then.
    if (cl.savePasses && !cl.passesIndex && !cl.passesName) {
      error = "--save-passes needs the satellite (--passes or --passes-index)";
      return std::nullopt;
    }
    // Each way of choosing the pairs counts as 1, so a sum above 1 means that at least two were
    // given. --conjunctions together with --conjunctions-index 5 gives 2 and is refused.
    if (int(cl.conjunctions) + int(cl.conjunctionsIndex.has_value()) + int(cl.conjunctionsName.has_value()) > 1) {
      error = "--conjunctions, --conjunctions-index and --conjunctions-with each choose the pairs: give one";
      return std::nullopt;
    }
    if (cl.saveConjunctions && !cl.conjunctions && !cl.conjunctionsIndex && !cl.conjunctionsName) {
      error = "--save-conjunctions needs the pairs (--conjunctions, --conjunctions-index or --conjunctions-with)";
      return std::nullopt;
    }
    if ((cl.saveSearch || cl.saveSearchView) && !cl.search) {
      error = "--save-search and --save-search-view need the search (--search-index, --search or --search-km)";
      return std::nullopt;
    }
  }
  return cl;
}

// Fixed prose around the two option lists taken from the table. The prose is in raw strings, so
// quotes, backslashes and line breaks print as they stand; a closing parenthesis directly followed
// by a double quote would end the literal and must not occur in the text. Defaults and limits
// quoted in the table's help texts are plain words and have to be changed together with the checks
// beside them.
std::string UsageText() {
  return R"(Usage: n4vex [OPTION]...
       n4vex --batch --at TIME [SETTING]... [SAVE]...

The satellite-orbit simulator. Without --batch it opens its windows; with --batch it
runs the start of tracking and the refresh ticks without any window and saves the
reports and pictures asked for.

)" + OptionLines(false) +
         R"(
Batch mode (no display needed):
)" + OptionLines(true) +
         R"(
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

Example: the close approaches of the coming week under 5 km, every pair
  n4vex --batch --at 2023-10-09T00:00:00Z --catalog catalogue-full-20231009.txt \
    --conjunctions --save-conjunctions week.csv

Example: the passes of the ISS over Tokyo for three days from now, above
10 degrees (AOS and LOS are the crossings of --min-elevation), as CSV on
standard output
  n4vex --batch --at now --landmark 139.7,35.7 --passes iss --pass-days 3 \
    --min-elevation 10

Example: the day after the bundled catalogue's epochs, one hour per minute
  n4vex --at '2025-10-04 00:00:00' --rate 60
)";
}

}  // namespace n4
