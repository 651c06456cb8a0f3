// Direction of a target in the view from the centre satellite, in both view styles.
// Expected values: hand-derived for simple geometries (the onlooker faces along the flight;
// satellite style: up = away from the Earth; observer style: up = north; right = flight x up),
// and for general geometries the closed form p_x = d.r, p_y = d.u computed here with plain
// vector algebra. Tolerance 1e-9 deg; azimuths compared round the circle.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "search/SearchFixture.h"
#include "search/ViewAzimuth.h"

namespace n4::testing_search {
namespace {

constexpr double kTol = 1e-9;
constexpr double kNotWritten = -12345;
const double kRadToDeg = 180 / std::acos(-1.0);

// a - b reduced to (-180, 180].
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

struct Result {
  double incl = 0, offAxis = 0, azimuth = kNotWritten;
};

Result Place(int style, SpaceVec centre, SpaceVec target, SpaceVec flight) {
  Result r;
  viewazimuthset(static_cast<std::int16_t>(style), centre, target, flight, r.incl, r.offAxis, r.azimuth);
  return r;
}

struct Row {
  const char* name;
  SpaceVec target;
  double offAxis;
  double satelliteAzimuth;  // kNotWritten: left untouched
  double observerAzimuth;
};

// Centre (7000, 0, 0) on the equator flying along +z (westward). Satellite style: up = +x
// (radial), right = (0,0,1) x (1,0,0) = +y (north). Observer style: up = +y, right =
// (0,0,1) x (0,1,0) = -x (toward the Earth).
class EquatorWest : public ::testing::TestWithParam<Row> {};

TEST_P(EquatorWest, BothStyles) {
  const Row& row = GetParam();
  const SpaceVec centre{7000, 0, 0}, flight{0, 0, 1};
  for (int style : {1, 0}) {
    SCOPED_TRACE(style == 1 ? "satellite style" : "observer style");
    const Result r = Place(style, centre, row.target, flight);
    EXPECT_NEAR(r.incl, 180, kTol);
    EXPECT_NEAR(r.offAxis, row.offAxis, kTol);
    const double expected = style == 1 ? row.satelliteAzimuth : row.observerAzimuth;
    if (expected == kNotWritten) {
      EXPECT_EQ(r.azimuth, kNotWritten);
    } else {
      EXPECT_GE(r.azimuth, 0);
      EXPECT_LE(r.azimuth, 360);
      EXPECT_NEAR(AngleDiff(r.azimuth, expected), 0, kTol);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EquatorWest,
    ::testing::Values(Row{"AboveAhead", {7100, 0, 100}, 45, 90, 180},
                      Row{"NorthAhead", {7000, 100, 100}, 45, 0, 90},
                      Row{"SouthAhead", {7000, -100, 100}, 45, 180, 270},
                      Row{"BelowAhead", {6900, 0, 100}, 45, 270, 0},
                      Row{"StraightAhead", {7000, 0, 100}, 0, 0, 0},
                      Row{"SquareToFlightNorth", {7000, 100, 0}, 90, 0, 90},
                      Row{"CentresOwnPosition", {7000, 0, 0}, 90, 0, 0},
                      Row{"StraightBehind", {7000, 0, -100}, 180, kNotWritten, kNotWritten},
                      Row{"JustBehindSquare", {7000, 100, -0.001}, 90.000572957795, kNotWritten, kNotWritten}),
    RowName<Row>);

// Centre (0, 0, 7000) flying north (+y): a polar orbit. Satellite style: up = +z (radial).
// Observer style: north is the flight itself, so its turns alone set the picture: the flight
// is turned from +y onto -z by -90 deg about x, which carries +z onto +y, so up is +z again.
// Right = (0,1,0) x (0,0,1) = +x in both.
TEST(ViewAzimuth, PolarOrbitBothStylesAgree) {
  const SpaceVec centre{0, 0, 7000}, flight{0, 7, 0};
  for (int style : {1, 0}) {
    SCOPED_TRACE(style);
    Result r = Place(style, centre, {0, 100, 7100}, flight);
    EXPECT_NEAR(r.incl, 90, kTol);
    EXPECT_NEAR(r.offAxis, 45, kTol);
    EXPECT_NEAR(AngleDiff(r.azimuth, 90), 0, kTol);
    r = Place(style, centre, {100, 0, 7000}, flight);
    EXPECT_NEAR(r.offAxis, 90, kTol);
    EXPECT_NEAR(AngleDiff(r.azimuth, 0), 0, kTol);
  }
}

TEST(ViewAzimuth, InclinationOfTheCentresOrbitPlane) {
  double incl = 0, off = 0, az = 0;
  viewazimuthset(1, {7000, 0, 0}, {7000, 0, 1}, {0, 0, -1}, incl, off, az);  // eastward on the equator
  EXPECT_NEAR(incl, 0, kTol);
  viewazimuthset(1, {7000, 0, 0}, {7000, 0, 1}, {0, 1, -1}, incl, off, az);  // 45 deg to the equator
  EXPECT_NEAR(incl, 45, kTol);
  viewazimuthset(1, {7000, 0, 0}, {7000, 0, 1}, {0, 0, 0}, incl, off, az);  // no flight: no plane
  EXPECT_NEAR(incl, 90, kTol);
}

// ---- General geometries against the closed form. ----

SpaceVec Sub(SpaceVec a, SpaceVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(SpaceVec a, SpaceVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SpaceVec Scale(SpaceVec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
SpaceVec Cross(SpaceVec a, SpaceVec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
SpaceVec Norm(SpaceVec a) { return Scale(a, 1 / std::sqrt(Dot(a, a))); }

// offAxis and azimuth from f, the reference "up" direction and d, by projection.
void ClosedForm(SpaceVec reference, SpaceVec f, SpaceVec d, double& offAxis, double& azimuth) {
  const SpaceVec u = Norm(Sub(reference, Scale(f, Dot(reference, f))));
  const SpaceVec r = Cross(f, u);
  offAxis = std::acos(Dot(f, d)) * kRadToDeg;
  azimuth = std::atan2(Dot(d, u), Dot(d, r)) * kRadToDeg;
}

TEST(ViewAzimuth, AgreesWithProjectionOnRandomGeometries) {
  std::mt19937 random(6032);
  std::uniform_real_distribution<double> unit(-1, 1);
  int checked = 0;
  for (int n = 0; n < 2000; ++n) {
    const SpaceVec centre{7000 * unit(random), 7000 * unit(random), 7000 * unit(random)};
    const SpaceVec flight{unit(random), unit(random), unit(random)};
    const SpaceVec target{centre.x + 500 * unit(random), centre.y + 500 * unit(random),
                          centre.z + 500 * unit(random)};
    const SpaceVec c = Norm(centre), f = Norm(flight), d = Norm(Sub(target, centre));
    // Skip near-degenerate cases where the reference direction is almost along the flight.
    if (std::fabs(Dot(c, f)) > 0.99 || std::fabs(f.y) > 0.99) continue;
    for (int style : {1, 0}) {
      double offAxis = 0, azimuth = 0;
      ClosedForm(style == 1 ? c : SpaceVec{0, 1, 0}, f, d, offAxis, azimuth);
      const Result r = Place(style, centre, target, flight);
      ASSERT_NEAR(r.offAxis, offAxis, 1e-7) << n;
      if (offAxis <= 90) {
        ASSERT_NEAR(AngleDiff(r.azimuth, azimuth), 0, 1e-7) << n << " style " << style;
        ++checked;
      } else {
        ASSERT_EQ(r.azimuth, kNotWritten);
      }
    }
  }
  EXPECT_GT(checked, 1000);  // the sweep really exercised targets ahead
}

}  // namespace
}  // namespace n4::testing_search
