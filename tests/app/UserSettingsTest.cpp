// The user's saved choices: where the file is, what a text means (a malformed one is the
// defaults), and the file read and written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "orbit/NamedRows.h"  // before TempFiles.h, whose n4::testing hides ::testing there
#include "TempFiles.h"
#include "app/UserSettings.h"

namespace n4 {
static void PrintTo(const UserChoices& c, std::ostream* os) {
  *os << (c.model == OrbitModelKind::Sgp4 ? "sgp4" : "kepler") << "/"
      << (c.earthRotation == EarthRotation::True ? "true" : "model");
}
}  // namespace n4

namespace {

using n4::EarthRotation;
using n4::OrbitModelKind;
using n4::UserChoices;

constexpr UserChoices kDefaults{};
constexpr UserChoices kSgp4{OrbitModelKind::Sgp4, EarthRotation::Model};
constexpr UserChoices kTrue{OrbitModelKind::Kepler, EarthRotation::True};
constexpr UserChoices kBoth{OrbitModelKind::Sgp4, EarthRotation::True};
const UserChoices kEnglish{OrbitModelKind::Kepler, EarthRotation::Model, n4::Language::English};
const UserChoices kSgp4Japanese{OrbitModelKind::Sgp4, EarthRotation::Model, n4::Language::Japanese};

struct TextRow {
  const char* name;
  std::string text;
  UserChoices expected;
};

class SettingsText : public testing::TestWithParam<TextRow> {};

TEST_P(SettingsText, MeansItsChoicesOrTheDefaults) {
  EXPECT_EQ(n4::ParseUserSettings(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsText,
    testing::Values(TextRow{"empty", "", kDefaults},
                    TextRow{"both_defaults", "model=kepler\nearth-rotation=model\n", kDefaults},
                    TextRow{"sgp4", "model=sgp4\n", kSgp4},
                    TextRow{"true_rotation", "earth-rotation=true\n", kTrue},
                    TextRow{"both", "model=sgp4\nearth-rotation=true", kBoth},
                    TextRow{"crlf_blanks_and_spaces", "  model = sgp4 \r\n\r\n\tearth-rotation=true\r\n", kBoth},
                    TextRow{"comments_and_section", "# saved\n; note\n[n4vex]\nmodel=sgp4\n", kSgp4},
                    TextRow{"other_keys_passed_over", "colour=blue\nmodel=sgp4\nwindow=\n", kSgp4},
                    TextRow{"last_one_counts", "model=sgp4\nmodel=kepler\nearth-rotation=true\n", kTrue},
                    TextRow{"unknown_model", "model=sgp8\nearth-rotation=true\n", kDefaults},
                    TextRow{"value_in_capitals", "earth-rotation=TRUE\nmodel=sgp4\n", kDefaults},
                    TextRow{"empty_value", "model=sgp4\nearth-rotation=\n", kDefaults},
                    TextRow{"line_without_equals", "model=sgp4\nearth-rotation true\n", kDefaults},
                    TextRow{"binary", std::string("\x7f" "ELF\x02\x01\0\0model=sgp4", 17), kDefaults},
                    TextRow{"unclosed_section", "[n4vex\nmodel=sgp4\n", kDefaults},
                    TextRow{"english", "language=en\n", kEnglish},
                    TextRow{"japanese_with_model", "model=sgp4\nlanguage=ja\n", kSgp4Japanese},
                    TextRow{"unknown_language", "model=sgp4\nlanguage=de\n", kDefaults}),
    n4::test::RowName{});

struct PlaceRow {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string expected;
};

class SettingsPlace : public testing::TestWithParam<PlaceRow> {};

TEST_P(SettingsPlace, ConfigurationFolderOfTheUser) {
  const PlaceRow& row = GetParam();
  const auto file = n4::UserSettingsFile([&row](const char* name) -> const char* {
    const auto found = row.environment.find(name);
    return found == row.environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(file.string(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsPlace,
    testing::Values(
        PlaceRow{"xdg_config_home", {{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/u"}}, "/x/cfg/n4vex/settings.ini"},
        PlaceRow{"home_only", {{"HOME", "/home/u"}}, "/home/u/.config/n4vex/settings.ini"},
        PlaceRow{"relative_xdg_ignored", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}},
                 "/home/u/.config/n4vex/settings.ini"},
        PlaceRow{"empty_xdg_ignored", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/n4vex/settings.ini"},
        PlaceRow{"nowhere", {{"HOME", ""}}, ""}),
    n4::test::RowName{});

TEST(SettingsFile, WrittenChoicesAreReadBackIntoAFolderMadeForThem) {
  n4::testing::TempDir dir;
  const auto file = dir.path() / "config" / "n4vex" / "settings.ini";
  for (const UserChoices& choices : {kBoth, kSgp4, kTrue, kDefaults, kEnglish, kSgp4Japanese}) {
    std::string error;
    ASSERT_TRUE(n4::WriteUserSettings(file, choices, error)) << error;
    EXPECT_EQ(n4::ReadUserSettings(file), choices);
  }
}

TEST(SettingsFile, WhatCannotBeReadIsTheDefaults) {
  n4::testing::TempDir dir;
  EXPECT_EQ(n4::ReadUserSettings(dir.path() / "missing.ini"), kDefaults);
  EXPECT_EQ(n4::ReadUserSettings({}), kDefaults);
  std::filesystem::create_directory(dir.path() / "folder.ini");
  EXPECT_EQ(n4::ReadUserSettings(dir.path() / "folder.ini"), kDefaults);
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.ini").c_str(), 0600), 0);
  EXPECT_EQ(n4::ReadUserSettings(dir.path() / "pipe.ini"), kDefaults);  // never waits for a writer
  EXPECT_EQ(n4::ReadUserSettings(dir.Write("huge.ini", "model=sgp4\n" + std::string(70000, '#'))), kDefaults);
  EXPECT_EQ(n4::ReadUserSettings(dir.Write("good.ini", "model=sgp4\n")), kSgp4);
}

TEST(SettingsFile, AFailedWriteSaysWhereAndWhy) {
  n4::testing::TempDir dir;
  const auto blocker = dir.Write("config", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(n4::WriteUserSettings(blocker / "n4vex" / "settings.ini", kSgp4, error));
  EXPECT_NE(error.find((blocker / "n4vex").string()), std::string::npos) << error;
}

}  // namespace
