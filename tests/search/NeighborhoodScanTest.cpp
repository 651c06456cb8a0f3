// The neighbourhood scan: direction of flight, range and view tests, picture, marks, sort
// and report. Geometry of the fixture in SearchFixture.h (centre at (0, 0, 7000) km flying
// toward +x). Picture expectations are worked out from the view rules: satellite style up =
// radial (+z here), right = flight x up = -y (south); observer style up = north (+y), right =
// flight x north = +z (away from the Earth). Pixel tolerance 1e-9.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "search/NeighborhoodScan.h"
#include "search/SearchFixture.h"

namespace n4::testing_search {
namespace {

constexpr double kPx = 1e-9;
const double kDeg = std::acos(-1.0) / 180;
const ui::Rgb kBlack{0, 0, 0}, kBlue{0, 0, 255}, kRed{255, 0, 0};

// ---- Direction of flight. ----

struct FlightRow {
  const char* name;
  double meanAnomalyDeg;  // of the centre at this cycle
  int intervalMs;
};

class FlightDirectionTable : public SearchTest, public ::testing::WithParamInterface<FlightRow> {};

// The chord of a circle from E0 to E1 = E0 + dM points (cos Em, 0, -sin Em) with Em the mean of
// the two, i.e. 90 + Em deg from +z toward +x, and is 2 a sin(dM / 2) long.
TEST_P(FlightDirectionTable, IsTheChordOverOneInterval) {
  const FlightRow& row = GetParam();
  const int c = AddCentre();
  KeplerOrbit orbit = Model().Orbit(c);
  orbit.meanAnomalyNow = orbit.eccAnomaly = row.meanAnomalyDeg;
  Model().SetOrbit(c, s.catalogue[c], orbit);
  SatState& centre = Sat(c);
  centre.spaceX = kCentreZ * std::sin(row.meanAnomalyDeg * kDeg);
  centre.spaceZ = kCentreZ * std::cos(row.meanAnomalyDeg * kDeg);
  const double dM = kCentreRevPerDay * row.intervalMs / 86400000.0 * 360;

  const SpaceVec f = FlightDirection(Input(row.intervalMs), c);
  EXPECT_NEAR(f.y, 0, 1e-9);
  EXPECT_NEAR(std::hypot(f.x, f.z), 2 * kCentreZ * std::sin(dM / 2 * kDeg), 1e-6);
  const double raDeg = std::atan2(f.x, f.z) / kDeg;
  EXPECT_NEAR(std::remainder(raDeg - (90 + row.meanAnomalyDeg + dM / 2), 360.0), 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, FlightDirectionTable,
                         ::testing::Values(FlightRow{"OneSecond", 0, 1000}, FlightRow{"FiveSeconds", 0, 5000},
                                           FlightRow{"TenSeconds", 0, 10000},
                                           FlightRow{"AcrossFullTurn", 359.9, 10000},
                                           FlightRow{"HalfWay", 180, 10000}),
                         RowName<FlightRow>);

// ---- The scan. ----

class ScanTest : public SearchTest {
 protected:
  ScanTest() { AddCentre(); }
  std::vector<fake::DrawOp> Circles(const char* window, const char* picture) {
    return ui.FakePic(window, picture).OpsOfKind(fake::DrawOp::Circle);
  }
  static std::string Piece(const char* label, const char* value) { return std::string(label) + value; }
  // The centre line of the fixture's centre, written out piece by piece (flight 90.3 deg).
  static std::string CentreLine(const char* raText = "  90.3度") {
    return "中心衛星= CENTRE SAT          " + Piece(", 赤緯= ", "  0.0度") + Piece(", 赤経= ", "   0.0度") +
           Piece(", 高度= ", "  622.0km") + Piece(", 速度= ", " 7.546km/s") + Piece(", 飛行方向(赤緯)= ", "  0.0度") +
           Piece(", 飛行方向(赤経)= ", raText);
  }
  std::vector<std::string> FoundNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= InView(); ++k) names.push_back(Row(k).name);
    return names;
  }
};

TEST_F(ScanTest, NothingInRangeGivesCentreLineAndZeroCounts) {
  AddAt("FAR AHEAD", 600, 0, 0);
  Scan();
  EXPECT_EQ(InView(), 0);
  EXPECT_EQ(InRange(), 0);
  EXPECT_EQ(Report(), CentreLine() + "\r\n\r\n\r\n探索衛星数(視野)= 0\r\n探索衛星数(距離)= 0\r\n");
  const auto ops = SearchPic().ops;
  ASSERT_EQ(ops.size(), 1u);  // only the red mark of the direction of flight
  EXPECT_EQ(ops[0].kind, fake::DrawOp::Circle);
  EXPECT_EQ(ops[0].x, kHalf);
  EXPECT_EQ(ops[0].y, kHalf);
  EXPECT_EQ(ops[0].r, 3);
  EXPECT_EQ(ops[0].colour, kRed);
  EXPECT_EQ(ops[0].fill, kRed);
  EXPECT_EQ(SearchPic().clears, 1);
  EXPECT_EQ(SearchPic().refreshes, 1);
}

TEST_F(ScanTest, TimerIntervalSetsTheChordOfFlight) {
  ui.SetTimerInterval("frmParameter", "tmrTrace", 1000);  // 0.06 deg of turn: 90.03 deg
  Scan();
  EXPECT_EQ(Report().substr(0, CentreLine("  90.0度").size()), CentreLine("  90.0度"));
}

TEST_F(ScanTest, SatelliteExactlyAtTheSearchDistanceIsInRange) {
  const int at = AddAt("AT 500", 500, 0, 0);
  AddAt("BEYOND", 500.001, 0, 0);
  Scan();
  EXPECT_EQ(InRange(), 1);
  ASSERT_EQ(InView(), 1);
  EXPECT_EQ(FoundIndex(1), at);
  EXPECT_EQ(Found(4, 1), 500);
}

// A target straight north of the centre is square to a flight in the equatorial plane.
TEST_F(ScanTest, NinetyDegreesFromTheFlightIsInViewOnTheCircle) {
  AddAt("NORTH", 0, 400, 0);
  Scan();
  ASSERT_EQ(InView(), 1);
  EXPECT_NEAR(Found(1, 1), 0, kPx);  // satellite style: north is on the left
  EXPECT_NEAR(Found(2, 1), kHalf, kPx);

  ui.SetChecked("frmSearch", "chkVierwStyle", false);
  Scan();
  ASSERT_EQ(InView(), 1);
  EXPECT_NEAR(Found(1, 1), kHalf, kPx);  // observer style: north is up
  EXPECT_NEAR(Found(2, 1), 0, kPx);
}

TEST_F(ScanTest, ViewStyleTurnsThePictureOnly) {
  AddAt("AHEAD UP", 300, 0, 300);   // 44.7 deg off the flight, above it
  AddAt("NORTH", 0, 450, 0);      // farther: listed second
  Scan();
  const std::string satelliteReport = Report();
  const double satelliteX = Found(1, 1), satelliteY = Found(2, 1);
  ui.SetChecked("frmSearch", "chkVierwStyle", false);
  Scan();
  EXPECT_EQ(Report(), satelliteReport);
  // Above the flight: up in the satellite style, right in the observer style (same radius).
  EXPECT_NEAR(satelliteX, kHalf, 1e-6);
  EXPECT_LT(satelliteY, kHalf);
  EXPECT_NEAR(Found(2, 1), kHalf, 1e-6);
  EXPECT_NEAR(Found(1, 1) - kHalf, kHalf - satelliteY, 1e-9);
}

TEST_F(ScanTest, CoincidentSatelliteIsDrawnOnTheRightEdgeWithTheWholeWidth) {
  const int twin = AddAt("TWIN", 0, 0, 0);
  Scan();
  ASSERT_EQ(InView(), 1);
  EXPECT_EQ(FoundIndex(1), twin);
  EXPECT_EQ(Found(1, 1), 2 * kHalf);
  EXPECT_EQ(Found(2, 1), kHalf);
  EXPECT_EQ(Found(3, 1), 2 * kHalf);
  EXPECT_EQ(Found(4, 1), 0);
  const auto circles = SearchPic().OpsOfKind(fake::DrawOp::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[1].x, 2 * kHalf);
  EXPECT_EQ(circles[1].r, 2 * kHalf);
  EXPECT_EQ(circles[1].colour, kBlue);
  EXPECT_EQ(circles[1].fill, kBlue);
}

struct PerspectiveRow {
  const char* name;
  double distanceKm;
  double radiusWithPerspective;  // 2 * 150.5 * min(1, 10 / distance)
};

class PerspectiveTable : public ScanTest, public ::testing::WithParamInterface<PerspectiveRow> {};

TEST_P(PerspectiveTable, MarkRadius) {
  s.settings.searchRadiusKm = 5000;
  AddAt("AHEAD", GetParam().distanceKm, 0, 0);
  Scan();
  ASSERT_EQ(InView(), 1);
  EXPECT_NEAR(Found(3, 1), GetParam().radiusWithPerspective, 1e-12);
  const std::string report = Report();
  ui.SetChecked("frmSearch", "chkFarNeer", false);
  Scan();
  EXPECT_EQ(Found(3, 1), 3);
  EXPECT_EQ(SearchPic().OpsOfKind(fake::DrawOp::Circle).back().r, 3);
  EXPECT_EQ(Report(), report);
}

INSTANTIATE_TEST_SUITE_P(Rows, PerspectiveTable,
                         ::testing::Values(PerspectiveRow{"Closer10", 5, 301}, PerspectiveRow{"Exactly10", 10, 301},
                                           PerspectiveRow{"At20HalfWidth", 20, 150.5},
                                           PerspectiveRow{"At1000", 1000, 3.01}),
                         RowName<PerspectiveRow>);

TEST_F(ScanTest, EqualDistancesKeepTrackingSetOrder) {
  const int a = AddAt("A NORTH", 0, 100, 0);
  const int b = AddAt("B AHEAD", 100, 0, 0);
  AddAt("BEHIND", -100, 0, 0);
  const int c = AddAt("C SOUTH", 0, -100, 0);
  const int d = AddAt("D NEAR", 50, 0, 0);
  Scan();
  EXPECT_EQ(InRange(), 5);
  ASSERT_EQ(InView(), 4);
  EXPECT_EQ(FoundNames(), (std::vector<std::string>{"D NEAR", "A NORTH", "B AHEAD", "C SOUTH"}));
  const int expected[] = {d, a, b, c};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(FoundIndex(k), expected[k - 1]);
    EXPECT_EQ(Found(5, k), 1);  // every row taken by the sort
  }
  // Columns travel with their rows: C SOUTH is on the right (satellite style, right = south).
  EXPECT_NEAR(Found(1, 4), 2 * kHalf, kPx);
  EXPECT_NEAR(Found(2, 4), kHalf, kPx);
}

// Many ties, so that a sort that is not stable would show: 60 satellites at 100 or 200 km
// (alternating), on three exact axis offsets.
TEST_F(ScanTest, ManyEqualDistancesKeepTrackingSetOrder) {
  std::vector<int> near, far;
  for (int k = 0; k < 60; ++k) {
    const double d = k % 2 == 0 ? 200 : 100;
    const int axis = k % 3;
    const int i = AddAt("SAT " + std::to_string(k), axis == 0 ? d : 0, axis == 1 ? d : axis == 2 ? -d : 0, 0);
    (d == 100 ? near : far).push_back(i);
  }
  Scan();
  ASSERT_EQ(InView(), 60);
  std::vector<int> order;
  for (int k = 1; k <= 60; ++k) order.push_back(FoundIndex(k));
  std::vector<int> expected = near;
  expected.insert(expected.end(), far.begin(), far.end());
  EXPECT_EQ(order, expected);
}

TEST_F(ScanTest, FiveHundredAndOneInViewListsFiveHundred) {
  s.settings.searchRadiusKm = 5000;
  for (int k = 1; k <= 501; ++k) AddAt("SAT " + std::to_string(502 - k), 502 - k, 0, 0);  // far to near
  Scan();
  EXPECT_EQ(InView(), 501);
  EXPECT_EQ(InRange(), 501);
  for (int k = 1; k <= 501; ++k) ASSERT_EQ(Found(4, k), k);
  EXPECT_EQ(SearchPic().OpsOfKind(fake::DrawOp::Circle).size(), 502u);  // red mark + all 501

  const std::string report = Report();
  std::size_t lines = 0;
  for (std::size_t at = report.find("探索衛星= "); at != std::string::npos; at = report.find("探索衛星= ", at + 1)) ++lines;
  EXPECT_EQ(lines, 500u);
  EXPECT_NE(report.find("探索衛星= SAT 500 "), std::string::npos);
  EXPECT_EQ(report.find("探索衛星= SAT 501 "), std::string::npos);
  const std::string tail = "  500.0km\r\n\r\n*** 探索衛星数＞500につき、以降省略 ***\r\n\r\n探索衛星数(視野)= 501\r\n"
                           "探索衛星数(距離)= 501\r\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST_F(ScanTest, PresetOnlySearchesPresetSatellitesAroundAnyCentre) {
  s.settings.presetOnly = true;  // the centre itself is not a preset satellite
  const int preset = AddAt("PRESET", 100, 0, 0, "1");
  AddAt("NOT PRESET", 50, 0, 0);
  Scan();
  EXPECT_EQ(InRange(), 1);
  ASSERT_EQ(InView(), 1);
  EXPECT_EQ(FoundIndex(1), preset);
  EXPECT_EQ(Report().substr(0, CentreLine().size()), CentreLine());
  const auto map = Circles("frmTrace", "picMap");
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[1].colour, kBlack);  // the centre, after the found satellite
}

// Marks on the map and the two 3-D views: blue for the found satellite, then black for the
// centre; radii by the option. Satellite at (100, 0, 7000) km, latitude 1, longitude 2;
// centre at (0, 0, 7000) km, latitude 0, longitude 0.
struct MarkRow {
  const char* name;
  int presetOnly;
  double foundMap, foundGlobe, foundZoom, centreMap, centreGlobe, centreZoom;
};

class MarkTable : public ScanTest, public ::testing::WithParamInterface<MarkRow> {};

TEST_P(MarkTable, MarksOnTheOrbitViews) {
  const MarkRow& row = GetParam();
  s.settings.presetOnly = row.presetOnly != 0;
  AddAt("FOUND", 100, 0, 0, "1");
  Scan();
  const auto map = Circles("frmTrace", "picMap");
  const auto globe = Circles("frmTrace", "pic3D");
  const auto zoom = Circles("frm3DZoom", "pic3DZoom");
  ASSERT_EQ(map.size(), 2u);
  ASSERT_EQ(globe.size(), 2u);
  ASSERT_EQ(zoom.size(), 2u);
  // Found satellite.
  EXPECT_NEAR(map[0].x, 302.5 + 302.5 / 180 * 2, kPx);
  EXPECT_NEAR(map[0].y, 150.5 - 150.5 / 90 * 1 - 2, kPx);
  EXPECT_NEAR(globe[0].x, 150.5 + 100 * 150.5 / 45000, kPx);
  EXPECT_NEAR(globe[0].y, 150.5, kPx);
  EXPECT_NEAR(zoom[0].x, 98.5 + 100 * 98.5 / 10000, kPx);
  EXPECT_NEAR(zoom[0].y, 98.5, kPx);
  EXPECT_EQ(map[0].r, row.foundMap);
  EXPECT_EQ(globe[0].r, row.foundGlobe);
  EXPECT_EQ(zoom[0].r, row.foundZoom);
  for (const auto* ops : {&map, &globe, &zoom}) {
    EXPECT_EQ((*ops)[0].colour, kBlue);
    EXPECT_EQ((*ops)[0].fill, kBlue);
    EXPECT_EQ((*ops)[1].colour, kBlack);
    EXPECT_EQ((*ops)[1].fill, kBlack);
  }
  // Centre.
  EXPECT_NEAR(map[1].x, 302.5, kPx);
  EXPECT_NEAR(map[1].y, 148.5, kPx);
  EXPECT_NEAR(globe[1].x, 150.5, kPx);
  EXPECT_NEAR(zoom[1].x, 98.5, kPx);
  EXPECT_EQ(map[1].r, row.centreMap);
  EXPECT_EQ(globe[1].r, row.centreGlobe);
  EXPECT_EQ(zoom[1].r, row.centreZoom);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkTable,
                         ::testing::Values(MarkRow{"Complete", 0, 1, 1, 1, 2, 1, 2},
                                           MarkRow{"Preset", 1, 3, 2, 3, 3, 2, 3}),
                         RowName<MarkRow>);

TEST_F(ScanTest, BehindTheGlobeMarkedOnTheMapOnly) {
  const int hidden = AddAt("HIDDEN", 100, 0, 0);
  Sat(hidden).viewZ = -7000;               // inside the disc, far side
  Sat(s.settings.centerIndex).viewZ = -7000;
  Scan();
  ASSERT_EQ(InView(), 1);
  EXPECT_EQ(Circles("frmTrace", "picMap").size(), 2u);
  EXPECT_TRUE(Circles("frmTrace", "pic3D").empty());
  EXPECT_TRUE(Circles("frm3DZoom", "pic3DZoom").empty());
}

TEST_F(ScanTest, BelowTheSurfaceNeverACandidateButTheCentreIsReported) {
  const int debris = AddAt("DEBRIS", 10, 0, 0);
  Sat(debris).altitude = -5;
  SatState& centre = Sat(s.settings.centerIndex);
  centre.altitude = -100;
  centre.latitude = 12.34;
  centre.longitude = 56.78;
  Scan();
  EXPECT_EQ(InRange(), 0);
  EXPECT_EQ(InView(), 0);
  const std::string expected = "中心衛星= CENTRE SAT          " + Piece(", 赤緯= ", " 12.3度") + Piece(", 赤経= ", "  56.8度") +
                               Piece(", 高度= ", " -100.0km");
  EXPECT_EQ(Report().substr(0, expected.size()), expected);
  const auto map = Circles("frmTrace", "picMap");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map[0].colour, kBlack);
  EXPECT_NEAR(map[0].x, 302.5 + 302.5 / 180 * 56.78, kPx);
  EXPECT_NEAR(map[0].y, 150.5 - 150.5 / 90 * 12.34 - 2, kPx);
}

TEST_F(ScanTest, EachScanStartsFromNothing) {
  const int near = AddAt("NEAR", 100, 0, 0);
  AddAt("OTHER", 200, 0, 0);
  Scan();
  ASSERT_EQ(InView(), 2);
  Sat(near).spaceX = 900;  // moved out of range
  Scan();
  EXPECT_EQ(InView(), 1);
  EXPECT_EQ(InRange(), 1);
  EXPECT_EQ(Row(1).name, "OTHER");
  EXPECT_EQ(SearchPic().OpsOfKind(fake::DrawOp::Circle).size(), 2u);
  EXPECT_EQ(SearchPic().clears, 2);
}

TEST_F(ScanTest, CentreIndexOutsideTheCatalogueFindsNothing) {
  AddAt("NEAR", 100, 0, 0);
  s.settings.centerIndex = 0;
  Scan();
  EXPECT_EQ(InView(), 0);
  EXPECT_EQ(InRange(), 0);
  s.settings.centerIndex = s.catalogue.count + 1;
  Scan();
  EXPECT_EQ(InView(), 0);
}

}  // namespace
}  // namespace n4::testing_search
