// The search window: pointer readout over the picture, the saved report file, closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/TempFiles.h"
#include "search/NeighborhoodScan.h"
#include "search/SearchFixture.h"
#include "search/SearchWindow.h"

namespace n4::testing_search {
namespace {

// Exercises the search window through a fake toolkit, from pointer to tooltip, from report box to
// file, and from closing to rebuilding. The readout tests mostly write the found rows by hand, so
// mark boxes have round numbers, while the others that need rows run a real scan. The save tests
// fix the clock first, because the file name and the first line both come from it. They then
// compare the file's raw bytes.
const char* const kDefaultTip = "赤●は中心衛星の視点";

// ---- Pointer readout. ----

class ReadoutTest : public SearchTest {
 protected:
  // The satellites are added before their rows, because SetRow looks the name up in the catalogue
  // by index.
  ReadoutTest() {
    centre = AddCentre();
    first = AddAt("FIRST", 0, 0, 0);
    second = AddAt("SECOND", 0, 0, 0);
    SetRow(1, first, 100, 100, 10);   // nearer: listed first
    SetRow(2, second, 105, 100, 10);  // its box overlaps the first's
  }
  // Row k (1-based) of the last scan's list.
  void SetRow(int k, int index, double x, double y, double r) {
    auto& found = s.tracking.search.found;
    // Grows the list but never shrinks it, so rewriting a row leaves the others alone. The
    // reference below is taken after the resize, which may move the rows.
    if (found.size() < static_cast<std::size_t>(k)) found.resize(static_cast<std::size_t>(k));
    n4::Found& row = found[static_cast<std::size_t>(k - 1)];
    row.name = Name(index);
    row.index = index;
    row.picX = x;
    row.picY = y;
    // Half the side of the square that answers to the pointer: 100 with radius 10 covers 90 to
    // 110.
    row.markRadius = r;
  }
  std::string TipAt(double x, double y) {
    SearchPictureMouseMove(View(), ui, x, y);
    return SearchPic().ToolTip();
  }
  // Uses the readout function itself, so these tests check which satellite is named; TextLayout
  // pins the wording.
  std::string Text(int i) { return SearchReadoutText(Name(i), Sat(i)); }
  // Catalogue indices, not row numbers.
  int centre = 0, first = 0, second = 0;
};

// Values are rounded to one decimal (7.66 gives 7.7) and, unlike in the report, not padded to a
// width.
TEST(SearchReadout, TextLayout) {
  SatState sat;
  sat.latitude = 35.24, sat.longitude = -139.71, sat.altitude = 420.33, sat.speed = 7.66;
  EXPECT_EQ(SearchReadoutText("SAT-A", sat), "SAT-A (赤緯: 35.2 赤経: -139.7 高度: 420.3km 速度: 7.7km/s)");
}

struct TipRow {
  const char* name;
  double x, y;
  int expected;  // 0 default text, 1 FIRST, 2 SECOND, 3 the centre
};

class TipTable : public ReadoutTest, public ::testing::WithParamInterface<TipRow> {};

// The table holds codes instead of texts because the expected text needs the satellites, which
// exist only once the fixture is built.
TEST_P(TipTable, NamesWhatIsUnderThePointer) {
  const TipRow& row = GetParam();
  const std::string expected = row.expected == 0   ? std::string(kDefaultTip)
                               : row.expected == 1 ? Text(first)
                               : row.expected == 2 ? Text(second)
                                                   : Text(centre);
  EXPECT_EQ(TipAt(row.x, row.y), expected);
}

// Boxes: FIRST 90..110 x 90..110, SECOND 95..115 x 90..110, centre 147.5..153.5 both ways.
INSTANTIATE_TEST_SUITE_P(Rows, TipTable,
                         ::testing::Values(TipRow{"OutsideEveryMark", 20, 280, 0},
                                           TipRow{"OverlapNamesTheNearer", 103, 100, 1},
                                           TipRow{"OnlyTheSecondMark", 114, 100, 2},
                                           TipRow{"BoxCornerIncluded", 90, 110, 1},
                                           TipRow{"SquareCornerOutsideTheCircle", 91, 91, 1},
                                           TipRow{"JustPastTheBoxes", 115.5, 100, 0},
                                           TipRow{"CentreWithin3", 153.5, 147.5, 3},
                                           TipRow{"JustPastTheCentre", 153.75, 150.5, 0}),
                         RowName<TipRow>);

TEST_F(ReadoutTest, CentreWinsOverAMarkCoveringIt) {
  // This box spans 110 to 190 and so encloses the centre's 147.5 to 153.5. The first point lies in
  // both, the second in the mark alone.
  SetRow(1, first, 150, 150, 40);
  EXPECT_EQ(TipAt(151, 152), Text(centre));
  EXPECT_EQ(TipAt(120, 120), Text(first));
}

TEST_F(ReadoutTest, SatellitesBeyondTheListedFiveHundredTakePart) {
  for (int k = 1; k <= 501; ++k) SetRow(k, first, 10, 10, 1);
  // Rows 1 to 500 cover only 9 to 11, so the pointer at (252, 248) can be matched by row 501
  // alone, whose box is 245 to 255.
  SetRow(501, second, 250, 250, 5);
  EXPECT_EQ(TipAt(252, 248), Text(second));
}

// With perspective a satellite closer than 10 km has a box larger than the picture.
TEST_F(SearchTest, VeryCloseSatelliteIsNamedEverywhereButAtTheCentre) {
  const int centre = AddCentre();
  const int twin = AddAt("TWIN", 0, 0, 0);
  Scan();
  ASSERT_EQ(InView(), 1);
  // Left edge, middle and right edge, all at a height of 5, well clear of the centre's own box.
  for (double x : {0.0, 150.0, 300.0}) {
    SearchPictureMouseMove(View(), ui, x, 5);
    EXPECT_EQ(SearchPic().ToolTip(), SearchReadoutText("TWIN", Sat(twin)));
  }
  SearchPictureMouseMove(View(), ui, kHalf, kHalf);
  EXPECT_EQ(SearchPic().ToolTip(), SearchReadoutText("CENTRE SAT", Sat(centre)));
}

// ---- Save. ----

struct FileNameRow {
  const char* name;
  int date[3], time[3];
  const char* file;
  const char* firstLine;
};

class FileNameTable : public SearchTest, public ::testing::WithParamInterface<FileNameRow> {};

// The file name pads each part to a fixed width, the date line does not: 2024/7/5 9:3:7 becomes
// 20240705090307. The box text follows after a blank line and gets one more CR LF at the end.
TEST_P(FileNameTable, NameAndDateLine) {
  const FileNameRow& row = GetParam();
  Instant& now = Now();
  now.year = static_cast<std::int16_t>(row.date[0]), now.month = static_cast<std::int16_t>(row.date[1]);
  now.day = static_cast<std::int16_t>(row.date[2]), now.hour = static_cast<std::int16_t>(row.time[0]);
  now.minute = static_cast<std::int16_t>(row.time[1]), now.second = static_cast<std::int16_t>(row.time[2]);
  EXPECT_EQ(SearchReportFileName(now), row.file);
  EXPECT_EQ(SearchReportFileText(now, "X\r\n"), std::string(row.firstLine) + "\r\n\r\nX\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileNameTable,
    ::testing::Values(FileNameRow{"LeadingZeros", {2024, 7, 5}, {9, 3, 7}, "n4vex#20240705090307.txt", "日時  2024/7/5 9:3:7"},
                      FileNameRow{"YearsLastSecond", {2024, 12, 31}, {23, 59, 59}, "n4vex#20241231235959.txt",
                                  "日時  2024/12/31 23:59:59"},
                      FileNameRow{"Midnight", {2025, 1, 1}, {0, 0, 0}, "n4vex#20250101000000.txt", "日時  2025/1/1 0:0:0"}),
    RowName<FileNameRow>);

class SaveTest : public SearchTest {
 protected:
  SaveTest() {
    // A fixed instant makes the file name known in advance: n4vex#20241231235959.txt.
    Now() = DT_set(ClockReading{"2024/12/31", "23:59:59", 0});
  }
  std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode, since text mode on Windows would turn CR LF into LF and hide a wrong line end.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  n4::testing::TempDir dir;
};

TEST_F(SaveTest, WritesTheBoxTextInCodePage932WithCrLf) {
  // As the user may have edited it: a line with a lone LF.
  ui.SetText("frmSearch", "txtSearch", "中心衛星= X\r\nedited\n");
  // Starts non-empty to show that a successful save clears it.
  std::string error = "stale";
  ASSERT_TRUE(SaveSearchReport(Now(), ui, dir.path(), error));
  EXPECT_EQ(error, "");
  // Code page 932: 日 93 FA, 時 8E 9E, 中 92 86, 心 90 53, 衛 89 71, 星 90 AF.
  const std::string expected = std::string("\x93\xFA\x8E\x9E") + "  2024/12/31 23:59:59\r\n\r\n" +
                               "\x92\x86\x90\x53\x89\x71\x90\xAF" + "= X\r\nedited\r\n\r\n";
  // The lone LF after "edited" must arrive as CR LF, followed by the closing CR LF.
  EXPECT_EQ(ReadBytes(dir.path() / "n4vex#20241231235959.txt"), expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveTest, SecondSaveOfTheSameRefreshReplacesTheFile) {
  std::string error;
  // Longer than the second text, so any bytes left over from the first save would show in the
  // comparison.
  ui.SetText("frmSearch", "txtSearch", "first version, a longer text\r\n");
  ASSERT_TRUE(SaveSearchReport(Now(), ui, dir.path(), error));
  ui.SetText("frmSearch", "txtSearch", "second\r\n");
  ASSERT_TRUE(SaveSearchReport(Now(), ui, dir.path(), error));
  EXPECT_EQ(ReadBytes(dir.path() / "n4vex#20241231235959.txt"),
            "\x93\xFA\x8E\x9E  2024/12/31 23:59:59\r\n\r\nsecond\r\n\r\n");
  // One entry in the directory means the second save left no extra file beside the report.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SaveTest, FailureIsReturnedWithTheFileName) {
  std::string error;
  // The subdirectory does not exist, and the save is expected to fail instead of creating it.
  EXPECT_FALSE(SaveSearchReport(Now(), ui, dir.path() / "missing", error));
  // A result of 0 from rfind with start 0 means the text begins with this prefix; the size check
  // below requires a reason after it.
  EXPECT_EQ(error.rfind("n4vex#20241231235959.txt: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("n4vex#20241231235959.txt: ").size());
}

// ---- Close. ----

TEST_F(SearchTest, CloseRemovesTheWindowAndTheNextScanRebuildsItHidden) {
  AddCentre();
  AddAt("NEAR", 100, 0, 0);
  ui.ShowWindow("frmSearch");
  // Changed from the design's setting, so that the check after the rebuild can tell a fresh window
  // from a kept one.
  ui.SetChecked("frmSearch", "chkFarNeer", false);
  SearchClose(ui);
  EXPECT_FALSE(ui.WindowExists("frmSearch"));
  Scan();
  EXPECT_TRUE(ui.WindowExists("frmSearch"));
  EXPECT_FALSE(ui.IsVisible("frmSearch"));
  EXPECT_EQ(ui.IsChecked("frmSearch", "chkFarNeer"), 1);  // back to the design: perspective on
  // With perspective on, the mark radius is 2 * 150.5 * 10 / 100 = 30.1 for a satellite 100 km
  // away.
  EXPECT_EQ(Found(3, 1), 2 * kHalf * 10 / 100);
  EXPECT_NE(Report().find("探索衛星= NEAR"), std::string::npos);
}

}  // namespace
}  // namespace n4::testing_search
