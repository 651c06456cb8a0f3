// The user's saved choices: where the file is, what a text means (a malformed one is the
// defaults), and the file read and written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "orbit/NamedRows.h"  // before TempFiles.h, whose n4::testing hides ::testing there
#include "TempFiles.h"
#include "app/UserSettings.h"

namespace n4 {
// Follows the user's choices from text to UserChoices and back. ParseUserSettings reads key=value
// lines and names the first one it cannot read, UpdatedUserSettingsText changes just the lines
// that differ, and UserSettingsFile finds the path from the environment. The file tests then put
// these together on disk: a load gives choices and a problem, UnreadSettingsNotice turns the
// problem into a message, and a write is refused if the present file cannot be read. This printer
// sits in the type's namespace so that GoogleTest finds it.
static void PrintTo(const UserChoices& c, std::ostream* os) {
  *os << (c.model == OrbitModelKind::Sgp4 ? "sgp4" : "kepler") << "/"
      << (c.earthRotation == EarthRotation::True ? "true" : "model");
}
}  // namespace n4

namespace {

using n4::EarthRotation;
using n4::OrbitModelKind;
using n4::UserChoices;

// Reads the bytes without line-end translation, so that a comparison also covers the line ends. A
// file that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the type's own defaults; the both_defaults row shows that these are the Kepler model and
// the Model rotation.
constexpr UserChoices kDefaults{};
constexpr UserChoices kSgp4{OrbitModelKind::Sgp4, EarthRotation::Model};
constexpr UserChoices kTrue{OrbitModelKind::Kepler, EarthRotation::True};
constexpr UserChoices kBoth{OrbitModelKind::Sgp4, EarthRotation::True};
// The language is the third field. Where it is left out, the choices have no language, which in a
// text means no language line.
const UserChoices kEnglish{OrbitModelKind::Kepler, EarthRotation::Model, n4::Language::English};
const UserChoices kSgp4Japanese{OrbitModelKind::Sgp4, EarthRotation::Model, n4::Language::Japanese};

struct TextRow {
  const char* name;
  std::string text;
  UserChoices expected;
  std::string problem;  // the first line that could not be read
};

class SettingsText : public testing::TestWithParam<TextRow> {};

// Every value a text gives is taken; a line that gives none is passed over (its key keeps the
// default or an earlier value) and named as the problem.
TEST_P(SettingsText, MeansEveryChoiceItCanRead) {
  // A text without a problem must clear this. If the parse left the string alone, the rows that
  // expect "" would fail.
  std::string problem = "stale";
  EXPECT_EQ(n4::ParseUserSettings(GetParam().text, &problem), GetParam().expected);
  EXPECT_EQ(problem, GetParam().problem);
}

// The fourth field is the sky window; true corresponds to sky-window=open.
const UserChoices kSgp4EnglishOpen{OrbitModelKind::Sgp4, EarthRotation::Model, n4::Language::English, true};
const UserChoices kSgp4English{OrbitModelKind::Sgp4, EarthRotation::Model, n4::Language::English};

// Unknown keys are no problem, but a known key with an unknown value is, and so is a line that is
// neither a pair, a comment nor a section. The binary row needs its explicit length because of the
// zero bytes: 8 bytes and "model=sgp" make 17, and unprintable ones show as "?". The long line is
// cut after 60 characters, "model=" and 54 x, before the dots.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsText,
    testing::Values(TextRow{"empty", "", kDefaults, ""},
                    TextRow{"both_defaults", "model=kepler\nearth-rotation=model\n", kDefaults, ""},
                    TextRow{"sgp4", "model=sgp4\n", kSgp4, ""},
                    TextRow{"true_rotation", "earth-rotation=true\n", kTrue, ""},
                    TextRow{"both", "model=sgp4\nearth-rotation=true", kBoth, ""},
                    TextRow{"crlf_blanks_and_spaces", "  model = sgp4 \r\n\r\n\tearth-rotation=true\r\n", kBoth, ""},
                    TextRow{"comments_and_section", "# saved\n; note\n[n4vex]\nmodel=sgp4\n", kSgp4, ""},
                    TextRow{"other_keys_passed_over", "colour=blue\nmodel=sgp4\nwindow=\n", kSgp4, ""},
                    TextRow{"last_one_counts", "model=sgp4\nmodel=kepler\nearth-rotation=true\n", kTrue, ""},
                    TextRow{"all_four", "model=sgp4\nsky-window=open\nlanguage=en\n", kSgp4EnglishOpen, ""},
                    TextRow{"unknown_model", "model=sgp8\nearth-rotation=true\n", kTrue, "line 1: model=sgp8"},
                    TextRow{"value_in_capitals", "earth-rotation=TRUE\nmodel=sgp4\n", kSgp4, "line 1: earth-rotation=TRUE"},
                    TextRow{"empty_value", "model=sgp4\nearth-rotation=\n", kSgp4, "line 2: earth-rotation="},
                    TextRow{"line_without_equals", "model=sgp4\nearth-rotation true\n", kSgp4, "line 2: earth-rotation true"},
                    TextRow{"binary", std::string("\x7f" "ELF\x02\x01\0\0model=sgp4", 17), kDefaults,
                            "line 1: ?ELF????model=sgp"},
                    TextRow{"unclosed_section", "[n4vex\nmodel=sgp4\n", kSgp4, "line 1: [n4vex"},
                    TextRow{"english", "language=en\n", kEnglish, ""},
                    TextRow{"japanese_with_model", "model=sgp4\nlanguage=ja\n", kSgp4Japanese, ""},
                    TextRow{"unknown_language", "model=sgp4\nlanguage=de\n", kSgp4, "line 2: language=de"},
                    TextRow{"a_later_bad_value_keeps_the_earlier", "language=en\nmodel=sgp4\nlanguage=xx\n", kSgp4English,
                            "line 3: language=xx"},
                    TextRow{"one_bad_value_among_good_ones", "model=sgp4\nsky-window=maybe\nlanguage=en\n", kSgp4English,
                            "line 2: sky-window=maybe"},
                    TextRow{"first_of_two_bad_lines", "sky-window=maybe\nmodel=\n", kDefaults, "line 1: sky-window=maybe"},
                    TextRow{"long_line_cut", "model=" + std::string(100, 'x') + "\n", kDefaults,
                            "line 1: model=" + std::string(54, 'x') + "..."}),
    n4::test::RowName{});

// The text is the file before the change, the choices are those to be saved, and the expected text
// is compared byte for byte.
struct UpdateRow {
  const char* name;
  std::string text;
  UserChoices choices;
  std::string expected;
};

class SettingsUpdate : public testing::TestWithParam<UpdateRow> {};

// Only what differs is written; every other line stays as it was.
TEST_P(SettingsUpdate, WritesWhatDiffersAndKeepsTheRest) {
  const UpdateRow& row = GetParam();
  const std::string updated = n4::UpdatedUserSettingsText(row.text, row.choices);
  EXPECT_EQ(updated, row.expected);
  // Reading the result back must give the choices even where an unreadable line was kept.
  EXPECT_EQ(n4::ParseUserSettings(updated), row.choices);
}

// When a key is repeated, reading takes the last line, so that is the one changed: "model=kepler"
// becomes "model=sgp4" and the first line stays. A key not yet there is added at the end, after a
// line end if the text lacked one. "sky-window=maybe" reads as the default, so it is replaced only
// when the choice is something else. Choosing no language removes both language lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsUpdate,
    testing::Values(
        UpdateRow{"same_choices_same_text", "# mine\nmodel = sgp4\n", kSgp4, "# mine\nmodel = sgp4\n"},
        UpdateRow{"unreadable_lines_comments_and_other_keys_kept",
                  "# mine\nsky-window=maybe\nlanguage=en\ncolour=blue\n", kSgp4English,
                  "# mine\nsky-window=maybe\nlanguage=en\ncolour=blue\nmodel=sgp4\n"},
        UpdateRow{"the_last_line_of_the_key_gets_the_value_in_its_line_end",
                  "model=sgp4\r\nmodel=kepler\r\nearth-rotation=true\r\n", kBoth,
                  "model=sgp4\r\nmodel=sgp4\r\nearth-rotation=true\r\n"},
        UpdateRow{"a_bad_value_of_the_key_switched_is_replaced", "sky-window=maybe\nlanguage=en\n",
                  UserChoices{OrbitModelKind::Kepler, EarthRotation::Model, n4::Language::English, true},
                  "sky-window=open\nlanguage=en\n"},
        UpdateRow{"no_language_removes_its_lines", "language=en\nmodel=sgp4\nlanguage=ja\n", kSgp4, "model=sgp4\n"},
        UpdateRow{"a_text_without_a_last_line_end", "model=sgp4", kBoth, "model=sgp4\nearth-rotation=true\n"}),
    n4::test::RowName{});

struct PlaceRow {
  const char* name;
  // A name not in the map is an unset variable; one with an empty string is set but empty. The
  // rows cover both.
  std::map<std::string, std::string> environment;
  std::string expected;
};

class SettingsPlace : public testing::TestWithParam<PlaceRow> {};

TEST_P(SettingsPlace, ConfigurationFolderOfTheUser) {
  const PlaceRow& row = GetParam();
  // The lookup is passed in, so the test neither reads nor changes the environment of its own
  // process.
  const auto file = n4::UserSettingsFile([&row](const char* name) -> const char* {
    const auto found = row.environment.find(name);
    // Null stands for an unset variable, as with getenv. The other pointer leads into the row's
    // map, which outlives the call.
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
  // Neither "config" nor "n4vex" exists yet, so the first write has to make both folders.
  const auto file = dir.path() / "config" / "n4vex" / "settings.ini";
  // The rounds share one file, so each write after the first must also undo the previous choices:
  // kDefaults follows kTrue and has to turn the rotation back to Model.
  for (const UserChoices& choices : {kBoth, kSgp4, kTrue, kDefaults, kEnglish, kSgp4Japanese}) {
    std::string error;
    ASSERT_TRUE(n4::WriteUserSettings(file, choices, error)) << error;
    EXPECT_EQ(n4::ReadUserSettings(file), choices);
  }
}

TEST(SettingsFile, MissingIsTheDefaultsWithoutANotice) {
  n4::testing::TempDir dir;
  // The empty path is what UserSettingsFile gives when the environment names no folder. Like a
  // missing file, it is no problem and gives no notice.
  for (const auto& file : {dir.path() / "missing.ini", std::filesystem::path()}) {
    const n4::SettingsRead read = n4::LoadUserSettings(file);
    EXPECT_EQ(read.choices, kDefaults);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(n4::UnreadSettingsNotice(file, read), "");
  }
  // A readable file in the same folder shows that the defaults above come from the files being
  // absent.
  EXPECT_EQ(n4::ReadUserSettings(dir.Write("good.ini", "model=sgp4\n")), kSgp4);
}

// One value the program cannot read: the others are taken, the notice names the line, and a
// choice written later keeps every line of the file.
TEST(SettingsFile, OneUnreadableValueKeepsTheRestAndItsLine) {
  n4::testing::TempDir dir;
  const std::string text = "# mine\nmodel=sgp4\nsky-window=maybe\nlanguage=en\n";
  const auto file = dir.Write("settings.ini", text);
  const n4::SettingsRead read = n4::LoadUserSettings(file);
  EXPECT_EQ(read.choices, kSgp4English);
  // Lines count from 1 and the comment line counts too, so the third line is named.
  EXPECT_EQ(read.problem, "line 3: sky-window=maybe");
  EXPECT_EQ(n4::UnreadSettingsNotice(file, read),
            "設定ﾌｧｲﾙを読み込めませんでした。読み込めない設定には既定値を使います。\r\n" + file.string() +
                ": line 3: sky-window=maybe");

  // Starts from the choices just read, so the rotation is the one thing that differs from the
  // file. The sky window still has the value its unreadable line was read as, so that line is not
  // touched.
  UserChoices switched = read.choices;
  switched.earthRotation = EarthRotation::True;
  std::string error;
  ASSERT_TRUE(n4::WriteUserSettings(file, switched, error)) << error;
  // The old text is compared whole, with the new key as one added line at its end.
  EXPECT_EQ(Contents(file), text + "earth-rotation=true\n");
}

// A file whose text cannot be had: the defaults, the system's reason as the problem, and a
// write refused with it, the file left as it is.
struct UnreadableRow {
  const char* name;
  // Runs inside the test because the path depends on that test's own directory. An empty path
  // means that the case cannot be set up for this user.
  std::function<std::filesystem::path(const n4::testing::TempDir&)> make;
  std::string reason;
};

class UnreadableSettingsFile : public testing::TestWithParam<UnreadableRow> {};

TEST_P(UnreadableSettingsFile, IsNeverWrittenOver) {
  n4::testing::TempDir dir;
  const auto file = GetParam().make(dir);
  // The superuser can read a file whatever its permissions, so the no_permission row would not
  // give its error.
  if (file.empty()) GTEST_SKIP() << "permissions do not stop the superuser";
  struct stat before {};
  // lstat looks at the entry without opening it, so it does not wait on the named pipe, and it
  // would not follow a link.
  ASSERT_EQ(::lstat(file.c_str(), &before), 0);
  const n4::SettingsRead read = n4::LoadUserSettings(file);
  EXPECT_EQ(read.choices, kDefaults);
  EXPECT_EQ(read.problem, GetParam().reason);
  EXPECT_NE(n4::UnreadSettingsNotice(file, read).find(file.string() + ": " + GetParam().reason), std::string::npos);

  std::string error;
  // The refusal must come from the state of the present file, since the folder itself can be
  // written to.
  EXPECT_FALSE(n4::WriteUserSettings(file, kSgp4, error));
  EXPECT_EQ(error, file.string() + ": " + GetParam().reason);
  struct stat after {};
  ASSERT_EQ(::lstat(file.c_str(), &after), 0);
  // A write through a second file renamed over this one would change the inode, even with mode and
  // size the same.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_size, before.st_size);
  // The directory must still hold just this one entry, so a refused write leaves no temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Apart from "not a plain file", the reasons are the system's own error texts. The large file is
// 11 bytes of a good setting and 70000 of "#", so it is refused for its size although its first
// line could be read.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettingsFile,
    testing::Values(
        UnreadableRow{"folder",
                      [](const auto& d) {
                        std::filesystem::create_directory(d.path() / "settings.ini");
                        return d.path() / "settings.ini";
                      },
                      "Is a directory"},
        UnreadableRow{"named_pipe",  // never waits for a writer
                      [](const auto& d) {
                        // Opening a pipe to read normally blocks until something opens it to
                        // write, so a loader that simply opened the path would hang this test.
                        EXPECT_EQ(::mkfifo((d.path() / "settings.ini").c_str(), 0600), 0);
                        return d.path() / "settings.ini";
                      },
                      "not a plain file"},
        UnreadableRow{"far_too_large",
                      [](const auto& d) { return d.Write("settings.ini", "model=sgp4\n" + std::string(70000, '#')); },
                      "File too large"},
        UnreadableRow{"no_permission",
                      [](const auto& d) {
                        // Returns the empty path that makes the test skip itself.
                        if (::geteuid() == 0) return std::filesystem::path();
                        const auto file = d.Write("settings.ini", "model=sgp4\nlanguage=en\n");
                        // Taking away the file's permissions does not hinder the clean-up, because
                        // removing a file needs write access to its directory and not to the file.
                        std::filesystem::permissions(file, std::filesystem::perms::none);
                        return file;
                      },
                      "Permission denied"}),
    n4::test::RowName{});

TEST(SettingsFile, AFailedWriteSaysWhereAndWhy) {
  n4::testing::TempDir dir;
  // A plain file takes the name of a folder, so the folders below it cannot be made, whoever runs
  // the test.
  const auto blocker = dir.Write("config", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(n4::WriteUserSettings(blocker / "n4vex" / "settings.ini", kSgp4, error));
  // The message must name the folder that could not be made; the wording of the reason is left
  // open.
  EXPECT_NE(error.find((blocker / "n4vex").string()), std::string::npos) << error;
}

}  // namespace
