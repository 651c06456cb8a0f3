// The sky plot: where a direction of the sky lands on the picture, the look of a space-frame
// position from the landmark's horizon axes turned with the Earth, the choice of satellites
// above the minimum elevation, and the readout under the pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/Frames.h"
#include "orbit/NamedRows.h"
#include "skyview/SkyPlot.h"
#include "support/FakeToolkit.h"

namespace n4::skyview {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Expected points worked out by hand for a plot centred at (150, 150) with a horizon of 134 px:
// r = 134 (90 - el) / 90, x = 150 + r sin(az), y = 150 - r cos(az).
struct PlacementRow {
  const char* name;
  double az, el, x, y;
};

class Placement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(Placement, ZenithAtTheCentreHorizonOnTheRimNorthUpEastRight) {
  const PlacementRow& row = GetParam();
  const PlotFrame frame = PlotFrameFor(301, 301);
  ASSERT_DOUBLE_EQ(frame.cx, 150);
  ASSERT_DOUBLE_EQ(frame.cy, 150);
  ASSERT_DOUBLE_EQ(frame.radius, 134);
  const display::PixelPoint p = frame.At(row.az, row.el);
  EXPECT_NEAR(p.x, row.x, 1e-9);
  EXPECT_NEAR(p.y, row.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Placement,
    ::testing::Values(PlacementRow{"zenith", 123, 90, 150, 150}, PlacementRow{"north_horizon", 0, 0, 150, 16},
                      PlacementRow{"east_horizon", 90, 0, 284, 150}, PlacementRow{"south_horizon", 180, 0, 150, 284},
                      PlacementRow{"west_horizon", 270, 0, 16, 150},
                      PlacementRow{"east_at_45", 90, 45, 217, 150},
                      // r = 134 * 2/3 = 89.333..., at 45 deg: 63.168...
                      PlacementRow{"north_east_at_30", 45, 30, 150 + 89.333333333333333 * 0.70710678118654752,
                                   150 - 89.333333333333333 * 0.70710678118654752},
                      PlacementRow{"south_west_at_60", 225, 60, 150 - 44.666666666666667 * 0.70710678118654752,
                                   150 + 44.666666666666667 * 0.70710678118654752}),
    test::RowName{});

TEST(PlotFrameFor, KeepsRoomForTheLabelsOnTheShorterSide) {
  const PlotFrame wide = PlotFrameFor(401, 201);
  EXPECT_DOUBLE_EQ(wide.cx, 200);
  EXPECT_DOUBLE_EQ(wide.cy, 100);
  EXPECT_DOUBLE_EQ(wide.radius, 84);
}

// The landmark on the equator at the prime meridian, 0 m: WGS-84 puts it 6378.137 km from the
// centre on the z axis; east is +x, north +y. The looks of points 1000 km away follow by hand.
struct LookRow {
  const char* name;
  double x, y, z;  // Earth-fixed, km
  double az, el, range;
};

class Looks : public ::testing::TestWithParam<LookRow> {};

TEST_P(Looks, FromTheHorizonAxesTurnedWithTheEarth) {
  const LookRow& row = GetParam();
  for (double turnDeg : {0.0, 37.5, 250.0}) {
    const PreparedSky sky = Prepare({0, turnDeg, 30});
    const LocalFrame local = LocalFrameAt({0, 0, 0}, sky);
    const sky::Look look = LookFromSpace(local, ToSpace({row.x, row.y, row.z}, sky));
    if (row.el < 90) {  // no azimuth at the zenith
      EXPECT_NEAR(look.azimuthDeg, row.az, 1e-9) << turnDeg;
    }
    EXPECT_NEAR(look.elevationDeg, row.el, 1e-9) << turnDeg;
    EXPECT_NEAR(look.rangeKm, row.range, 1e-9) << turnDeg;
  }
}

const double kRe = 6378.137;
INSTANTIATE_TEST_SUITE_P(
    Points, Looks,
    ::testing::Values(LookRow{"overhead", 0, 0, kRe + 1000, 0, 90, 1000}, LookRow{"east_on_horizon", 1000, 0, kRe, 90, 0, 1000},
                      LookRow{"north_on_horizon", 0, 1000, kRe, 0, 0, 1000},
                      LookRow{"west_at_45", -1000, 0, kRe + 1000, 270, 45, 1000 * std::sqrt(2.0)},
                      LookRow{"south_below", 0, -1000, kRe - 1000, 180, -45, 1000 * std::sqrt(2.0)}),
    test::RowName{});

TEST(LocalFrame, AgreesWithTheLookOfTheObserverGeometryAnywhere) {
  // Away from the simple axes: the horizon axes of the plot against the library's own look
  // for landmarks of every kind (mid-latitude, southern, near a pole, with height).
  const sky::Observer observers[] = {{35, 137, 0}, {-33.9, 18.4, 1200}, {89.5, -60, 0}, {0, 180, 0}};
  const sky::EarthFixed targets[] = {{7000, 1000, -200}, {-3000, 5000, 4000}, {100, 7100, 50}, {-26000, 30000, -20000}};
  const PreparedSky sky = Prepare({0, 123.4, -20});
  for (const sky::Observer& o : observers) {
    const LocalFrame local = LocalFrameAt(o, sky);
    for (const sky::EarthFixed& t : targets) {
      const sky::Look expected = sky::LookAt(o, t);
      const sky::Look look = LookFromSpace(local, ToSpace(t, sky));
      EXPECT_NEAR(look.elevationDeg, expected.elevationDeg, 1e-9);
      EXPECT_NEAR(look.rangeKm, expected.rangeKm, 1e-9);
      if (std::fabs(o.latitudeDeg) < 89) {
        EXPECT_NEAR(look.azimuthDeg, expected.azimuthDeg, 1e-9);
      }
    }
  }
}

// A catalogue of four satellites and their states in the space frame of an Earth not turned:
// 1 overhead (preset), 2 low in the east at 10 deg 8000 km away, 3 below the horizon, 4 below
// the surface.
struct SmallSky : ::testing::Test {
  SmallSky() {
    catalogue.entries.resize(5);
    catalogue.count = 4;
    catalogue.entries[1].name = "OVERHEAD";
    catalogue.entries[1].preset = true;
    catalogue.entries[2].name = "EAST LOW";
    catalogue.entries[3].name = "BELOW";
    catalogue.entries[4].name = "DECAYED";
    states.resize(5);
    Place(1, 0, 0, kRe + 500);
    const double el = 10 * kPi / 180;
    Place(2, 8000 * std::cos(el), 0, kRe + 8000 * std::sin(el));
    Place(3, 0, 0, -(kRe + 500));
    Place(4, 0, 0, kRe + 500);
    states[4].altitude = -1;
  }
  void Place(int i, double x, double y, double z) {
    states[static_cast<size_t>(i)].spaceX = x, states[static_cast<size_t>(i)].spaceY = y;
    states[static_cast<size_t>(i)].spaceZ = z, states[static_cast<size_t>(i)].altitude = 500;
  }
  std::vector<int> Indices(const SkyScene& scene) {
    std::vector<int> out;
    for (const SkyDot& d : scene.dots) out.push_back(d.index);
    return out;
  }
  Catalogue catalogue;
  std::vector<SatState> states;
  LocalFrame local = LocalFrameAt({0, 0, 0}, Prepare({0, 0, 0}));
  display::Vec3 sunNoon{0, 0, 1}, sunMidnight{0, 0, -1};
};

TEST_F(SmallSky, SatellitesAboveTheMinimumElevationOnly) {
  SkyScene scene;
  UpdateSkyDots(scene, catalogue, states, false, local, 0, sunNoon);
  EXPECT_EQ(Indices(scene), (std::vector<int>{1, 2}));
  EXPECT_FALSE(scene.dark);
  UpdateSkyDots(scene, catalogue, states, false, local, 15, sunNoon);
  EXPECT_EQ(Indices(scene), (std::vector<int>{1}));
  UpdateSkyDots(scene, catalogue, states, false, local, 9.9, sunNoon);
  EXPECT_EQ(Indices(scene), (std::vector<int>{1, 2}));
  UpdateSkyDots(scene, catalogue, states, false, local, -90, sunNoon);  // the whole sky, still not the decayed one
  EXPECT_EQ(Indices(scene), (std::vector<int>{1, 2, 3}));
  UpdateSkyDots(scene, catalogue, states, true, local, 0, sunNoon);
  EXPECT_EQ(Indices(scene), (std::vector<int>{1}));
}

TEST_F(SmallSky, AtNightTheSunlitAreYellowAndTheShadowedRed) {
  // The sun behind the Earth: the satellite overhead (500 km) is in the shadow's cylinder,
  // the low one, 7878 km from its axis, outside it.
  SkyScene scene;
  UpdateSkyDots(scene, catalogue, states, false, local, 0, sunMidnight);
  ASSERT_TRUE(scene.dark);
  ASSERT_EQ(scene.dots.size(), 2u);
  EXPECT_FALSE(scene.dots[0].sunlit);
  EXPECT_TRUE(scene.dots[1].sunlit);

  fake::FakePicture picture(301, 301);
  const PlotFrame frame = PlotFrameFor(301, 301);
  DrawSkyScene(scene, frame, 3, picture);
  const auto dots = picture.OpsOfKind(fake::DrawOp::Dot);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0].colour, ui::Palette16(12));
  EXPECT_EQ(dots[1].colour, ui::Palette16(14));
  const display::PixelPoint east = frame.At(90, 10);
  EXPECT_NEAR(dots[1].x, east.x, 1e-9);
  EXPECT_NEAR(dots[1].y, east.y, 1e-9);
  // The night sky's disc first, under everything.
  ASSERT_FALSE(picture.ops.empty());
  EXPECT_EQ(picture.ops[0].kind, fake::DrawOp::Circle);
  EXPECT_EQ(picture.ops[0].fill, ui::Palette16(4));
}

TEST_F(SmallSky, ThePointerNamesTheNearestSatelliteWithItsLook) {
  SkyScene scene;
  UpdateSkyDots(scene, catalogue, states, false, local, 0, sunNoon);
  const PlotFrame frame = PlotFrameFor(301, 301);
  const display::PixelPoint east = frame.At(90, 10);
  EXPECT_EQ(SkyReadout(scene, catalogue, frame, east.x + 2, east.y - 2, 4),
            "EAST LOW (方位: 90.0 仰角: 10.0 距離: 8000.0km)");
  EXPECT_EQ(SkyReadout(scene, catalogue, frame, 150, 150, 4), "OVERHEAD (方位: 0.0 仰角: 90.0 距離: 500.0km)");
  EXPECT_EQ(SkyReadout(scene, catalogue, frame, 150, 100, 4), "");
}

}  // namespace
}  // namespace n4::skyview
