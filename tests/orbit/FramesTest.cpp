// Placing an orbit in the Earth-fixed, space and view frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "orbit/NamedRows.h"
#include "orbit/Frames.h"
#include "orbit/Kepler.h"

namespace {

using n4::SkyAngles;

struct Vec {
  double x, y, z;
};

struct Placement {
  Vec view, space;
  double radius;
  double latitude = -999, longitude = -999;
};

Placement Place(const SkyAngles& sky, double e, double a, double E, double i, double node, double argp,
                std::int16_t flag = 1) {
  Placement p{};
  p.latitude = -999;
  p.longitude = -999;
  const double b = a * std::sqrt(1 - e * e);
  n4::OrbitSet(sky, flag, e, a, b, E, i, node, argp, p.view.x, p.view.y, p.view.z, p.space.x, p.space.y,
               p.space.z, p.radius, p.latitude, p.longitude);
  return p;
}

void ExpectNear(const Vec& actual, const Vec& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

constexpr double kA = 7000;  // km
// Positions to 1e-9 km (the sums carry rounding of order a * 1e-16); angles to 1e-9 deg.
constexpr double kKm = 1e-9;
constexpr double kDeg = 1e-9;

// ---------------------------------------------------------------------------------------------
// Circular orbits at known points. References: the geometry of the frames (y the north pole,
// z toward longitude 0, x toward 90 E; view tilted toward the viewer by the tilt).
struct PlacementRow {
  const char* name;
  SkyAngles sky;
  double e, E, i, node, argp;
  Vec space, view;
  double latitude, longitude;  // longitude NaN: not checked (undefined at a pole)
};

class OrbitSetTable : public testing::TestWithParam<PlacementRow> {};

TEST_P(OrbitSetTable, PlacesTheSatellite) {
  const PlacementRow& row = GetParam();
  const Placement p = Place(row.sky, row.e, kA, row.E, row.i, row.node, row.argp);
  ExpectNear(p.space, row.space, kKm);
  ExpectNear(p.view, row.view, kKm);
  EXPECT_NEAR(p.radius, std::hypot(row.space.x, row.space.y, row.space.z), kKm);
  EXPECT_NEAR(p.latitude, row.latitude, kDeg);
  if (!std::isnan(row.longitude)) {
    EXPECT_NEAR(p.longitude, row.longitude, kDeg);
  }
}

const double kHalfRoot3 = std::sqrt(3.0) / 2;
const double kUnchecked = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    CircularOrbits, OrbitSetTable,
    testing::Values(
        PlacementRow{"EquatorialAtPerigeeAllFramesAlike", {0, 0, 0}, 0, 0, 0, 0, 0, {0, 0, kA}, {0, 0, kA}, 0, 0},
        PlacementRow{"TiltThirtyPutsSubViewerPointBelowCentre",
                     {0, 0, 30}, 0, 0, 0, 0, 0, {0, 0, kA}, {0, -kA / 2, kA * kHalfRoot3}, 0, 0},
        PlacementRow{"NodeMinusSiderealGivesLongitude",
                     {40, 0, 0}, 0, 0, 0, 100, 0,
                     {kA * kHalfRoot3, 0, kA / 2}, {kA * kHalfRoot3, 0, kA / 2}, 0, 60},
        PlacementRow{"PolarOrbitOverNorthPole", {0, 0, 0}, 0, 90, 90, 0, 0, {0, kA, 0}, {0, kA, 0}, 90, kUnchecked},
        PlacementRow{"PerigeeArgumentNinetyReachesInclinationLatitude",
                     {0, 0, 0}, 0, 0, 51.6, 0, 90,
                     {kA * std::cos(51.6 / 180 * n4::kPi), kA * std::sin(51.6 / 180 * n4::kPi), 0},
                     {kA * std::cos(51.6 / 180 * n4::kPi), kA * std::sin(51.6 / 180 * n4::kPi), 0}, 51.6, 90},
        PlacementRow{"ProgradeMovesEastAfterNode", {0, 0, 0}, 0, 90, 0, 0, 0, {kA, 0, 0}, {kA, 0, 0}, 0, 90},
        PlacementRow{"EarthTurnMovesSpaceFrameNotLatitudeLongitude",
                     {0, 90, 0}, 0, 0, 0, 0, 0, {kA, 0, 0}, {kA, 0, 0}, 0, 0},
        PlacementRow{"EarthTurnThenTilt",
                     {0, 90, 30}, 0, 0, 0, 0, 0, {kA, 0, 0}, {kA, 0, 0}, 0, 0},
        PlacementRow{"RetrogradeMovesWestAfterNode", {0, 0, 0}, 0, 90, 180, 0, 0, {-kA, 0, 0}, {-kA, 0, 0}, 0, -90}),
    n4::test::RowName{});

TEST(OrbitSet, FlagZeroKeepsLatitudeAndLongitude) {
  const Placement p = Place({40, 10, 30}, 0.1, kA, 45, 51.6, 100, 20, /*flag=*/0);
  EXPECT_EQ(p.latitude, -999);
  EXPECT_EQ(p.longitude, -999);
  EXPECT_GT(p.radius, 0) << "the positions are still computed";
}

// The distance from the Earth's centre follows the ellipse, r = a (1 - e cos E), whatever the
// orientation. Reference: the focal distance of the ellipse; tolerance 1e-8 km.
TEST(OrbitSet, RadiusFollowsTheEllipse) {
  for (const double e : {0.0, 0.001, 0.1, 0.5, 0.9}) {
    for (double E = 0; E < 360; E += 15) {
      const Placement p = Place({123, 45, 30}, e, 26000, E, 63.4, 200, 270);
      ASSERT_NEAR(p.radius, 26000 * (1 - e * std::cos(E / 180 * n4::kPi)), 1e-8) << e << ' ' << E;
    }
  }
}

// EarthFixedToView is the last two turns of OrbitSet: with no Earth turn and no tilt the space
// frame is the Earth-fixed frame, and turning that vector must give OrbitSet's view exactly.
TEST(EarthFixedToView, RepeatsTheLastTurnsOfOrbitSet) {
  const SkyAngles sky{77.7, 212.3, 30};
  const SkyAngles earthFixedOnly{77.7, 0, 0};
  for (double E = 0; E < 360; E += 30) {
    const Placement full = Place(sky, 0.2, 8000, E, 98.7, 33, 144);
    const Placement fixed = Place(earthFixedOnly, 0.2, 8000, E, 98.7, 33, 144);
    Vec view{};
    n4::EarthFixedToView(sky, fixed.space.x, fixed.space.y, fixed.space.z, view.x, view.y, view.z);
    EXPECT_EQ(view.x, full.view.x);
    EXPECT_EQ(view.y, full.view.y);
    EXPECT_EQ(view.z, full.view.z);
    EXPECT_EQ(fixed.latitude, full.latitude);
    EXPECT_EQ(fixed.longitude, full.longitude);
  }
}

// Markers on the globe: the north pole with a positive tilt leans toward the viewer, and the
// Earth's turn moves longitude 0 to where 90 E pointed at the start.
TEST(EarthFixedToView, PoleLeansTowardViewerAndEarthTurnsEast) {
  Vec v{};
  n4::EarthFixedToView({0, 0, 30}, 0, 1, 0, v.x, v.y, v.z);
  ExpectNear(v, {0, kHalfRoot3, 0.5}, 1e-15);
  n4::EarthFixedToView({0, 90, 0}, 0, 0, 1, v.x, v.y, v.z);
  ExpectNear(v, {1, 0, 0}, 1e-15);
}

// ---------------------------------------------------------------------------------------------
// OrbitSetE: the Earth's orbit in the ecliptic frame (a = 1 AU).
TEST(OrbitSetE, TurnsByNodeInTheElementsFrame) {
  double x = 0, y = 0, z = 0, r = 0;
  n4::OrbitSetE(0, 1, 1, 0, 0, 0, 0, x, y, z, r);
  ExpectNear({x, y, z}, {0, 0, 1}, 1e-15);
  EXPECT_NEAR(r, 1, 1e-15);
  n4::OrbitSetE(0, 1, 1, 0, 0, 90, 0, x, y, z, r);
  ExpectNear({x, y, z}, {1, 0, 0}, 1e-15);
  const double e = 0.0167;
  n4::OrbitSetE(e, 1, std::sqrt(1 - e * e), 180, 0, 0, 102.9, x, y, z, r);
  EXPECT_NEAR(r, 1 + e, 1e-15) << "aphelion distance";
}

// With sidereal angle, Earth turn and tilt all 0, OrbitSet's space frame is the elements' frame.
TEST(OrbitSetE, EqualsOrbitSetWithoutEarthRotationOrTilt) {
  for (double E = 0; E < 360; E += 40) {
    const Placement p = Place({0, 0, 0}, 0.3, 12000, E, 28.5, 250, 60);
    double x = 0, y = 0, z = 0, r = 0;
    n4::OrbitSetE(0.3, 12000, 12000 * std::sqrt(1 - 0.09), E, 28.5, 250, 60, x, y, z, r);
    EXPECT_EQ(x, p.space.x);
    EXPECT_EQ(y, p.space.y);
    EXPECT_EQ(z, p.space.z);
    EXPECT_EQ(r, p.radius);
  }
}

}  // namespace
