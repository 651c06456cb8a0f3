// The Earth's rotation angle: the model's sidereal constants by default, the Greenwich mean
// sidereal time of the UT instant on request. Reference: ground positions of real element
// sets from an independent SGP4 propagation (tools/make_rotation_fixture.py, python3-sgp4),
// 47 satellites of catalogue-active-20210806 at 2021-08-06 12:30:00 UT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Catalogue.h"
#include "display/DisplayFixture.h"
#include "display/OrbitDraw.h"
#include "display/Sun.h"
#include "orbit/Calendar.h"
#include "orbit/SiderealTime.h"

namespace n4::testing_display {
namespace {

struct Reference {
  int entry;
  double latitude, longitude;
};

std::vector<Reference> ReadReference() {
  std::ifstream in(std::string(N4VEX_TEST_DATA) + "/rotation/reference.csv");
  std::vector<Reference> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    Reference r{};
    char comma;
    std::istringstream(line) >> r.entry >> comma >> r.latitude >> comma >> r.longitude;
    rows.push_back(r);
  }
  return rows;
}

// Angle between two ground points, deg.
double Separation(double lat1, double lon1, double lat2, double lon2) {
  const double k = M_PI / 180;
  const double c = std::sin(lat1 * k) * std::sin(lat2 * k) + std::cos(lat1 * k) * std::cos(lat2 * k) * std::cos((lon1 - lon2) * k);
  return std::acos(std::clamp(c, -1.0, 1.0)) / k;
}

// East-positive longitude difference folded into (-180, 180].
double LongitudeDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

class EarthRotation : public DisplayTest {
 protected:
  // The fixture catalogue tracked from 2021-08-06 12:30:00 UT, read on a UTC clock, one cycle.
  void DrawAtReferenceInstant(n4::EarthRotation rotation) {
    const Catalogue catalogue = LoadCatalogue(std::string(N4VEX_TEST_DATA) + "/rotation/catalogue.txt");
    StartTracking(GD2JD2(2021, 8, 6, 12, 30, 0, 0));
    for (int i = 1; i <= catalogue.count; ++i) Add(catalogue[i]);
    s.settings.earthRotation = rotation;
    clock.Set({"2021/08/06", "12:30:00", 0});
    OrbitDraw();
  }
};

TEST_F(EarthRotation, TrueRotationMatchesTheSgp4GroundPositions) {
  DrawAtReferenceInstant(n4::EarthRotation::True);
  const std::vector<Reference> reference = ReadReference();
  ASSERT_EQ(static_cast<int>(reference.size()), s.catalogue.count);
  std::vector<double> errors;
  for (const Reference& r : reference) {
    const SatState& sat = Sat(r.entry);
    const double e = Separation(sat.latitude, sat.longitude, r.latitude, r.longitude);
    errors.push_back(e);
    // Measured with this fixture: median 0.066 deg, 95th percentile 0.12 deg, largest 0.44
    // deg (what the Keplerian model leaves out: drag, the Earth's flattening beyond the
    // secular drift). Tolerance: 0.6 deg for each, 0.1 deg for the median.
    EXPECT_LT(e, 0.6) << s.catalogue[r.entry].name;
  }
  EXPECT_LT(Median(errors), 0.1);
  EXPECT_NEAR(Cycle().sun.siderealDeg, GreenwichSiderealDeg(Cycle().nowJD), 1e-9);
}

TEST_F(EarthRotation, ModelConstantsStayTheDefaultAndPutSatellitesAboutThreeDegreesWest) {
  DrawAtReferenceInstant(n4::EarthRotation::Model);
  EXPECT_NEAR(Cycle().sun.siderealDeg, ExpectedSiderealDeg(Cycle().nowJD), 1e-9);
  std::vector<double> west;
  for (const Reference& r : ReadReference()) {
    const SatState& sat = Sat(r.entry);
    if (std::fabs(r.latitude) < 60) west.push_back(-LongitudeDifference(sat.longitude, r.longitude));
  }
  // The model's angle runs ahead of the true one by about 2.9 deg in August 2021 (measured
  // median 2.86 deg west).
  EXPECT_NEAR(Median(west), 2.9, 0.2);
}

// The sub-solar point turns with the same angle as the satellites. On the true rotation it
// stands where the sun does at 12:30 UT on 6 August 2021: 7.5 deg west of Greenwich, less
// 5.8 minutes of time (1.45 deg) by which the sun is late that day (equation of time); the
// model's Keplerian sun comes within 0.5 deg of it (measured -6.17 deg).
TEST_F(EarthRotation, TheSunTurnsWithTheSameAngle) {
  DrawAtReferenceInstant(n4::EarthRotation::True);
  const double trueLon = Cycle().sun.subsolarLon;
  DrawAtReferenceInstant(n4::EarthRotation::Model);
  EXPECT_NEAR(LongitudeDifference(trueLon, Cycle().sun.subsolarLon),
              LongitudeDifference(ExpectedSiderealDeg(Cycle().nowJD), GreenwichSiderealDeg(Cycle().nowJD)), 1e-6);
  EXPECT_NEAR(trueLon, -7.5 + 5.8 / 4, 0.5);
}

}  // namespace
}  // namespace n4::testing_display
