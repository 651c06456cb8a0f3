// Population statistics: class edges, counting, the report text and the report file.
// Expected texts are written out by hand from the report layout (labels 15 characters,
// cells right-aligned in 7, CR LF line ends); byte-exact comparison.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/TextFile.h"
#include "stats/Statistics.h"

namespace n4 {
namespace {

namespace fs = std::filesystem;

// ---- Class edges: upper bounds inclusive, longitude class 3 open at 0. ----

struct ClassCase {
  // GoogleTest appends this to the test name through CaseName, so within one instantiation it must
  // be unique and hold just letters, digits and underscores.
  const char* name;
  double value;
  // Class numbers start at 1. In the count cells, row 0 holds the column sums instead of a class.
  int expected;
};

// Shared by the four class tables below. Without a name generator the cases would be numbered, and
// a failing edge would be harder to find.
std::string CaseName(const ::testing::TestParamInfo<ClassCase>& info) { return info.param.name; }

// Six bounds make seven rows: 300, 600, 1000, 2000, 35784 and 35788 km, with row 7 for what lies
// above. The last two bounds fence off a band of 4 km: 35786 falls into row 6, while 35784 itself
// still belongs to row 5.
class AltitudeRowTable : public ::testing::TestWithParam<ClassCase> {};
TEST_P(AltitudeRowTable, Classifies) { EXPECT_EQ(AltitudeRow(GetParam().value), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Edges, AltitudeRowTable,
                         ::testing::Values(ClassCase{"Surface", 0.0, 1}, ClassCase{"Exactly300", 300.0, 1},
                                           ClassCase{"Above300", 300.001, 2}, ClassCase{"Exactly600", 600.0, 2},
                                           ClassCase{"Exactly1000", 1000.0, 3}, ClassCase{"Exactly2000", 2000.0, 4},
                                           ClassCase{"Exactly35784", 35784.0, 5},
                                           ClassCase{"Geostationary35786", 35786.0, 6},
                                           ClassCase{"Exactly35788", 35788.0, 6},
                                           ClassCase{"Above35788", 35788.5, 7}, ClassCase{"Moon", 384000.0, 7}),
                         CaseName);

// Five bounds, the whole numbers from 3 to 7 km/s, make six columns. A speed of 3.0 is still
// column 1 and 3.07 is already column 2; speeds above 7, such as 7.001 and 7.66, share column 6.
class SpeedColumnTable : public ::testing::TestWithParam<ClassCase> {};
TEST_P(SpeedColumnTable, Classifies) { EXPECT_EQ(SpeedColumn(GetParam().value), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Edges, SpeedColumnTable,
                         ::testing::Values(ClassCase{"Exactly3", 3.0, 1}, ClassCase{"Above3", 3.07, 2},
                                           ClassCase{"Exactly4", 4.0, 2}, ClassCase{"Exactly5", 5.0, 3},
                                           ClassCase{"Exactly6", 6.0, 4}, ClassCase{"Exactly7", 7.0, 5},
                                           ClassCase{"Above7", 7.001, 6}, ClassCase{"LowOrbit", 7.66, 6}),
                         CaseName);

// The narrow row around the equator takes its upper edge but not its lower one: 0.5 gives row 4,
// whereas -0.5 gives row 3 and -0.4999 is the first tested value in row 4.
class LatitudeRowTable : public ::testing::TestWithParam<ClassCase> {};
TEST_P(LatitudeRowTable, Classifies) { EXPECT_EQ(LatitudeRow(GetParam().value), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Edges, LatitudeRowTable,
                         ::testing::Values(ClassCase{"SouthPole", -90.0, 1}, ClassCase{"ExactlyMinus60", -60.0, 1},
                                           ClassCase{"ExactlyMinus30", -30.0, 2},
                                           ClassCase{"ExactlyMinusHalf", -0.5, 3},
                                           ClassCase{"JustAboveMinusHalf", -0.4999, 4},
                                           ClassCase{"Equator", 0.0, 4}, ClassCase{"ExactlyHalf", 0.5, 4},
                                           ClassCase{"JustAboveHalf", 0.5001, 5}, ClassCase{"Exactly30", 30.0, 5},
                                           ClassCase{"Exactly60", 60.0, 6}, ClassCase{"NorthPole", 90.0, 7}),
                         CaseName);

// Zero is the one bound that belongs to the class above it: -0.001 gives column 3 but 0.0 gives
// column 4. Comparing it like the other bounds would move the prime meridian into column 3. At 60
// and 120 the bound belongs to the lower class again, and 180 ends up in column 6.
class LongitudeColumnTable : public ::testing::TestWithParam<ClassCase> {};
TEST_P(LongitudeColumnTable, Classifies) { EXPECT_EQ(LongitudeColumn(GetParam().value), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Edges, LongitudeColumnTable,
                         ::testing::Values(ClassCase{"DateLineWest", -179.999, 1},
                                           ClassCase{"ExactlyMinus120", -120.0, 1},
                                           ClassCase{"ExactlyMinus60", -60.0, 2},
                                           ClassCase{"JustBelowZero", -0.001, 3},
                                           ClassCase{"PrimeMeridian", 0.0, 4}, ClassCase{"Exactly60", 60.0, 4},
                                           ClassCase{"Above60", 60.0001, 5}, ClassCase{"Exactly120", 120.0, 5},
                                           ClassCase{"DateLine180", 180.0, 6}),
                         CaseName);

// ---- Counting and report. ----

class StatisticsTest : public ::testing::Test {
 protected:
  // What the statistics read: the catalogue's preset marks and counts, the satellites' states,
  // the "preset" option, and the clock reading of the cycle.
  struct World {
    Catalogue catalogue;
    // One slot more than the capacity, because satellites are numbered from 1 and index
    // kMaxSatellites has to be valid. Slot 0 exists but is not counted.
    std::vector<SatState> states = std::vector<SatState>(kMaxSatellites + 1);
    bool presetOnly = false;
    StatCounts counts;
    Instant now;
    // An alias and not a copy: setting catCount changes catalogue.count, which the functions under
    // test receive with the catalogue. A copied World would still refer to the count of the object
    // it was copied from.
    int& catCount = catalogue.count;
  };

  StatisticsTest() : state_(std::make_unique<World>()), s_(*state_) {
    // Put indexes entries without a bounds check, so this vector needs the same size as states
    // before a test fills it.
    s_.catalogue.entries.resize(kMaxSatellites + 1);
    // Month, hour, minute and second have one digit each, so that the unpadded caption (2022/7/20
    // 9:5:7) and the padded file name (20220720090507) come out differently.
    s_.now.year = 2022, s_.now.month = 7, s_.now.day = 20;
    s_.now.hour = 9, s_.now.minute = 5, s_.now.second = 7;
  }

  // Fills one satellite but leaves catCount alone, so the test has to set that before Cycle. The
  // preset mark is rewritten on each call: leaving out the last argument clears an earlier mark.
  void Put(int i, double altitude, double speed, double latitude, double longitude, const char* preset = "") {
    SatState& t = s_.states[static_cast<std::size_t>(i)];
    t.altitude = altitude;
    t.speed = speed;
    t.latitude = latitude;
    t.longitude = longitude;
    // The conversion to std::string makes this a comparison of texts; two plain character pointers
    // would be compared by address.
    s_.catalogue.entries[static_cast<std::size_t>(i)].preset = std::string(preset) == "1";
  }

  void Count(int i) { CountSatellite(s_.counts, s_.catalogue, s_.states, s_.presetOnly, i); }
  // The number of selected entries is asked for at the time of the call and handed over
  // separately, so the printed totals can differ from the sum of the counted cells.
  std::string Text() const { return StatisticsText(s_.counts, SelectedCount(s_.catalogue, s_.presetOnly)); }

  // One cycle's statistics steps over entries 0..catCount.
  void Cycle() {
    // Counts add up from call to call, so clearing comes first, and the sums come last because
    // they are taken over the finished cells. The loop starts at 0 on purpose: CountSatellite
    // itself has to pass over that entry.
    ClearStatistics(s_.counts);
    for (int i = 0; i <= s_.catCount; ++i) Count(i);
    SumStatistics(s_.counts);
  }

  // A catalogue of 12 entries on the class edges; entry 6 lies below the surface.
  void EdgeCatalogue() {
    Put(0, 100.0, 5.0, 10.0, 10.0, "1");  // "EARTH": never counted
    Put(1, 300.0, 7.0, 0.0, 0.0, "1");
    // Worked through: altitude 35786 is row 6 and speed 3.07 column 2 of the first table; latitude
    // 0.5 is row 4 and longitude -60 column 2 of the second.
    Put(2, 35786.0, 3.07, 0.5, -60.0);
    Put(3, 35788.5, 7.001, -0.5, -120.0, "1");
    Put(4, 550.0, 7.6, 51.6, 180.0);
    Put(5, 20200.0, 3.9, -55.0, -0.001);
    // Speed and position are ordinary values, so the negative altitude alone decides: the entry
    // shows in the debris line and in the total of 12, but in no cell of either table.
    Put(6, -5.0, 8.0, 10.0, 10.0, "1");
    Put(7, 800.0, 7.45, 89.0, 120.0, "1");
    Put(8, 1500.0, 7.1, -75.0, 60.0);
    Put(9, 35788.0, 3.0, 30.0, 60.0001);
    Put(10, 2000.0, 5.0, -30.0, -119.999);
    Put(11, 35784.0, 6.0, -60.0, 120.5);
    Put(12, 1000.0, 4.5, 60.0, -60.001);
    s_.catCount = 12;
  }

  // Splits at CR LF and drops the ends. Blank lines stay as empty strings, which keeps the line
  // indices fixed, and text after the last CR LF is not returned.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  // Has to stay declared before s_: members are initialised in declaration order, and s_ is bound
  // to the object this pointer owns.
  std::unique_ptr<World> state_;
  World& s_;
};

// Each count is written as its digits and two blanks, and a zero leaves its cell blank. In the row
// "35788.0km =>" entry 9 (3.0 km/s) gives the 1 in column 1 and entry 2 (3.07 km/s) the 1 in
// column 2, so the row sum is 2. The 11 at the bottom right is 12 entries less one piece of
// debris.
const char* const kEdgeCatalogueText =
    "velocity(km/s) 3.0=>  4.0=>  5.0=>  6.0=>  7.0=>  7.0 <  *sum*\r\n"
    "altitude(km)\r\n"
    "  300.0km =>                                   1             1  \r\n"
    "  600.0km =>                                          1      1  \r\n"
    " 1000.0km =>                     1                    1      2  \r\n"
    " 2000.0km =>                     1                    1      2  \r\n"
    "35784.0km =>              1             1                    2  \r\n"
    "35788.0km =>       1      1                                  2  \r\n"
    "35788.0km  <                                          1      1  \r\n"
    "   *sum*           1      2      2      1      1      4     11  \r\n"
    "\r\n"
    "longitude(deg) -120=> -60=>    0 >   60=>  120=>  120 <  *sum*\r\n"
    "latitude(deg)\r\n"
    "-60.0deg =>                             1             1      2  \r\n"
    "-30.0deg =>               1      1                           2  \r\n"
    " -0.5deg =>        1                                         1  \r\n"
    "  0.5deg =>               1             1                    2  \r\n"
    " 30.0deg =>                                    1             1  \r\n"
    " 60.0deg =>               1                           1      2  \r\n"
    " 60.0deg  <                                    1             1  \r\n"
    "   *sum*           1      3      1      2      2      2     11  \r\n"
    "\r\n"
    "  *debris*         1  \r\n"
    "  *sum*           12  \r\n";

// Sums, debris and the final total are left blank at zero just like the cells, while the lines
// keep the same width as in a filled report.
const char* const kEmptyText =
    "velocity(km/s) 3.0=>  4.0=>  5.0=>  6.0=>  7.0=>  7.0 <  *sum*\r\n"
    "altitude(km)\r\n"
    "  300.0km =>                                                    \r\n"
    "  600.0km =>                                                    \r\n"
    " 1000.0km =>                                                    \r\n"
    " 2000.0km =>                                                    \r\n"
    "35784.0km =>                                                    \r\n"
    "35788.0km =>                                                    \r\n"
    "35788.0km  <                                                    \r\n"
    "   *sum*                                                        \r\n"
    "\r\n"
    "longitude(deg) -120=> -60=>    0 >   60=>  120=>  120 <  *sum*\r\n"
    "latitude(deg)\r\n"
    "-60.0deg =>                                                     \r\n"
    "-30.0deg =>                                                     \r\n"
    " -0.5deg =>                                                     \r\n"
    "  0.5deg =>                                                     \r\n"
    " 30.0deg =>                                                     \r\n"
    " 60.0deg =>                                                     \r\n"
    " 60.0deg  <                                                     \r\n"
    "   *sum*                                                        \r\n"
    "\r\n"
    "  *debris*            \r\n"
    "  *sum*               \r\n";

TEST_F(StatisticsTest, EdgeCatalogueTextByteForByte) {
  EdgeCatalogue();
  Cycle();
  EXPECT_EQ(Text(), kEdgeCatalogueText);
}

// Cycle still visits entry 0 when the count is 0, so a blank report also shows that this entry
// leaves no trace.
TEST_F(StatisticsTest, EmptyTablePrintsRowsOfBlanks) {
  s_.catCount = 0;
  Cycle();
  EXPECT_EQ(Text(), kEmptyText);
}

TEST_F(StatisticsTest, HeaderLinesAre62AndTableLines64Characters) {
  EdgeCatalogue();
  Cycle();
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_EQ(lines.size(), 24u);
  // Indices are zero-based: 0 and 11 are the two heading lines. They end at "*sum*", without the
  // two blanks that close each count, and are therefore 2 characters shorter than the rows.
  for (std::size_t k : {0u, 11u}) EXPECT_EQ(lines[k].size(), 62u) << "line " << k + 1;
  // 15 characters of label and seven cells of 7 (six classes and the sum) make 64.
  for (std::size_t k = 2; k <= 9; ++k) EXPECT_EQ(lines[k].size(), 64u) << "line " << k + 1;
  for (std::size_t k = 13; k <= 20; ++k) EXPECT_EQ(lines[k].size(), 64u) << "line " << k + 1;
  // The debris and total lines have a single cell: 15 + 7 = 22.
  EXPECT_EQ(lines[22].size(), 22u);
  EXPECT_EQ(lines[23].size(), 22u);
}

// Entries 1 and 2 lie below the surface, one of them by just a metre, and entry 3 is in orbit.
// Debris must be left out of both tables, although its speed and position would fit a class.
TEST_F(StatisticsTest, DebrisCountsOnlyOnceAndTotalsAreNMinusDebris) {
  Put(1, -0.001, 7.5, 10.0, 10.0);
  Put(2, -6000.0, 7.5, 10.0, 10.0);
  Put(3, 400.0, 7.5, 10.0, 10.0);
  s_.catCount = 3;
  Cycle();
  // The indices are table, column and row. Cell [0][0][0] holds the debris count; in tables 1 and
  // 2, row 0 holds the column sums.
  EXPECT_EQ(s_.counts.cells[0][0][0], 2.0);
  // The grand total is not kept in the cells. The 1 printed at the end of both sum lines is worked
  // out as 3 entries less 2 debris.
  EXPECT_EQ(s_.counts.cells[1][0][0], 0.0);
  EXPECT_EQ(s_.counts.cells[1][6][0], 1.0);
  EXPECT_EQ(s_.counts.cells[2][4][0], 1.0);
  const std::vector<std::string> lines = Lines(Text());
  EXPECT_EQ(lines[9], "   *sum*                                              1      1  ");
  EXPECT_EQ(lines[20], "   *sum*                                1                    1  ");
  EXPECT_EQ(lines[22], "  *debris*         2  ");
  EXPECT_EQ(lines[23], "  *sum*            3  ");
}

// Three flagged entries reach the tables and one is debris, yet the totals follow presetCount: 25
// in the last line and 25 - 1 = 24 in the sum lines. The column sums still come from the cells, so
// 1 and 2 stand beside 24.
TEST_F(StatisticsTest, PresetCountsFlaggedEntriesAndTotalsFromPresetCount) {
  EdgeCatalogue();  // flagged: 1, 3, 6 (debris), 7
  s_.presetOnly = true;
  s_.catalogue.presetCount = 25;  // more records in the preset list than flagged entries
  Cycle();
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[2], "  300.0km =>                                   1             1  ");
  // Entry 4 at 550 km is the one that would fill this row, but it has no preset mark.
  EXPECT_EQ(lines[3], "  600.0km =>                                                    ");
  EXPECT_EQ(lines[9], "   *sum*                                       1      2     24  ");
  EXPECT_EQ(lines[20], "   *sum*           1                    1      1            24  ");
  EXPECT_EQ(lines[22], "  *debris*         1  ");
  EXPECT_EQ(lines[23], "  *sum*           25  ");
}

// Five digits and the two blanks use up the 7 characters of a cell. The loop also reaches index
// kMaxSatellites, the last valid slot of both vectors.
TEST_F(StatisticsTest, CountAtCapacityFillsTheCell) {
  for (int i = 1; i <= kMaxSatellites; ++i) Put(i, 500.0, 7.6, 45.0, 100.0);
  s_.catCount = kMaxSatellites;
  Cycle();
  const std::vector<std::string> lines = Lines(Text());
  EXPECT_EQ(lines[3], "  600.0km =>                                      30000  30000  ");
  EXPECT_EQ(lines[23], "  *sum*        30000  ");
}

// The first cycle leaves counts in many cells, so a cell missed by ClearStatistics would show up
// in the second text.
TEST_F(StatisticsTest, ClearForgetsThePreviousCycle) {
  EdgeCatalogue();
  Cycle();
  s_.catCount = 0;
  Cycle();
  EXPECT_EQ(Text(), kEmptyText);
}

TEST_F(StatisticsTest, EntryZeroAndIndicesOutsideTheSetAreIgnored) {
  // Entry 0 gets values that fit a class in both tables, so it would be counted if the index were
  // not rejected.
  Put(0, 500.0, 7.6, 45.0, 100.0);
  ClearStatistics(s_.counts);
  Count(0);
  // -1 and kMaxSatellites + 1 lie just outside the vectors and have to be turned away before an
  // element is read.
  Count(-1);
  Count(kMaxSatellites + 1);
  SumStatistics(s_.counts);
  // Runs after SumStatistics, so a stray count would show in a sum as well as in its own cell.
  for (int t = 0; t <= 2; ++t)
    for (int c = 0; c <= 6; ++c)
      for (int r = 0; r <= 7; ++r) EXPECT_EQ(s_.counts.cells[t][c][r], 0.0) << t << c << r;
}

TEST_F(StatisticsTest, CaptionHasNoLeadingZeros) {
  EXPECT_EQ(StatisticsCaption(s_.now), "satellite data (at 2022/7/20 9:5:7)");
}

struct FileNameCase {
  const char* name;
  // Index 0 is a placeholder; the test reads year, month and day from 1 to 3, and the time array
  // is laid out the same way.
  std::array<std::int16_t, 4> date;
  std::array<std::int16_t, 4> time;
  const char* expected;
};

class StatisticsFileNameTable : public ::testing::TestWithParam<FileNameCase> {};

// Each field after the year is padded to two digits: 2022/7/20 9:5:7 becomes 20220720090507, and
// midnight keeps its six zeros.
TEST_P(StatisticsFileNameTable, ZeroPadded) {
  const auto& d = GetParam().date;
  const auto& t = GetParam().time;
  Instant now;
  now.year = d[1], now.month = d[2], now.day = d[3], now.hour = t[1], now.minute = t[2], now.second = t[3];
  EXPECT_EQ(StatisticsFileName(now), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Instants, StatisticsFileNameTable,
    ::testing::Values(FileNameCase{"MorningInJuly", {0, 2022, 7, 20}, {0, 9, 5, 7}, "n4vex$20220720090507.txt"},
                      FileNameCase{"LastSecondOfYear", {0, 2024, 12, 31}, {0, 23, 59, 59}, "n4vex$20241231235959.txt"},
                      FileNameCase{"Midnight", {0, 2025, 1, 1}, {0, 0, 0, 0}, "n4vex$20250101000000.txt"}),
    [](const ::testing::TestParamInfo<FileNameCase>& row) { return row.param.name; });

// "日時  " in code page 932 followed by the date and time of the caption.
const std::string kDateLine = "\x93\xFA\x8E\x9E  2022/7/20 9:5:7\r\n";

// The file holds the date line, an empty line, the text and one more empty line. The report
// already ends in CR LF, so the added CR LF makes the last four bytes two line ends in a row.
TEST_F(StatisticsTest, FileBytesAreCodePage932WithFinalEmptyLine) {
  EdgeCatalogue();
  Cycle();
  const std::string bytes = StatisticsFileBytes(s_.now, Text());
  EXPECT_EQ(bytes, kDateLine + "\r\n" + kEdgeCatalogueText + "\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
}

// The text mixes LF, CR and CR LF, and each becomes one CR LF. The last LF counts as the end of
// line d, so one empty line follows it and not two.
TEST_F(StatisticsTest, EditedTextGetsCrLfLineEnds) {
  const std::string bytes = StatisticsFileBytes(s_.now, "衛星 a\nb\rc\r\nd\n");
  EXPECT_EQ(bytes, kDateLine + "\r\n" + "\x89\x71\x90\xAF a\r\nb\r\nc\r\nd\r\n" + "\r\n");
}

// CR LF counts as one line end, but LF followed by CR as two, since the CR then stands alone. Text
// without a line end does not gain one.
TEST(NormaliseLineEnds, Table) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"LoneLf", "a\nb", "a\r\nb"},       {"LoneCr", "a\rb", "a\r\nb"},
      {"CrLfKept", "a\r\nb", "a\r\nb"},   {"LfCrIsTwoEnds", "a\n\rb", "a\r\n\r\nb"},
      {"TrailingCr", "a\r", "a\r\n"},     {"BlankLines", "\n\n", "\r\n\r\n"},
      {"NoLineEnd", "abc", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseLineEnds(c.text), c.expected) << c.name;
}

// Adds a fresh directory per test, so that the directory listings count nothing but what the test
// itself made.
class SaveStatisticsTest : public StatisticsTest {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in the buffer it is given, so it needs a writable
    // string; the finished name is read back from templ.
    std::string templ = (fs::temp_directory_path() / "n4vex-stats-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    // The overload with an error code does not report failures by throwing, so clean-up trouble
    // cannot hide the test's own result.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static std::string Read(const fs::path& file) {
    // Binary mode, so that CR LF is compared as stored.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

TEST_F(SaveStatisticsTest, WritesTheReportFile) {
  std::string error;
  ASSERT_TRUE(SaveStatistics(s_.now, "x\n", dir_, error)) << error;
  EXPECT_EQ(Read(dir_ / "n4vex$20220720090507.txt"), kDateLine + "\r\nx\r\n\r\n");
}

// The file name comes from the clock reading, so both saves go to one name. The first text is
// longer, so leftovers of it would show behind the second, and the count of 1 rules out a stray
// temporary file.
TEST_F(SaveStatisticsTest, SecondSaveOfTheSameCycleReplacesTheFirst) {
  std::string error;
  ASSERT_TRUE(SaveStatistics(s_.now, "first, longer text\r\n", dir_, error));
  ASSERT_TRUE(SaveStatistics(s_.now, "second\r\n", dir_, error));
  EXPECT_EQ(Read(dir_ / "n4vex$20220720090507.txt"), kDateLine + "\r\nsecond\r\n\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SaveStatisticsTest, FailureNamesTheFileAndLeavesNothing) {
  // A regular file passed as the directory makes the save fail. The unnamed stream is destroyed at
  // the end of the statement, so the file is closed before SaveStatistics runs.
  std::ofstream(dir_ / "plain") << "x";
  std::string error;
  EXPECT_FALSE(SaveStatistics(s_.now, "x\r\n", dir_ / "plain", error));
  // Searching backwards from position 0 can match just at the start, so this is a prefix test. The
  // next line asks for a reason after the prefix.
  EXPECT_EQ(error.rfind("n4vex$20220720090507.txt: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("n4vex$20220720090507.txt: ").size());
  // The one remaining entry is "plain" itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace n4
