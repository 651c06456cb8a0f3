// elsetget run as the program runs it: in the working directory, with the program's path.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Companions.h"
#include "common/Update.h"

namespace n4::testing {
namespace {

namespace fs = std::filesystem;

const std::string kElsetget = N4VEX_ELSETGET;
const std::string kOldCatalogue = "the catalogue in place\r\n";

// A working directory with a catalogue in place, last changed long ago, and the stand-in
// program that elsetget must start again.
struct Folder {
  TempDir source, work;
  fs::path marker = work.path() / "started";
  fs::path program = WriteProgramStub(work, marker);

  Folder() { SetAge(work.Write("TLE_comp.txt", kOldCatalogue), std::chrono::hours(24 * 400)); }
  fs::path File(const char* name) const { return work.path() / name; }
  // option: "--source", or "--test-source" for a source that stands in for the default one.
  int Run(const std::string& url, const std::string& programArg, const std::string& option = "--source",
          const fs::path& errors = {}) const {
    return RunCompanion(kElsetget, {option, url, programArg}, work.path(), {}, errors);
  }
  std::string StartedAs() const { return program.string() + "\n0\nleader\n"; }
};

TEST(Elsetget, InstallsValidDataKeepsOldAsBackupAndRestarts) {
  Folder dir;
  const auto url = FileUrl(dir.source.Write("active.txt", ActiveCatalogue()));
  const auto before = fs::file_time_type::clock::now() - std::chrono::seconds(2);

  EXPECT_EQ(dir.Run(url, dir.program), 0);

  EXPECT_EQ(AwaitFile(dir.marker), dir.StartedAs());
  EXPECT_EQ(ReadFile(dir.File("TLE_comp.txt")), ActiveCatalogue());
  EXPECT_EQ(ReadFile(dir.File("TLE_comp.txt.bak")), kOldCatalogue);
  // Dated now: the update check compares this date with the newest element data.
  EXPECT_GT(fs::last_write_time(dir.File("TLE_comp.txt")), before);
  // Kept, so that the restarted program's netget does not fetch the same data again.
  EXPECT_EQ(ReadFile(dir.File("TLE_next.txt")), ActiveCatalogue());
}

struct RefusedCase {
  const char* name;
  const char* contents;  // of the source file; null: no such file
};

class ElsetgetRefusedData : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ElsetgetRefusedData, KeepsCatalogueAndStillRestarts) {
  Folder dir;
  const auto file = dir.source.path() / "active.txt";
  if (GetParam().contents) dir.source.Write("active.txt", GetParam().contents);

  EXPECT_EQ(dir.Run(FileUrl(file), dir.program), 1);

  EXPECT_EQ(AwaitFile(dir.marker), dir.StartedAs());
  EXPECT_EQ(ReadFile(dir.File("TLE_comp.txt")), kOldCatalogue);
  EXPECT_FALSE(fs::exists(dir.File("TLE_comp.txt.bak")));
  EXPECT_FALSE(fs::exists(dir.File("TLE_next.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ElsetgetRefusedData,
    ::testing::Values(RefusedCase{"missing", nullptr}, RefusedCase{"not_element_data", "No GP data found\r\n"},
                      RefusedCase{"line_2_too_short",
                                  "ASNARO-2                \r\n"
                                  "1 43152U 18007A   25274.41680050  .00002497  00000+0  11120-3 0  9994\r\n"
                                  "2 43152  97.4044 280.3142 0001574  72.5779 287.5629 15.2238102442804\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

class ElsetgetBadProgram : public ::testing::TestWithParam<const char*> {};

// The path is refused before anything is fetched or started.
TEST_P(ElsetgetBadProgram, IsRefused) {
  Folder dir;
  const auto url = FileUrl(dir.source.Write("active.txt", ActiveCatalogue()));
  const std::string which = GetParam();
  fs::path argument;
  if (which == "relative") argument = dir.program.filename();
  if (which == "missing") argument = dir.File("absent.sh");
  if (which == "not_executable") {
    argument = dir.program;
    fs::permissions(argument, fs::perms::owner_read | fs::perms::owner_write);
  }
  if (which == "directory") argument = dir.work.path();

  EXPECT_EQ(dir.Run(url, argument), 2);

  EXPECT_EQ(ReadFile(dir.File("TLE_comp.txt")), kOldCatalogue);
  EXPECT_FALSE(fs::exists(dir.File("TLE_next.txt")));
  EXPECT_FALSE(fs::exists(dir.marker));
}

INSTANTIATE_TEST_SUITE_P(Paths, ElsetgetBadProgram,
                         ::testing::Values("relative", "missing", "not_executable", "directory"));

struct KeptCase {
  const char* name;
  int ageMinutes;  // of TLE_next.txt
  bool installed;  // TLE_next.txt installed although the source fails
};

class ElsetgetKeptDownload : public ::testing::TestWithParam<KeptCase> {};

TEST_P(ElsetgetKeptDownload, ServesOnlyWhileFresh) {
  Folder dir;
  SetAge(dir.work.Write("TLE_next.txt", ActiveCatalogue()), std::chrono::minutes(GetParam().ageMinutes));

  const int code = dir.Run(FileUrl(dir.source.path() / "absent.txt"), dir.program, "--test-source");

  EXPECT_EQ(AwaitFile(dir.marker), dir.StartedAs());
  EXPECT_EQ(code, GetParam().installed ? 0 : 1);
  EXPECT_EQ(ReadFile(dir.File("TLE_comp.txt")), GetParam().installed ? ActiveCatalogue() : kOldCatalogue);
}

INSTANTIATE_TEST_SUITE_P(Ages, ElsetgetKeptDownload,
                         ::testing::Values(KeptCase{"seconds_old", 0, true}, KeptCase{"121_minutes", 121, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The first record of the test catalogue: data the source serves, told apart from the kept
// download (the whole catalogue).
std::string OneRecord() {
  const std::string all = ActiveCatalogue();
  std::size_t end = 0;
  for (int line = 0; line < 3; ++line) end = all.find('\n', end) + 1;
  return all.substr(0, end);
}

struct ChoiceCase {
  const char* name;
  const char* option;
  bool sourceServes;     // the source has data (else its file is missing)
  const char* installed;  // "source", "kept" or "none"
};

class ElsetgetSourceChoice : public ::testing::TestWithParam<ChoiceCase> {};

// With a fresh kept download in place: a source the user names is always fetched; the default
// source (a file standing in for it) is not, and the kept download installed says so.
TEST_P(ElsetgetSourceChoice, NamedSourceIsFetchedDefaultOneUsesTheKeptDownload) {
  const ChoiceCase& c = GetParam();
  Folder dir;
  TempDir logs;
  SetAge(dir.work.Write("TLE_next.txt", ActiveCatalogue()), std::chrono::minutes(5));
  const fs::path served = dir.source.path() / "active.txt";
  if (c.sourceServes) dir.source.Write("active.txt", OneRecord());
  const fs::path errors = logs.path() / "stderr";

  const int code = dir.Run(FileUrl(served), dir.program, c.option, errors);

  EXPECT_EQ(AwaitFile(dir.marker), dir.StartedAs());
  const std::string installed = c.installed;
  EXPECT_EQ(code, installed == "none" ? 1 : 0);
  EXPECT_EQ(ReadFile(dir.File("TLE_comp.txt")), installed == "source" ? OneRecord()
                                                : installed == "kept"   ? ActiveCatalogue()
                                                                        : kOldCatalogue);
  const bool saysKept = ReadFile(errors).value_or("").find(std::string("elsetget: ") +
                                                           companion::update_text::kKept + "\n") != std::string::npos;
  EXPECT_EQ(saysKept, installed == "kept");
}

INSTANTIATE_TEST_SUITE_P(Sources, ElsetgetSourceChoice,
                         ::testing::Values(ChoiceCase{"named_source_fetched", "--source", true, "source"},
                                           ChoiceCase{"named_source_missing", "--source", false, "none"},
                                           ChoiceCase{"default_source_kept", "--test-source", true, "kept"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::testing
