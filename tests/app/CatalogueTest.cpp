// Loading of the satellite catalogue and the preset marks.

#include "app/Catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFiles.h"
#include "app/FileError.h"

namespace n4 {
namespace {

using n4::testing::TempDir;
using n4::testing::TestData;
namespace msg = catalogue_message;

// A real record (ISS, 2025 day 276) as the base that the cases change column by column.
constexpr std::string_view kLine1 = "1 25544U 98067A   25276.49892031  .00013095  00000+0  23997-3 0  9998";
// Both base lines are exactly 69 characters long, the one length the loader accepts. The mean
// motion runs straight into the digits behind it (15.49648180 then 531963), so the expected
// 15.49648180 can only come from cutting the line by columns, not from reading up to a blank.
constexpr std::string_view kLine2 = "2 25544  51.6325 130.2428 0001007 193.4972 166.5990 15.49648180531963";

// kLine1/kLine2 with the characters from column `first` (counted from 1) replaced.
std::string WithColumns(std::string_view line, std::size_t first, std::string_view text) {
  // Overwrites as many bytes as text holds, so the length stays the same while the new text fits
  // in the line: first 19 with "57001.00000000" replaces the bytes at index 18 to 31. The last
  // digit, the checksum, is not recomputed. The epoch and eccentricity cases therefore carry a
  // wrong checksum and still have to load.
  std::string result(line);
  result.replace(first - 1, text.size(), text);
  return result;
}

// Writes the name as given, without padding it to 24 characters, and ends each of the three lines
// with a newline. Records can therefore be joined with + to make a longer file.
std::string Record(std::string_view name, std::string_view line1 = kLine1, std::string_view line2 = kLine2) {
  std::string record(name);
  record += '\n';
  record += line1;
  record += '\n';
  record += line2;
  record += '\n';
  return record;
}

// Loads `catalogue` as TLE_comp.txt (and `presets` as TLE.txt when given) from a scratch
// directory; returns the message of the first failure.
std::optional<std::string> Load(Catalogue& state, const std::string& catalogue,
                                const std::optional<std::string>& presets = std::string()) {
  // The presets argument has three cases: left out, an empty TLE.txt is written, which is valid
  // and marks nothing; given, its text is written; std::nullopt, no preset file exists and the
  // load has to fail.
  TempDir dir;
  dir.Write(kCatalogueFileName, catalogue);
  if (presets) dir.Write(kPresetFileName, *presets);
  return LoadSatelliteFiles(state, dir.path());
}

// Turns success into the text "(loaded)", so that accepted and refused files can stand in one
// table and be compared as strings. The loaded catalogue itself is thrown away.
std::string CatalogueMessage(const std::string& catalogue) {
  Catalogue state;
  return Load(state, catalogue).value_or("(loaded)");
}

// Julian dates of 1 January 00:00 UT from the proleptic Gregorian calendar
// (JD 2451544.5 = 2000-01-01 0h UT, Meeus, Astronomical Algorithms, ch. 7). Tolerance 1e-8 day.
struct EpochRow {
  // Serves as the last part of the test's name as well, so it may hold only letters, digits and
  // underscores.
  const char* label;
  std::string epochField;  // line 1 columns 19-32
  // The day of the year counts from 1, so the expected date is that of 1 January plus the day
  // minus 1. Day 365.5 of 2056 is 2471998.5 + 364.5.
  double epochJD;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EpochRow. Without it a failing row would be shown as raw bytes.
void PrintTo(const EpochRow& row, std::ostream* os) { *os << row.label; }

class EpochTable : public ::testing::TestWithParam<EpochRow> {};

// Entries are numbered from 1, so the only record is entries[1]. The ASSERT ends the test before
// that entry is read if the load failed.
TEST_P(EpochTable, CenturyRuleAndEpoch) {
  Catalogue state;
  ASSERT_EQ(Load(state, Record("SAT", WithColumns(kLine1, 19, GetParam().epochField))), std::nullopt);
  EXPECT_NEAR(state.entries[1].epochJD, GetParam().epochJD, 1e-8);
}

// The first two rows sit on both sides of the century change: year 57 is read as 1957 and year 56
// as 2056. The last two differ by half a day, which checks the fraction behind the point.
INSTANTIATE_TEST_SUITE_P(
    Rows, EpochTable,
    ::testing::Values(EpochRow{"first_day_read_as_1957", "57001.00000000", 2435839.5},
                      EpochRow{"last_epoch_read_as_2056", "56365.50000000", 2471998.5 + 364.5},
                      EpochRow{"year_00_is_2000", "00001.00000000", 2451544.5},
                      EpochRow{"day_1_of_2022", "22001.00000000", 2459580.5},
                      EpochRow{"noon_of_day_1_of_2022", "22001.50000000", 2459581.0}),
    [](const ::testing::TestParamInfo<EpochRow>& row) { return std::string(row.param.label); });

TEST(LoadCatalogue, EccentricityDigitsHaveAnImpliedPoint) {
  Catalogue state;
  ASSERT_EQ(Load(state, Record("SAT", kLine1, WithColumns(kLine2, 27, "0006703"))), std::nullopt);
  EXPECT_DOUBLE_EQ(state.entries[1].ecc, 0.0006703);
}

// Expected values are the record's columns as printed in tests/data/catalogue/real-records.txt;
// numbers compared to 4 ulp, epochs to 1e-8 day (1 ms) from JD 2460676.5 = 2025-01-01 0h UT.
TEST(LoadCatalogue, RealRecordsGiveTheirColumns) {
  // LoadCatalogue reports a failure by throwing, unlike LoadSatelliteFiles, which returns the
  // message. ASSERT_NO_THROW stops here, so the checks below do not run on an empty catalogue.
  Catalogue state;
  ASSERT_NO_THROW(state = LoadCatalogue(TestData("catalogue/real-records.txt")));
  ASSERT_EQ(state.count, 3);

  const ElementSet& iss = state.entries[1];
  EXPECT_EQ(iss.name, "ISS (ZARYA)             ");  // trailing blanks are part of the name
  EXPECT_FALSE(iss.preset);
  // The epoch column reads 25276.49892031: day 276 of 2025 lies 275 days after 1 January, and the
  // fraction is added unchanged.
  EXPECT_NEAR(iss.epochJD, 2460676.5 + 275.49892031, 1e-8);
  // The column's number as it is printed, with no scaling applied.
  EXPECT_DOUBLE_EQ(iss.nDot, 0.00013095);
  EXPECT_DOUBLE_EQ(iss.incl, 51.6325);
  EXPECT_DOUBLE_EQ(iss.raan, 130.2428);
  EXPECT_DOUBLE_EQ(iss.ecc, 0.0001007);
  EXPECT_DOUBLE_EQ(iss.argp, 193.4972);
  EXPECT_DOUBLE_EQ(iss.meanAnomaly, 166.5990);
  EXPECT_DOUBLE_EQ(iss.meanMotion, 15.49648180);

  const ElementSet& himawari = state.entries[2];
  EXPECT_EQ(himawari.name, "HIMAWARI-8              ");
  EXPECT_NEAR(himawari.epochJD, 2460676.5 + 275.52526639, 1e-8);
  // A negative value checks that the sign in front of the number is kept.
  EXPECT_DOUBLE_EQ(himawari.nDot, -0.00000275);
  EXPECT_DOUBLE_EQ(himawari.incl, 0.0156);
  EXPECT_DOUBLE_EQ(himawari.raan, 188.8648);
  EXPECT_DOUBLE_EQ(himawari.ecc, 0.0000959);
  EXPECT_DOUBLE_EQ(himawari.argp, 353.5198);
  EXPECT_DOUBLE_EQ(himawari.meanAnomaly, 159.8648);
  EXPECT_DOUBLE_EQ(himawari.meanMotion, 1.00273479);

  const ElementSet& qps = state.entries[3];
  EXPECT_EQ(qps.name, "QPS-SAR-10 (WADATSUMI-I)");  // exactly 24 characters
  EXPECT_NEAR(qps.epochJD, 2460676.5 + 275.61820640, 1e-8);
  EXPECT_DOUBLE_EQ(qps.nDot, 0.00010737);
  EXPECT_DOUBLE_EQ(qps.incl, 42.0041);
  EXPECT_DOUBLE_EQ(qps.raan, 250.8655);
  EXPECT_DOUBLE_EQ(qps.ecc, 0.0008151);
  EXPECT_DOUBLE_EQ(qps.argp, 103.1666);
  EXPECT_DOUBLE_EQ(qps.meanAnomaly, 257.0069);
  EXPECT_DOUBLE_EQ(qps.meanMotion, 14.98440796);
}

struct MessageRow {
  const char* label;
  std::string catalogue;
  // The whole text is compared, so a row fails too when the file is refused for a reason other
  // than the one named.
  std::string message;  // "(loaded)" when the file loads
};

void PrintTo(const MessageRow& row, std::ostream* os) { *os << row.label; }

class RecordChecks : public ::testing::TestWithParam<MessageRow> {};

TEST_P(RecordChecks, FirstFailingCheckDecides) { EXPECT_EQ(CatalogueMessage(GetParam().catalogue), GetParam().message); }

const std::string kName24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
// Six times four kana: 24 characters but 72 bytes in UTF-8. Together with the 25-kana row it shows
// that the name limit counts characters.
const std::string kKana24 = "ひまわりひまわりひまわりひまわりひまわりひまわり";
// Must stay the same text as the one CatalogueMessage returns for a successful load.
const std::string kLoaded = "(loaded)";
// One character below and one above the required 69, for each of the two lines, so that both sides
// of the limit are tested.
const std::string kLine1Short(kLine1.substr(0, 68));
const std::string kLine1Long = std::string(kLine1) + "7";
const std::string kLine2Short(kLine2.substr(0, 68));
const std::string kLine2Long = std::string(kLine2) + "7";

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordChecks,
    ::testing::Values(
        MessageRow{"name_of_24_characters_accepted", Record(kName24), kLoaded},
        MessageRow{"name_of_25_characters_fails", Record(kName24 + "Y"), std::string(msg::kNameLength)},
        MessageRow{"name_of_24_kana_accepted", Record(kKana24), kLoaded},
        MessageRow{"name_of_25_kana_fails", Record(kKana24 + "ひ"), std::string(msg::kNameLength)},
        MessageRow{"trailing_blanks_count_in_the_name", Record(kName24 + " "), std::string(msg::kNameLength)},
        MessageRow{"name_with_prefix_0_of_25_fails", Record("0 STARLINK-1234 ABCDEFGHI"), std::string(msg::kNameLength)},
        MessageRow{"comma_in_name_makes_a_short_line_1", Record("NAME, WITH COMMA"), std::string(msg::kLine1Length)},
        MessageRow{"line_1_of_68", Record("SAT", kLine1Short), std::string(msg::kLine1Length)},
        MessageRow{"line_1_of_70", Record("SAT", kLine1Long), std::string(msg::kLine1Length)},
        MessageRow{"line_1_with_a_trailing_blank", Record("SAT", std::string(kLine1) + " "), std::string(msg::kLine1Length)},
        MessageRow{"line_1_beginning_with_2", Record("SAT", WithColumns(kLine1, 1, "2")), std::string(msg::kLine1Number)},
        MessageRow{"length_is_checked_before_number", Record("SAT", WithColumns(kLine1Short, 1, "2")), std::string(msg::kLine1Length)},
        MessageRow{"line_2_of_68", Record("SAT", kLine1, kLine2Short), std::string(msg::kLine2Length)},
        MessageRow{"line_2_of_70", Record("SAT", kLine1, kLine2Long), std::string(msg::kLine2Length)},
        MessageRow{"line_2_beginning_with_1", Record("SAT", kLine1, WithColumns(kLine2, 1, "1")), std::string(msg::kLine2Number)},
        MessageRow{"line_1_before_line_2", Record("SAT", WithColumns(kLine1, 1, "2"), kLine2Short), std::string(msg::kLine1Number)},
        MessageRow{"second_record_checked_too", Record("A") + Record("B", kLine1, kLine2Short), std::string(msg::kLine2Length)},
        MessageRow{"missing_line_1_reads_line_2_as_line_1", "SAT\n" + std::string(kLine2) + "\n", std::string(msg::kLine1Number)},
        MessageRow{"file_ends_after_name_line", Record("A") + "B\n", FileCodeMessage(62)},
        MessageRow{"file_ends_after_line_1", Record("A") + "B\n" + std::string(kLine1), FileCodeMessage(62)},
        MessageRow{"year_that_overflows_16_bits", Record("SAT", WithColumns(kLine1, 19, "e9")), FileCodeMessage(6)},
        MessageRow{"no_record", "", std::string(msg::kNoElements)},
        MessageRow{"blank_lines_only", "\n  \n\r\n", std::string(msg::kNoElements)}),
    [](const ::testing::TestParamInfo<MessageRow>& row) { return std::string(row.param.label); });

TEST(LoadCatalogue, ColumnsCountCharactersNotBytes) {
  // A two-byte character in the (unread) designator columns keeps line 1 at 69 characters.
  std::string line1(kLine1);
  // The é takes two bytes in UTF-8, so the line grows to 70 bytes. A length check on bytes would
  // refuse it.
  line1.replace(9, 1, "é");  // column 10
  Catalogue state;
  ASSERT_EQ(Load(state, Record("SAT", line1)), std::nullopt);
  // Epoch and nDot stand to the right of the é. Columns counted in bytes would be cut one place
  // too far left, and both values would come out wrong.
  EXPECT_NEAR(state.entries[1].epochJD, 2460676.5 + 275.49892031, 1e-8);
  EXPECT_DOUBLE_EQ(state.entries[1].nDot, 0.00013095);
}

TEST(LoadCatalogue, LineEndsAndBlankLinesDoNotChangeTheRecords) {
  Catalogue lf, crlf, spaced;
  ASSERT_EQ(Load(lf, Record("A") + Record("B")), std::nullopt);
  // The last line has no line end at all, so this also covers a record that is closed by the end
  // of the file.
  ASSERT_EQ(Load(crlf, "A\r\n" + std::string(kLine1) + "\r\n" + std::string(kLine2) + "\r\nB\r\n" +
                           std::string(kLine1) + "\r\n" + std::string(kLine2)),
            std::nullopt);
  ASSERT_EQ(Load(spaced, "\n" + Record("A") + "\n\n" + Record("B") + "\n\n"), std::nullopt);
  // The names are compared exactly, so a carriage return left over from the CRLF file would show
  // up here.
  for (const Catalogue* state : {&lf, &crlf, &spaced}) {
    ASSERT_EQ(state->count, 2);
    EXPECT_EQ(state->entries[1].name, "A");
    EXPECT_EQ(state->entries[2].name, "B");
    EXPECT_DOUBLE_EQ(state->entries[2].meanMotion, 15.49648180);
  }
}

TEST(LoadCatalogue, ShiftJisNamesAreReadAsText) {
  Catalogue state;
  // "ひまわり8号" in code page 932.
  ASSERT_EQ(Load(state, Record("\x82\xd0\x82\xdc\x82\xed\x82\xe8\x38\x8d\x86")), std::nullopt);
  // The name is held as UTF-8 whatever the encoding of the file, so it equals the literal in this
  // source.
  EXPECT_EQ(state.entries[1].name, "ひまわり8号");
}

TEST(LoadCatalogue, StopsAt30000RecordsWithoutReadingTheRest) {
  std::string text;
  // A record here takes at most 150 bytes: up to 9 for the name, 69 for each line and 3 newlines.
  // 160 for each leaves room, and the text is not reallocated while it grows.
  text.reserve(30001 * 160);
  for (int k = 1; k <= 30000; ++k) text += Record("SAT " + std::to_string(k));
  text += Record("BROKEN", kLine1Short);  // never read
  Catalogue state;
  EXPECT_EQ(Load(state, text), std::nullopt);
  EXPECT_EQ(state.count, 30000);
  // With numbering from 1 the last record sits at index 30000, so the storage has to reach that
  // index.
  EXPECT_EQ(state.entries[30000].name, "SAT 30000");
}

TEST(MarkPresets, MarksEveryEntryOfTheNameAndCountsEveryRecord) {
  Catalogue state;
  // Two records share the name TWIN, and both have to be marked. The last two names differ from it
  // only by case and by one trailing blank, which is enough for no match, since names are compared
  // exactly.
  const std::string catalogue = Record("TWIN") + Record("OTHER") + Record("TWIN") + Record("twin") + Record("TWIN ");
  const std::string presets = Record("TWIN") + Record("NOT IN CATALOGUE");
  ASSERT_EQ(Load(state, catalogue, presets), std::nullopt);
  ASSERT_EQ(state.count, 5);
  EXPECT_TRUE(state.entries[1].preset);
  EXPECT_FALSE(state.entries[2].preset);
  EXPECT_TRUE(state.entries[3].preset);
  EXPECT_FALSE(state.entries[4].preset);  // case differs
  EXPECT_FALSE(state.entries[5].preset);  // a trailing blank differs
  EXPECT_EQ(state.presetCount, 2);
}

// An empty preset file is a valid one. An empty catalogue, by contrast, is refused with
// kNoElements.
TEST(MarkPresets, EmptyPresetFileMarksNothing) {
  Catalogue state;
  ASSERT_EQ(Load(state, Record("A"), ""), std::nullopt);
  EXPECT_EQ(state.presetCount, 0);
  EXPECT_FALSE(state.entries[1].preset);
}

TEST(MarkPresets, RecordsOfThePresetFileAreChecked) {
  Catalogue state;
  EXPECT_EQ(Load(state, Record("A"), Record("A", kLine1, kLine2Long)), std::string(msg::kLine2Length));
  EXPECT_EQ(Load(state, Record("A"), Record(kName24 + "Y")), std::string(msg::kNameLength));
  EXPECT_EQ(Load(state, Record("A"), "A\n" + std::string(kLine1)), FileCodeMessage(62));
}

// The catalogue has one entry while the preset file repeats it 32768 times, so the count follows
// the preset records and not the marked entries. 32768 is one more than a signed 16-bit number can
// hold; the count stays at 32767 and does not wrap to a negative value.
TEST(MarkPresets, CountBeyond16BitsIsHeldAtTheLargestValue) {
  std::string presets;
  const std::string record = Record("P");
  presets.reserve(32768 * record.size());
  for (int k = 0; k < 32768; ++k) presets += record;
  Catalogue state;
  ASSERT_EQ(Load(state, Record("P"), presets), std::nullopt);
  EXPECT_EQ(state.presetCount, 32767);
}

TEST(LoadSatelliteFiles, MissingPresetFileStopsAndKeepsTheCatalogueAsItWas) {
  Catalogue state;
  ASSERT_EQ(Load(state, Record("A")), std::nullopt);
  // The new catalogue holds two good records, but no preset file is written. The count of 1 below
  // shows that the new records do not replace the old ones unless the preset file can be read as
  // well.
  EXPECT_EQ(Load(state, Record("A") + Record("B"), std::nullopt), std::string(msg::kFileNotFound));
  EXPECT_EQ(state.count, 1);
}

TEST(LoadSatelliteFiles, MissingCatalogueIsFileNotFound) {
  // Load always writes a catalogue, so this test sets up the directory by itself.
  TempDir dir;
  dir.Write(kPresetFileName, Record("A"));
  Catalogue state;
  EXPECT_EQ(LoadSatelliteFiles(state, dir.path()), std::string(msg::kFileNotFound));
}

TEST(LoadSatelliteFiles, CatalogueThatIsADirectoryGivesItsCode) {
  TempDir dir;
  // A directory under the catalogue's name exists but cannot be read as a file. That gives the
  // general message with code 75, not the separate text used for a missing file.
  std::filesystem::create_directory(dir.path() / kCatalogueFileName);
  Catalogue state;
  EXPECT_EQ(LoadSatelliteFiles(state, dir.path()), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)");
}

TEST(LoadCatalogue, ThrowsWithTheFileCode) {
  Catalogue state;
  TempDir dir;
  try {
    state = LoadCatalogue(dir.Write(kCatalogueFileName, "A\n"));
    FAIL() << "no error";
  } catch (const CatalogueError& error) {
    EXPECT_EQ(error.code(), 62);
    EXPECT_STREQ(error.what(), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)");
  }
}

}  // namespace
}  // namespace n4

namespace n4 {
namespace {

// A real catalogue in the space-track style ("0 " name prefixes, names of 25 characters and
// more): refused as the working directory's own catalogue, whose rules stay, and loaded when
// the user names it.
TEST(NamedCatalogue, SpaceTrackStyleLoadsWhenNamedOnly) {
  const auto file = TestData("catalogue/space-track-style.txt");
  EXPECT_THROW(
      {
        try {
          LoadCatalogue(file);
        } catch (const CatalogueError& e) {
          // The message is checked inside, then the exception is thrown on, so that the
          // surrounding EXPECT_THROW can still check its type.
          EXPECT_EQ(std::string(e.what()), msg::kNameLength);
          throw;
        }
      },
      CatalogueError);
  const Catalogue named = LoadNamedCatalogue(file);
  ASSERT_EQ(named.count, 4);
  // The "0 " prefix is removed from the name when the file is loaded as a named one. Entries count
  // from 1 through the index operator too.
  EXPECT_EQ(named[1].name, "VANGUARD 1");
  EXPECT_EQ(named[3].name, "OPS 5798 (TRANSIT 5B-4)");
  // A longer name is cut to 24 characters instead of being refused. The &amp; stays as the file
  // has it and counts as five of them.
  EXPECT_EQ(named[4].name, "PICOSAT 1&amp;2 (TETHERE");
  EXPECT_NEAR(named[4].meanMotion, 14.43197414, 1e-9);
}

struct RefusalRow {
  const char* name;
  std::string catalogue;
  std::string message;  // the loader's own
  int line;             // of the file; 0: none named
};

void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class NamedRefusals : public ::testing::TestWithParam<RefusalRow> {};

// The loader's message stays as it is; the file and the line where it failed follow it.
TEST_P(NamedRefusals, NameTheFileAndTheLine) {
  TempDir dir;
  const auto file = dir.Write("mine.txt", GetParam().catalogue);
  // An empty preset file is valid, so the catalogue is the only file that can fail here.
  dir.Write(kPresetFileName, "");
  Catalogue state;
  std::string where = file.string();
  if (GetParam().line > 0) where += ": line " + std::to_string(GetParam().line);
  EXPECT_EQ(LoadSatelliteFiles(state, file, dir.path() / kPresetFileName, CatalogueOrigin::Named),
            GetParam().message + "\r\n" + where);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedRefusals,
    ::testing::Values(
        RefusalRow{"short_line_2_after_blank_lines", "\n" + Record("A") + "\n\n" + Record("B", kLine1, kLine2.substr(1)),
                   std::string(msg::kLine2Length), 9},
        RefusalRow{"line_1_numbered_2", "0 A\r\n" + std::string(kLine2) + "\r\n" + std::string(kLine2) + "\r\n",
                   std::string(msg::kLine1Number), 2},
        RefusalRow{"record_cut_short", Record("A") + "B\n" + std::string(kLine1) + "\n", FileCodeMessage(62), 5},
        RefusalRow{"nothing_but_blank_lines", "\n \n", std::string(msg::kNoElements), 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Both files are missing, and the message names the catalogue, so the catalogue is the one
// reported first. No line is given because nothing was read.
TEST(NamedRefusals, AMissingFileIsNamed) {
  Catalogue state;
  EXPECT_EQ(LoadSatelliteFiles(state, "/nonexistent/mine.txt", "/nonexistent/TLE.txt", CatalogueOrigin::Named),
            std::string(msg::kFileNotFound) + "\r\n/nonexistent/mine.txt");
}

}  // namespace
}  // namespace n4
