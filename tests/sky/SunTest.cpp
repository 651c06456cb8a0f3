// The sun of the landmark's sky against an independent one: sun.csv holds sub-solar points
// from 1990 to 2045 computed with python3-ephem (VSOP87, apparent place, Greenwich apparent
// sidereal time) by tools/make_sun_fixture.py. The almanac's formulae are good to about
// 0.01 deg; the sun's direction must lie within 0.012 deg of the reference (about 3 s of the
// sun's daily motion), where the map's model sun is off by a quarter of a degree and more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "sky/Sky.h"

namespace {

using namespace n4::sky;

constexpr double kDeg = 3.14159265358979323846 / 180;

struct SunRow {
  double unixSec = 0, latitudeDeg = 0, longitudeDeg = 0;
};

std::vector<SunRow> ReadSunRows() {
  std::ifstream in(std::string(N4VEX_TEST_DATA) + "/sky/sun.csv");
  EXPECT_TRUE(in.good());
  std::vector<SunRow> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string t, lat, lon;
    std::getline(fields, t, ',');
    std::getline(fields, lat, ',');
    std::getline(fields, lon, ',');
    rows.push_back({std::stod(t), std::stod(lat), std::stod(lon)});
  }
  return rows;
}

// The angle between two directions given as latitude and longitude, deg.
double AngleDeg(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(lat1 * kDeg) * std::sin(lat2 * kDeg) +
                   std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * std::cos((lon1 - lon2) * kDeg);
  // Near zero acos loses digits: the chord instead.
  const double x1 = std::cos(lat1 * kDeg) * std::cos(lon1 * kDeg), y1 = std::cos(lat1 * kDeg) * std::sin(lon1 * kDeg);
  const double x2 = std::cos(lat2 * kDeg) * std::cos(lon2 * kDeg), y2 = std::cos(lat2 * kDeg) * std::sin(lon2 * kDeg);
  const double z1 = std::sin(lat1 * kDeg), z2 = std::sin(lat2 * kDeg);
  const double chord = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
  return c > 0.9 ? 2 * std::asin(chord / 2) / kDeg : std::acos(std::clamp(c, -1.0, 1.0)) / kDeg;
}

TEST(SunDirection, WithinAHundredthOfADegreeOfAnIndependentSun) {
  const std::vector<SunRow> rows = ReadSunRows();
  ASSERT_GT(rows.size(), 500u);
  double worst = 0;
  for (const SunRow& r : rows) {
    const EarthFixed sun = SunDirection(r.unixSec);
    ASSERT_NEAR(std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z), 1, 1e-12);
    const GroundPoint g = GroundPointOf(sun);
    const double off = AngleDeg(g.latitudeDeg, g.longitudeDeg, r.latitudeDeg, r.longitudeDeg);
    EXPECT_LT(off, 0.012) << "at " << r.unixSec;
    worst = std::max(worst, off);
  }
  RecordProperty("worst_deg", std::to_string(worst));
  std::cout << "largest difference " << worst << " deg over " << rows.size() << " instants\n";
}

}  // namespace
