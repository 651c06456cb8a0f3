// The scan's report text: its pieces and, for a small fixture, the whole text byte for byte.
// Expected texts are written out by hand from the layout (name 20 characters, numbers
// right-aligned in 6, 7, 9, 10 and 8 characters counting "度" as one, CR LF line ends).

#include <gtest/gtest.h>

#include <string>

#include "search/NeighborhoodScan.h"
#include "search/SearchFixture.h"
#include "search/SearchReport.h"

namespace n4::testing_search {
namespace {

// Checks the search report from its smallest pieces up to the finished text. Two tables feed names
// and numbers straight to the formatting functions, covering padding, cutting and rounding. The
// scene test then places satellites round the centre, overwrites the values that get printed, runs
// one scan and compares the report box with a literal. Satellites must be added before the scan,
// since the scan fills the box.
struct NameRow {
  const char* name;
  std::string in;
  std::string out;
};

// The width counts characters, not UTF-8 bytes: ひまわり8号 is 6 characters and gets 14 spaces, and a
// 22-character name is cut after its 20th.
class NamePieceTable : public ::testing::TestWithParam<NameRow> {};
TEST_P(NamePieceTable, TwentyCharacters) { EXPECT_EQ(ReportNamePiece(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(
    Rows, NamePieceTable,
    ::testing::Values(NameRow{"Short", "NEAR-1", "NEAR-1              "},
                      NameRow{"Empty", "", "                    "},
                      NameRow{"Exactly20", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
                      NameRow{"LongerCut", "ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRST"},
                      NameRow{"JapanesePaddedByCharacters", "ひまわり8号", "ひまわり8号              "},
                      NameRow{"JapaneseCutAtCharacter", "みちびきみちびきみちびきみちびきみちびきみち",
                              "みちびきみちびきみちびきみちびきみちびき"}),
    RowName<NameRow>);

struct NumberRow {
  const char* name;
  double value;
  const char* pattern;
  // A minimum, not a limit: 99999.95 comes out as 100000.0km, 10 characters in a field of 9.
  std::size_t width;
  std::string out;
};

class NumberPieceTable : public ::testing::TestWithParam<NumberRow> {};
TEST_P(NumberPieceTable, RightAligned) {
  const NumberRow& row = GetParam();
  EXPECT_EQ(ReportNumberPiece(row.value, row.pattern, row.width), row.out);
}
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberPieceTable,
    ::testing::Values(NumberRow{"LatitudeOneDigit", 5.24, "#0.0度", 6, "  5.2度"},
                      NumberRow{"LatitudeSouthFull", -45.66, "#0.0度", 6, "-45.7度"},
                      NumberRow{"LongitudeRoundsTo180", 179.96, "##0.0度", 7, " 180.0度"},
                      NumberRow{"LongitudeWestFull", -179.96, "##0.0度", 7, "-180.0度"},
                      NumberRow{"NegativeRoundingToZero", -0.04, "##0.0度", 7, "   0.0度"},
                      NumberRow{"AltitudeGeostationary", 35786.04, "####0.0km", 9, "35786.0km"},
                      NumberRow{"AltitudeWiderThanFieldKeptWhole", 99999.95, "####0.0km", 9, "100000.0km"},
                      NumberRow{"Speed", 7.546, "#0.000km/s", 10, " 7.546km/s"},
                      NumberRow{"DistanceTwoDigits", 12.04, "###0.0km", 8, "  12.0km"},
                      NumberRow{"DistanceZero", 0, "###0.0km", 8, "   0.0km"}),
    RowName<NumberRow>);

// Centre at (0, 0, 7000) km flying toward +x (flight direction 0.0 / 90.3 deg); three
// satellites ahead, one behind (in range only), one out of range.
TEST_F(SearchTest, ReportOfASmallSceneByteForByte) {
  AddCentre();
  // Changes printed values only; the distance still comes from the AddAt offset, so a satellite 0
  // km away can report an altitude of 35786 km.
  auto set = [&](int i, double lat, double lon, double alt, double speed) {
    // Taken after AddAt has returned, because its push_back can move the states and leave an older
    // reference dangling.
    SatState& t = Sat(i);
    t.latitude = lat, t.longitude = lon, t.altitude = alt, t.speed = speed;
  };
  set(AddAt("NEAR-1", 100, 0, 0), 5.24, -139.71, 622.04, 7.5);
  set(AddAt("ABCDEFGHIJKLMNOPQRSTUVW", 12.04, 0, 0), -45.66, 179.96, 35786.04, 3.0747);
  // 100 km is inside the 500 km radius but against the flight, so it raises the range count to 4
  // and gets no row.
  AddAt("BEHIND", -100, 0, 0);
  set(AddAt("ひまわり8号", 0, 0, 0), 0.04, -0.04, 35786, 3.0747);
  AddAt("FAR", 600, 0, 0);
  Scan();

  // Rows go by distance, 0, 12.04 and 100 km, the reverse of the order in which they were added.
  const std::string expected =
      "中心衛星= CENTRE SAT          , 赤緯=   0.0度, 赤経=    0.0度, 高度=   622.0km, 速度=  7.546km/s, "
      "飛行方向(赤緯)=   0.0度, 飛行方向(赤経)=   90.3度\r\n"
      "\r\n"
      "探索衛星= ひまわり8号              , 赤緯=   0.0度, 赤経=    0.0度, 高度= 35786.0km, 速度=  3.075km/s, "
      "距離=    0.0km\r\n"
      "探索衛星= ABCDEFGHIJKLMNOPQRST, 赤緯= -45.7度, 赤経=  180.0度, 高度= 35786.0km, 速度=  3.075km/s, "
      "距離=   12.0km\r\n"
      "探索衛星= NEAR-1              , 赤緯=   5.2度, 赤経= -139.7度, 高度=   622.0km, 速度=  7.500km/s, "
      "距離=  100.0km\r\n"
      "\r\n"
      "探索衛星数(視野)= 3\r\n"
      "探索衛星数(距離)= 4\r\n";
  EXPECT_EQ(Report(), expected);
}

}  // namespace
}  // namespace n4::testing_search
