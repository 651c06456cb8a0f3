// The observer's geometry against values from the definitions: the WGS-84 ellipsoid's radii,
// points placed along the local east, north and up axes, a pole's azimuths, the shadow
// cylinder, the footprint's radius from the spherical-Earth formula.
#include <gtest/gtest.h>

#include <cmath>

#include "sky/Sky.h"

namespace {

using namespace n4::sky;

constexpr double kDeg = 3.14159265358979323846 / 180;

// The program's axes from the usual Earth-fixed ones (X to longitude 0, Y to 90 E, Z north).
EarthFixed Xyz(double X, double Y, double Z) { return {Y, Z, X}; }

TEST(ObserverPosition, LiesOnTheWgs84Ellipsoid) {
  const EarthFixed equator = ObserverPosition({0, 0, 0});
  EXPECT_NEAR(equator.z, 6378.137, 1e-9);
  EXPECT_NEAR(equator.x, 0, 1e-9);
  const EarthFixed pole = ObserverPosition({90, 0, 0});
  EXPECT_NEAR(pole.y, 6356.752314245, 1e-6);  // the polar semi-axis b = a (1 - f)
  const EarthFixed high = ObserverPosition({0, 90, 1000});
  EXPECT_NEAR(high.x, 6379.137, 1e-9);  // 90 E on the equator, 1 km up
  // 45 deg north: the normal meets the axis below the centre, N = a / sqrt(1 - e^2 / 2).
  const double e2 = kWgs84Flattening * (2 - kWgs84Flattening);
  const double N = 6378.137 / std::sqrt(1 - e2 / 2);
  const EarthFixed mid = ObserverPosition({45, 0, 0});
  EXPECT_NEAR(mid.z, N * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(mid.y, N * (1 - e2) * std::sqrt(0.5), 1e-9);
}

struct LookCase {
  const char* name;
  Observer observer;
  EarthFixed offset;  // from the observer, usual axes
  double azimuth, elevation, range;
};

class LookTable : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookTable, AzimuthElevationAndRange) {
  const LookCase& c = GetParam();
  const EarthFixed o = ObserverPosition(c.observer);
  const EarthFixed d = Xyz(c.offset.x, c.offset.y, c.offset.z);
  const Look look = LookAt(c.observer, {o.x + d.x, o.y + d.y, o.z + d.z});
  EXPECT_NEAR(look.azimuthDeg, c.azimuth, 1e-9);
  EXPECT_NEAR(look.elevationDeg, c.elevation, 1e-9);
  EXPECT_NEAR(look.rangeKm, c.range, 1e-9);
}

const double s = std::sqrt(0.5);
INSTANTIATE_TEST_SUITE_P(
    Sky, LookTable,
    ::testing::Values(
        // On the equator at 0 E: east is +Y, north +Z, up +X.
        LookCase{"EquatorUp", {0, 0, 0}, {500, 0, 0}, 0, 90, 500},
        LookCase{"EquatorEastHorizon", {0, 0, 0}, {0, 100, 0}, 90, 0, 100},
        LookCase{"EquatorNorth30", {0, 0, 0}, {50, 0, 100 * std::sqrt(0.75)}, 0, 30, 100},
        LookCase{"EquatorSouthWestBelow", {0, 0, 0}, {-10 * s, -10 * 0.5, -10 * 0.5}, 225, -45, 10},
        // At 90 E on the equator: east is -X, north +Z, up +Y.
        LookCase{"NinetyEastWest", {0, 90, 0}, {200, 0, 0}, 270, 0, 200},
        // At the north pole with longitude 0: up is +Z, north points away from longitude 0
        // (toward 180), east toward 90 E.
        LookCase{"NorthPoleNorth", {90, 0, 0}, {-100, 0, 0}, 0, 0, 100},
        LookCase{"NorthPoleEast", {90, 0, 0}, {0, 100, 100}, 90, 45, 100 * std::sqrt(2.0)},
        // At the south pole with longitude 0: north points toward longitude 0.
        LookCase{"SouthPoleNorth", {-90, 0, 0}, {100, 0, 0}, 0, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sunlit, OutsideTheCylinderOfTheEquatorialRadius) {
  const EarthFixed sun{0, 0, 1};
  EXPECT_TRUE(Sunlit({0, 0, 7000}, sun));    // day side
  EXPECT_FALSE(Sunlit({0, 0, -7000}, sun));  // straight behind the Earth
  EXPECT_FALSE(Sunlit({6378, 0, -50000}, sun));
  EXPECT_TRUE(Sunlit({6379, 0, -50000}, sun));
  EXPECT_TRUE(Sunlit({0, 6378.2, -7000}, sun));
}

TEST(Footprint, RadiusFromTheElevationFormula) {
  // 1000 km above 10 N 20 E; from the edge at 10 deg it stands 10 deg high:
  // lambda = acos(R cos(E) / r) - E.
  const double R = 6378, r = 7378, E = 10 * kDeg;
  const double lambda = std::acos(R * std::cos(E) / r) - E;
  const EarthFixed c{r * std::cos(10 * kDeg) * std::sin(20 * kDeg), r * std::sin(10 * kDeg),
                     r * std::cos(10 * kDeg) * std::cos(20 * kDeg)};
  const std::vector<GroundPoint> ring = Footprint(c, 10, 60);
  ASSERT_EQ(ring.size(), 61u);
  for (const GroundPoint& p : ring) {
    const double la = p.latitudeDeg * kDeg, lo = p.longitudeDeg * kDeg;
    const double cosAngle = std::sin(la) * std::sin(10 * kDeg) +
                            std::cos(la) * std::cos(10 * kDeg) * std::cos(lo - 20 * kDeg);
    EXPECT_NEAR(std::acos(cosAngle), lambda, 1e-9);
  }
  EXPECT_TRUE(Footprint({0, 0, 6000}, 0).empty());  // under the surface
}

TEST(EarthFixedOf, UndoesTheDrawingsTurn) {
  n4::SatState s;
  const n4::PreparedSky sky = n4::Prepare(n4::SkyAngles{12, 33, 30});
  n4::EarthFixedToSpaceAndView(sky, 1000, 2000, 7000, s.spaceX, s.spaceY, s.spaceZ, s.viewX, s.viewY, s.viewZ);
  const EarthFixed back = EarthFixedOf(s, sky);
  EXPECT_NEAR(back.x, 1000, 1e-9);
  EXPECT_NEAR(back.y, 2000, 1e-9);
  EXPECT_NEAR(back.z, 7000, 1e-9);
}

}  // namespace
