// The program's command line: its options, the toolkit's options passed on, and the faults
// that end the program with a one-line message.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "orbit/NamedRows.h"

namespace {

// Puts the program's name in front, where argv[0] would stand, so the cases list only the real
// arguments. The result is empty when the command line is refused; the message is handed out only
// to callers that pass a pointer for it.
std::optional<n4::CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  args.insert(args.begin(), "n4vex");
  std::string e;
  auto cl = n4::ParseCommandLine(args, e);
  if (error) *error = e;
  return cl;
}

// The program's own option --at and its value are taken out from between the toolkit's options,
// and the others keep their order. The joined -style=fusion arrives as two arguments.
TEST(CommandLine, ToolkitOptionsArePassedOnInOrder) {
  const auto cl = Parse({"-platform", "offscreen", "--at", "2021-08-06T12:30:00Z", "-style=fusion", "-reverse",
                         "-display", ":3"});
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->toolkitArgs,
            (std::vector<std::string>{"n4vex", "-platform", "offscreen", "-style", "fusion", "-reverse", "-display", ":3"}));
  // 2021-08-06 is day 18845 after 1970-01-01: 18845 * 86400 + 45000 seconds for 12:30 UTC =
  // 1628253000.
  EXPECT_EQ(cl->atUnixSec, 1628253000);
  EXPECT_FALSE(cl->batch);
}

TEST(CommandLine, AtNowIsTheSystemClocksTime) {
  // The clock runs on during the call, so the result is only required to lie between a reading
  // taken before it and one taken after it. Comparing with a single reading could fail at the turn
  // of a second.
  const auto before = std::time(nullptr);
  const auto cl = Parse({"--batch", "--at", "now"});
  const auto after = std::time(nullptr);
  ASSERT_TRUE(cl);
  ASSERT_TRUE(cl->atUnixSec);
  EXPECT_GE(*cl->atUnixSec, before);
  EXPECT_LE(*cl->atUnixSec, after);
  EXPECT_FALSE(cl->atNotice);
  EXPECT_FALSE(Parse({"--batch", "--at", "NOW"}));  // the word as written
}

struct ToolkitFormRow {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> passedOn;  // after "n4vex"
};

class ToolkitOptionForms : public testing::TestWithParam<ToolkitFormRow> {};

// The toolkit reads "-option value" for every option that takes a value, and ignores
// "-option=value" for most of them: that form is passed on split in two.
TEST_P(ToolkitOptionForms, PassedOnAsTheToolkitReadsThem) {
  const auto cl = Parse(GetParam().args);
  ASSERT_TRUE(cl);
  // The program's name stays the first argument in the list for the toolkit, so each expected list
  // has to begin with it.
  std::vector<std::string> expected{"n4vex"};
  expected.insert(expected.end(), GetParam().passedOn.begin(), GetParam().passedOn.end());
  EXPECT_EQ(cl->toolkitArgs, expected);
}

// The split is made at the first equals sign only: -qwindowtitle=a=b gives the value a=b. An empty
// value is kept as an argument of its own, because without it the toolkit would take the next
// argument for the value. The last row checks that --rate and its 2 are removed while -sync, which
// takes no value, is passed on alone.
INSTANTIATE_TEST_SUITE_P(
    Forms, ToolkitOptionForms,
    testing::Values(ToolkitFormRow{"platform_joined", {"-platform=offscreen"}, {"-platform", "offscreen"}},
                    ToolkitFormRow{"platform_apart", {"-platform", "offscreen"}, {"-platform", "offscreen"}},
                    ToolkitFormRow{"display_joined", {"-display=:3"}, {"-display", ":3"}},
                    ToolkitFormRow{"value_with_equals", {"-qwindowtitle=a=b"}, {"-qwindowtitle", "a=b"}},
                    ToolkitFormRow{"empty_value", {"-stylesheet="}, {"-stylesheet", ""}},
                    ToolkitFormRow{"geometry_among_program_options",
                                   {"--rate", "2", "-geometry=640x480+0+0", "-sync"},
                                   {"-geometry", "640x480+0+0", "-sync"}}),
    n4::test::RowName{});

TEST(CommandLine, BatchSettingsAndTheirDefaults) {
  // The shortest valid batch call: every setting checked below is therefore a default. It also
  // shows that the program's own options accept the joined form with an equals sign.
  auto cl = Parse({"--batch", "--at=2021-08-06T12:30:00Z"});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->batch);
  EXPECT_EQ(cl->intervalSec, 10);
  EXPECT_EQ(cl->ticks, 0);
  EXPECT_FALSE(cl->search);
  EXPECT_TRUE(cl->farNear);
  EXPECT_TRUE(cl->viewStyle);
  EXPECT_FALSE(cl->earthRotation);  // not given: the windows take the saved choice
  EXPECT_FALSE(cl->landmarkLon);

  // The new result replaces the first one, so nothing carries over from the defaults. The -45
  // after --tilt is taken as its value although it begins with a dash.
  cl = Parse({"--batch", "--at", "2021-08-06T12:30:00Z", "--catalog", "c.txt", "--presets", "p.txt",
              "--preset-only", "--tilt", "-45", "--landmark", "abc,35.5", "--interval", "5", "--search",
              "ISS (ZARYA)", "--search-km", "1e3", "--far-near", "0", "--view-style", "0", "--ticks", "3",
              "--earth-rotation", "true", "--rate", "60", "--save-stats", "s.txt", "--save-search", "r.txt",
              "--save-map", "m.png", "--save-globe", "g.png", "--save-zoom", "z.png", "--save-search-view", "v.png"});
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->catalogue, "c.txt");
  EXPECT_EQ(cl->presets, "p.txt");
  EXPECT_TRUE(cl->presetOnly);
  EXPECT_EQ(cl->tiltDeg, -45);
  // The argument abc,35.5 is split at the comma, and neither part is read as a number at this
  // stage.
  EXPECT_EQ(cl->landmarkLon, "abc");  // texts as typed: the panel judges them
  EXPECT_EQ(cl->landmarkLat, "35.5");
  EXPECT_EQ(cl->intervalSec, 5);
  EXPECT_TRUE(cl->search);
  EXPECT_EQ(cl->searchName, "ISS (ZARYA)");
  // Kept as text like the landmark, so 1e3 is not turned into 1000 here.
  EXPECT_EQ(cl->searchKm, "1e3");
  EXPECT_FALSE(cl->farNear);
  EXPECT_FALSE(cl->viewStyle);
  EXPECT_EQ(cl->ticks, 3);
  EXPECT_EQ(cl->earthRotation, n4::EarthRotation::True);
  EXPECT_EQ(cl->rate, 60);
  EXPECT_EQ(cl->saveStats, "s.txt");
  EXPECT_EQ(cl->saveSearchView, "v.png");
}

// An empty value means that the option was not given, which is different from asking for either
// language.
TEST(CommandLine, LanguageOnlyWhenGiven) {
  EXPECT_EQ(Parse({})->language, std::nullopt);
  EXPECT_EQ(Parse({"--language", "en"})->language, n4::Language::English);
  EXPECT_EQ(Parse({"--language=ja", "--batch", "--at", "2021-08-06T12:30:00Z"})->language, n4::Language::Japanese);
}

TEST(CommandLine, HelpAndVersionNeedNothingElse) {
  EXPECT_TRUE(Parse({"--help"})->help);
  EXPECT_TRUE(Parse({"--version"})->version);
  // Help is accepted although the same line without --help would be refused for the missing --at.
  EXPECT_TRUE(Parse({"--batch", "--help"})->help);  // no --at needed to read the help
}

struct FaultRow {
  const char* name;
  std::vector<std::string> args;
  // The complete message, compared character by character, so a change of wording in the parser
  // has to be made here as well.
  const char* error;
};

class CommandLineFaults : public testing::TestWithParam<FaultRow> {};

// A refusal shows in two ways, an empty result and a message, and both are checked. The error is
// captured by Parse even though no command line comes back.
TEST_P(CommandLineFaults, RefusedWithOneLine) {
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, &error));
  EXPECT_EQ(error, GetParam().error);
}

// Most batch rows carry a valid --batch and --at, so that the option under test is the only fault
// and its message the only one possible. The numeric rows sit just outside the limits: 0 and 86401
// for a rate from 1 to 86400, 91 for a tilt up to 90. Other rows cover combinations that are
// refused although each option is good by itself, such as two ways of choosing the centre
// satellite, or saving a search that was not asked for.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineFaults,
    testing::Values(
        FaultRow{"unknown_long", {"--frobnicate"}, "unknown option --frobnicate"},
        FaultRow{"unknown_short", {"-x"}, "unknown option -x"},
        FaultRow{"stray_argument", {"TLE.txt"}, "unexpected argument 'TLE.txt'"},
        FaultRow{"missing_value", {"--at"}, "--at needs a value"},
        FaultRow{"toolkit_missing_value", {"-platform"}, "-platform needs a value"},
        FaultRow{"toolkit_flag_with_value", {"-reverse=1"}, "-reverse takes no value"},
        FaultRow{"flag_with_value", {"--batch=1"}, "--batch takes no value"},
        FaultRow{"bad_at", {"--at", "yesterday"},
                 "--at: 'yesterday' is not a time (YYYY-MM-DD HH:MM:SS local, ISO 8601 with Z or an offset, or now)"},
        FaultRow{"rate_too_high", {"--rate", "86401"}, "--rate: '86401' is not a number from 1 to 86400"},
        FaultRow{"rate_zero", {"--rate", "0"}, "--rate: '0' is not a number from 1 to 86400"},
        FaultRow{"rotation", {"--earth-rotation", "fast"}, "--earth-rotation: 'fast' is neither model nor true"},
        FaultRow{"language", {"--language", "de"}, "--language: 'de' is neither ja nor en"},
        FaultRow{"batch_without_at", {"--batch"}, "--batch needs --at TIME"},
        FaultRow{"setting_without_batch", {"--ticks", "2"}, "--ticks belongs to the batch mode (--batch)"},
        FaultRow{"tilt_range", {"--batch", "--at", "2021-08-06T12:30:00Z", "--tilt", "91"},
                 "--tilt: '91' is not a whole number from -90 to 90"},
        FaultRow{"tilt_fraction", {"--batch", "--at", "2021-08-06T12:30:00Z", "--tilt", "1.5"},
                 "--tilt: '1.5' is not a whole number from -90 to 90"},
        FaultRow{"interval", {"--batch", "--at", "2021-08-06T12:30:00Z", "--interval", "2"},
                 "--interval: '2' is not 1, 5 or 10"},
        FaultRow{"landmark_one_value", {"--batch", "--at", "2021-08-06T12:30:00Z", "--landmark", "137"},
                 "--landmark: '137' is not LON,LAT"},
        FaultRow{"search_index_zero", {"--batch", "--at", "2021-08-06T12:30:00Z", "--search-index", "0"},
                 "--search-index: '0' is not a list position (1, 2, ...)"},
        FaultRow{"two_centres",
                 {"--batch", "--at", "2021-08-06T12:30:00Z", "--search-index", "2", "--search", "ISS"},
                 "--search-index and --search both choose the centre satellite: give one"},
        FaultRow{"far_near", {"--batch", "--at", "2021-08-06T12:30:00Z", "--far-near", "yes"},
                 "--far-near: 'yes' is not 0 or 1"},
        FaultRow{"ticks_negative", {"--batch", "--at", "2021-08-06T12:30:00Z", "--ticks", "-1"},
                 "--ticks: '-1' is not a count (0, 1, ...)"},
        FaultRow{"search_save_without_search", {"--batch", "--at", "2021-08-06T12:30:00Z", "--save-search", "r.txt"},
                 "--save-search and --save-search-view need the search (--search-index, --search or --search-km)"}),
    n4::test::RowName{});

// Some names end in a blank on purpose. Without it, --search would also be found inside
// --search-km, and --conjunctions inside --conjunctions-index, so the test would pass even if the
// shorter option were missing from the text.
TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = n4::UsageText();
  for (const char* option :
       {"--help", "--version", "--workdir", "--at", "--rate", "--earth-rotation", "--model", "--language", "--batch", "--catalog", "--presets",
        "--preset-only", "--tilt", "--landmark", "--interval", "--search-index", "--search ", "--search-km",
        "--far-near", "--view-style", "--ticks", "--save-stats", "--save-search ", "--save-map", "--save-globe",
        "--save-zoom", "--save-search-view", "--conjunctions ", "--conjunctions-index", "--conjunctions-with",
        "--screen-days", "--miss-distance", "--save-conjunctions"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Each option's help stands in the column after its name, continued lines under it.
TEST(CommandLine, UsageLinesUpTheHelpOfEachOption) {
  // The help texts start after 26 characters. --save-search-view FILE fits exactly: 2 blanks, 18
  // characters of option, a blank, 4 for FILE and one blank before the help. The newline at the
  // start of most patterns ties them to the beginning of a line, so a shifted indent is noticed.
  const std::string usage = n4::UsageText();
  for (const char* line :
       {"\n  --help                  print this text and exit\n",
        "\n  --workdir DIR           use DIR as the working directory (created and filled with the\n"
        "                          bundled data files when needed) instead of\n",
        "\n  --earth-rotation MODEL  model (default): the model's sidereal day and phase constant;\n",
        "\nBatch mode (no display needed):\n  --batch                 run without windows; --at is required\n",
        "\n  --model MODEL           kepler (default): the program's Keplerian model; sgp4: SGP4/SDP4,\n"
        "                          the model the element sets are made for (with the true rotation);\n"
        "                          in the windows, for this run instead of the choice saved from\n",
        "\n  --save-search-view FILE save the search view as PNG\n",
        "(SGP4's error code N, values empty)\n\nOptions of the window toolkit"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
}

}  // namespace
