// The sun steps of the cycle: vernal-equinox longitude, sub-solar point, information labels,
// daylight at the landmark with the sunrise/sunset labels, and the day/night boundary.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/DisplayFixture.h"
#include "display/OrbitDraw.h"
#include "display/Sun.h"
#include "orbit/Kepler.h"

namespace n4::testing_display {
namespace {

using display::Vec3;
using fake::DrawOp;

// ---- Vernal-equinox longitude ----

struct EquinoxCase {
  const char* name;
  double siderealDeg, equinoxLon;
};

class EquinoxLongitudeTable : public ::testing::TestWithParam<EquinoxCase> {};

TEST_P(EquinoxLongitudeTable, ReducesAndNegates) {
  EXPECT_EQ(display::EquinoxLongitude(GetParam().siderealDeg), GetParam().equinoxLon);
}

INSTANTIATE_TEST_SUITE_P(
    Reduction, EquinoxLongitudeTable,
    ::testing::Values(EquinoxCase{"Plus200", 200, 160}, EquinoxCase{"Minus200", -200, -160},
                      EquinoxCase{"Plus180StaysAsIs", 180, -180}, EquinoxCase{"Minus180StaysAsIs", -180, 180},
                      EquinoxCase{"Plus90", 90, -90}, EquinoxCase{"Plus359", 359, 1},
                      EquinoxCase{"Minus359", -359, -1}, EquinoxCase{"JustAbove180", 180.5, 179.5}),
    RowName<EquinoxCase>);

TEST_F(DisplayTest, SiderealAngleAtTheReferenceEquinox) {
  const display::SunState sun = display::PlaceSun(kRefEquinoxJD, n4::EarthRotation::Model);
  EXPECT_DOUBLE_EQ(sun.siderealDeg, -285.75);  // -0.79375 revolution
  EXPECT_DOUBLE_EQ(sun.equinoxLon, -74.25);
}

// At the March equinox the sun stands over the equator in the vernal-equinox direction (the
// model's own equinox of 2014-03-20 16:57 UT). The fixed Keplerian orbit of the Earth puts the
// sun 0.14 deg of ecliptic longitude short of it then (0.06 deg south, 0.13 deg west): the
// tolerance of 0.2 deg allows for that and still catches a turn in the wrong sense.
TEST_F(DisplayTest, SubSolarPointAtTheReferenceEquinox) {
  const display::SunState sun = display::PlaceSun(kRefEquinoxJD, n4::EarthRotation::Model);
  EXPECT_NEAR(sun.subsolarLat, 0, 0.2);
  EXPECT_NEAR(sun.subsolarLon, sun.equinoxLon, 0.2);
}

// At the June solstice of 2014 (2014-06-21 10:51 UT, 92.745 days after the March equinox, as
// the almanacs give it) the sub-solar latitude is the obliquity; tolerance 0.05 deg.
TEST_F(DisplayTest, SubSolarLatitudeAtTheJuneSolstice) {
  const display::SunState sun = display::PlaceSun(kRefEquinoxJD + 92.745, n4::EarthRotation::Model);
  EXPECT_NEAR(sun.subsolarLat, 23.45, 0.05);
}

// ---- Information labels ----

TEST_F(DisplayTest, InformationLabelsShowFourDecimalsAndTheDegreeSign) {
  Cycle().sun.equinoxLon = -74.25;
  Cycle().sun.subsolarLon = -0.00004;  // rounds to zero: no minus sign
  Cycle().sun.subsolarLat = 23.456789;
  display::ShowSunInformation(Cycle().sun, ui);
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(0)"), "春分点経度 ： -74.2500 °");
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(1)"), "南(北)中点経度 ： 0.0000 °");
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(2)"), "南(北)中点緯度 ： 23.4568 °");
}

TEST_F(DisplayTest, CycleFillsTheInformationLabels) {
  OrbitDraw();
  const std::string prefix = "春分点経度 ： ";
  const std::string label = ui.Caption("frmTrace", "lblInformation(0)");
  ASSERT_EQ(label.rfind(prefix, 0), 0u);
  EXPECT_NEAR(std::stod(label.substr(prefix.size())), Cycle().sun.equinoxLon, 0.00005);
  const double sidereal = ExpectedSiderealDeg(kReadingJD);
  const double g = sidereal > 180 ? sidereal - 360 : sidereal < -180 ? sidereal + 360 : sidereal;
  EXPECT_NEAR(Cycle().sun.equinoxLon, -g, 1e-9);
}

// ---- Daylight at the landmark ----

struct DaylightCase {
  const char* name;
  Vec3 landmark, sun;
  int expected;
};

class LandmarkDaylightTable : public ::testing::TestWithParam<DaylightCase> {};

TEST_P(LandmarkDaylightTable, SunlitCap) {
  const DaylightCase& c = GetParam();
  EXPECT_EQ(display::LandmarkDaylight(c.landmark, c.sun, 6378), c.expected);
}

// A sun direction (x, 1, 0) whose angle from (1, 0, 0) is the cap radius for R = 6378 km and
// the sun at 150000000 km: cos = R / 150000000.
double SunXOnTheLimit() {
  const double c = 6378 / 150000000.0;
  return c / std::sqrt(1 - c * c);
}

INSTANTIATE_TEST_SUITE_P(
    Cap, LandmarkDaylightTable,
    ::testing::Values(DaylightCase{"Noon", {0, 0, 6378}, {0, 0, 6378}, 1},
                      DaylightCase{"Midnight", {0, 0, -6378}, {0, 0, 6378}, 0},
                      // Exactly on the limit: the landmark is in daylight.
                      DaylightCase{"ExactlyOnTheLimit", {1, 0, 0}, {SunXOnTheLimit(), 1, 0}, 1},
                      DaylightCase{"JustInsideTheLimit", {1, 0, 0}, {SunXOnTheLimit() * (1 + 1e-9), 1, 0}, 1},
                      DaylightCase{"JustBeyondTheLimit", {1, 0, 0}, {SunXOnTheLimit() * (1 - 1e-9), 1, 0}, 0},
                      // 90 degrees is beyond the 89.99756 degree cap.
                      DaylightCase{"RightAngle", {1, 0, 0}, {0, 1, 0}, 0},
                      DaylightCase{"ZeroSunVector", {1, 0, 0}, {0, 0, 0}, 0},
                      DaylightCase{"ZeroLandmarkVector", {0, 0, 0}, {1, 0, 0}, 0}),
    RowName<DaylightCase>);

TEST(LandmarkDaylightLimit, TheLimitRowReallyIsOnTheLimit) {
  // Guards the table row above: the angle between the two directions, worked out as the
  // daylight test does, is the cap radius to the last bit.
  const double pi = 4 * std::atan(1.0);
  const double x = SunXOnTheLimit();
  const double angle = Acos(x / std::sqrt(x * x + 1)) * 180 / pi;
  ASSERT_EQ(angle, display::DayLimitDeg(6378));
  EXPECT_NEAR(angle, 89.99756, 0.000005);
}

// ---- Sunrise and sunset labels ----

class DaylightLabels : public DisplayTest {
 protected:
  // The landmark on the equator under the sun at 2022-07-20 00:05:07 UT (its longitude
  // measured from a first cycle): day at that reading, night twelve hours later.
  void PutLandmarkUnderTheSun() {
    OrbitDraw();
    s.settings.landmarkLatDeg = Cycle().sun.subsolarLat;
    s.settings.landmarkLonDeg = Cycle().sun.subsolarLon;
    StartTracking(kReadingJD);
  }
};

TEST_F(DaylightLabels, FirstCycleEmptiesBothLabelsEvenInDaylight) {
  PutLandmarkUnderTheSun();
  ui.SetCaption("frmTrace", "lblInformation(3)", "old");
  ui.SetCaption("frmTrace", "lblInformation(4)", "old");
  OrbitDraw();
  EXPECT_EQ(Cycle().daylight.day, 1);
  EXPECT_EQ(Cycle().daylight.previous, 1);
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(3)"), "");
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(4)"), "");
}

TEST_F(DaylightLabels, NightToDayFillsOnlyTheSunriseLabelWithTheLaterClock) {
  PutLandmarkUnderTheSun();
  clock.Set({"2022/07/19", "21:05:07", 9 * 3600});  // twelve hours earlier: night
  OrbitDraw();
  ASSERT_EQ(Cycle().daylight.day, 0);
  clock.Set({"2022/07/20", "9:05:07", 9 * 3600});  // day
  OrbitDraw();
  EXPECT_EQ(Cycle().daylight.day, 1);
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(3)"), "日の出時刻 ： 9 時 5 分");
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(4)"), "");
  // Day again: nothing changes.
  clock.Set({"2022/07/20", "9:15:00", 9 * 3600});
  OrbitDraw();
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(3)"), "日の出時刻 ： 9 時 5 分");
  // Day to night: only the sunset label.
  clock.Set({"2022/07/20", "21:00:00", 9 * 3600});
  OrbitDraw();
  EXPECT_EQ(Cycle().daylight.day, 0);
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(3)"), "日の出時刻 ： 9 時 5 分");
  EXPECT_EQ(ui.Caption("frmTrace", "lblInformation(4)"), "日の入時刻 ： 21 時 0 分");
}

// ---- Day/night boundary ----

double AngleBetweenDeg(double lat1, double lon1, double lat2, double lon2) {
  const double d = 3.14159265358979323846 / 180;
  const double c = std::sin(lat1 * d) * std::sin(lat2 * d) + std::cos(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d);
  return std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / d;
}

TEST_F(DisplayTest, BoundaryIs121DotsInTheLandmarksColourWithTheFillUntouched) {
  const ui::Rgb untouched{1, 2, 3};
  for (int daylight : {1, 0}) {
    SCOPED_TRACE(daylight);
    StartTracking(kReadingJD);
    OrbitDraw();  // find the sub-solar point
    // Landmark under the sun, or at its antipode.
    s.settings.landmarkLatDeg = daylight ? Cycle().sun.subsolarLat : -Cycle().sun.subsolarLat;
    s.settings.landmarkLonDeg = daylight ? Cycle().sun.subsolarLon : Cycle().sun.subsolarLon - 180;
    Map().ClearPicture();
    Map().SetFillColour(untouched);
    OrbitDraw();
    ASSERT_EQ(Cycle().daylight.day, daylight);
    const auto circles = Map().OpsOfKind(DrawOp::Circle);
    ASSERT_EQ(circles.size(), 121u);
    for (const DrawOp& op : circles) {
      EXPECT_EQ(op.r, 1);
      EXPECT_EQ(op.colour, daylight ? ui::Palette16(12) : ui::Palette16(9));
      EXPECT_EQ(op.fill, untouched);
      // Back from the map to the ground: every dot is the cap radius from the sub-solar point.
      const double lon = (op.x - 302.5) * 180 / 302.5;
      const double lat = (150.5 - 2 - op.y) * 90 / 150.5;
      EXPECT_NEAR(AngleBetweenDeg(lat, lon, Cycle().sun.subsolarLat, Cycle().sun.subsolarLon), 89.99756, 1e-5);
    }
    EXPECT_NEAR(circles.front().x, circles.back().x, 1e-9);
    EXPECT_NEAR(circles.front().y, circles.back().y, 1e-9);
  }
}

struct RingCase {
  const char* name;
  int index;  // direction 3·index deg from the sub-solar point at (0, 0)
  double lat, lon;
};

class TerminatorDirections : public ::testing::TestWithParam<RingCase> {};

TEST_P(TerminatorDirections, EastIsZeroNorthIsNinety) {
  const auto ring = display::TerminatorRing(0, 0, 6378);
  EXPECT_NEAR(ring[GetParam().index].latitude, GetParam().lat, 1e-5);
  EXPECT_NEAR(ring[GetParam().index].longitude, GetParam().lon, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    SunOverZeroZero, TerminatorDirections,
    ::testing::Values(RingCase{"East", 0, 0, 89.99756}, RingCase{"North", 30, 89.99756, 0},
                      RingCase{"West", 60, 0, -89.99756}, RingCase{"South", 90, -89.99756, 0},
                      RingCase{"EastAgain", 120, 0, 89.99756}),
    RowName<RingCase>);

}  // namespace
}  // namespace n4::testing_display
