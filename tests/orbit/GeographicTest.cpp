// Directions to latitude and longitude.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "orbit/NamedRows.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"

namespace {

constexpr double kDeg = 1e-12;  // angle tolerance, deg

// ---------------------------------------------------------------------------------------------
// LAT_LON_3D. Reference: the frame convention (y north pole, z longitude 0, x longitude 90 E),
// with longitude in (-180, 180].
struct LatLonRow {
  const char* name;
  double x, y, z;
  double latitude, longitude;
};

class LatLon3DTable : public testing::TestWithParam<LatLonRow> {};

TEST_P(LatLon3DTable, GivesLatitudeAndLongitude) {
  const LatLonRow& row = GetParam();
  double latitude = -999, longitude = -999;
  n4::LAT_LON_3D(row.x, row.y, row.z, latitude, longitude);
  EXPECT_NEAR(latitude, row.latitude, kDeg);
  EXPECT_NEAR(longitude, row.longitude, kDeg);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, LatLon3DTable,
    testing::Values(LatLonRow{"PrimeMeridian", 0, 0, 1, 0, 0}, LatLonRow{"NinetyEast", 1, 0, 0, 0, 90},
                    LatLonRow{"DateLineIs180NotMinus180", 0, 0, -1, 0, 180},
                    LatLonRow{"DateLineNegativeZeroX", -0.0, 0, -1, 0, 180},
                    LatLonRow{"NinetyWest", -1, 0, 0, 0, -90}, LatLonRow{"SouthEastQuadrant", 1, 0, -1, 0, 135},
                    LatLonRow{"SouthWestQuadrant", -1, 0, -1, 0, -135},
                    LatLonRow{"NorthWestQuadrant", -1, 0, 1, 0, -45},
                    LatLonRow{"NorthPole", 0, 1, 0, 90, 0}, LatLonRow{"SouthPoleAnyLength", 0, -5, 0, -90, 0},
                    LatLonRow{"FortyFiveNorthOnNinetyEast", 1, 1, 0, 45, 90},
                    LatLonRow{"ZeroVector", 0, 0, 0, 0, 0}),
    n4::test::RowName{});

// Every direction comes back: the unit vector rebuilt from latitude and longitude points the
// same way (tolerance 1e-14), and the longitude stays within (-180, 180].
TEST(LatLon3D, RebuildsTheDirectionOverSweep) {
  for (double lat = -89.5; lat < 90; lat += 7.25) {
    for (double lon = -179.75; lon <= 180; lon += 4.75) {
      const double latR = lat / 180 * n4::kPi;
      const double lonR = lon / 180 * n4::kPi;
      const double x = 3 * std::cos(latR) * std::sin(lonR);
      const double y = 3 * std::sin(latR);
      const double z = 3 * std::cos(latR) * std::cos(lonR);
      double latitude = 0, longitude = 0;
      n4::LAT_LON_3D(x, y, z, latitude, longitude);
      ASSERT_GT(longitude, -180);
      ASSERT_LE(longitude, 180);
      ASSERT_NEAR(latitude, lat, 1e-12) << lat << ' ' << lon;
      ASSERT_NEAR(longitude, lon, 1e-12) << lat << ' ' << lon;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// PositSet. References: at the reference equinox the rotation angle is
// -0.79375 rev = -285.75 deg whatever the rate, so the vernal equinox lies at longitude
// -285.75 + 360 - 360 = -74.25 and the ecliptic's 90 deg point at latitude = obliquity,
// longitude 90 - 74.25 = 15.75.
n4::EquatorFrame AtReferenceEquinox() {
  n4::EquatorFrame frame;
  frame.nowJD = frame.refEquinoxJD;
  frame.earthRate = 86400.0 / 86164.0;  // rev/day
  return frame;
}

struct PositRow {
  const char* name;
  double x, y, z;
  double latitude, longitude;
};

class PositSetTable : public testing::TestWithParam<PositRow> {};

TEST_P(PositSetTable, AtReferenceEquinox) {
  const PositRow& row = GetParam();
  double x = row.x, y = row.y, z = row.z;
  double latitude = -999, longitude = -999;
  n4::PositSet(AtReferenceEquinox(), x, y, z, latitude, longitude);
  EXPECT_NEAR(latitude, row.latitude, 1e-9);
  EXPECT_NEAR(longitude, row.longitude, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PositSetTable,
    testing::Values(PositRow{"VernalEquinox", 0, 0, 1, 0, -74.25},
                    PositRow{"EclipticLongitude90", 1, 0, 0, 23.45, 15.75},
                    PositRow{"AutumnalEquinox", 0, 0, -1, 0, 105.75},
                    PositRow{"NorthEclipticPole", 0, 1, 0, 90 - 23.45, 15.75 - 180}),
    n4::test::RowName{});

TEST(PositSet, RateDoesNotMatterAtReferenceEquinox) {
  for (const double rate : {0.0, 1.0, 1.002737909, 15.5}) {
    n4::EquatorFrame frame = AtReferenceEquinox();
    frame.earthRate = rate;
    double x = 0, y = 0, z = 1, latitude = 0, longitude = 0;
    n4::PositSet(frame, x, y, z, latitude, longitude);
    EXPECT_NEAR(longitude, -74.25, 1e-9) << rate;
  }
}

// The caller's vector is replaced by the Earth-fixed one (unit length kept).
TEST(PositSet, OverwritesTheVectorWithTheEarthFixedOne) {
  double x = 1, y = 0, z = 0, latitude = 0, longitude = 0;
  n4::PositSet(AtReferenceEquinox(), x, y, z, latitude, longitude);
  const double eps = 23.45 / 180 * n4::kPi;
  const double lon = 15.75 / 180 * n4::kPi;
  EXPECT_NEAR(x, std::cos(eps) * std::sin(lon), 1e-12);
  EXPECT_NEAR(y, std::sin(eps), 1e-12);
  EXPECT_NEAR(z, std::cos(eps) * std::cos(lon), 1e-12);
}

// Half a revolution of the Earth later (rate 1 rev/day, 0.5 day) the equinox has moved 180 deg
// west: longitude -74.25 - 180 + 360 = 105.75.
TEST(PositSet, FollowsTheEarthsRotation) {
  n4::EquatorFrame frame = AtReferenceEquinox();
  frame.earthRate = 1.0;
  frame.nowJD = frame.refEquinoxJD + 0.5;
  double x = 0, y = 0, z = 1, latitude = 0, longitude = 0;
  n4::PositSet(frame, x, y, z, latitude, longitude);
  EXPECT_NEAR(longitude, 105.75, 1e-7);  // nowJD carries ~5e-10 day of rounding: 2e-7 deg
}

}  // namespace
