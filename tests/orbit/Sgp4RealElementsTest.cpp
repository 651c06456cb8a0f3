// SGP4/SDP4 on real element sets at calendar instants, and the TEME -> Earth-fixed turn with
// latitude and longitude, against states from an independent implementation
// (real_states.csv, made by tools/make_sgp4_fixture.py from real_elements.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/Geographic.h"
#include "orbit/Sgp4.h"
#include "orbit/SiderealTime.h"
#include "orbit/TwoLine.h"

namespace {

using n4::sgp4::Elements;

constexpr double kPositionKm = 1e-8;
constexpr double kVelocityKmS = 1e-11;
constexpr double kAngleDeg = 1e-9;

const std::string kDir = std::string(N4VEX_TEST_DATA) + "/sgp4/";

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

std::map<std::string, Elements> ReadElements() {
  std::ifstream in(kDir + "real_elements.txt");
  EXPECT_TRUE(in.good());
  std::map<std::string, Elements> sets;
  for (std::string name, line1, line2; std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2);) {
    Elements e;
    EXPECT_EQ(n4::sgp4::ParseTwoLine(TrimRight(line1), TrimRight(line2), e), "") << name;
    sets[TrimRight(name)] = e;
  }
  return sets;
}

struct Reference {
  std::string name;
  double jdWhole, jdFraction;
  double r[3], v[3];
  double gmstDeg, latitudeDeg, longitudeDeg;
};

std::vector<Reference> ReadReferences() {
  std::ifstream in(kDir + "real_states.csv");
  EXPECT_TRUE(in.good());
  std::vector<Reference> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Reference row{};
    std::getline(fields, row.name, ',');
    double* values[] = {&row.jdWhole, &row.jdFraction, &row.r[0], &row.r[1], &row.r[2], &row.v[0], &row.v[1],
                        &row.v[2], &row.gmstDeg, &row.latitudeDeg, &row.longitudeDeg};
    for (double* value : values) {
      std::string text;
      std::getline(fields, text, ',');
      *value = std::stod(text);
    }
    rows.push_back(row);
  }
  return rows;
}

class Sgp4RealElements : public testing::Test {
 protected:
  std::map<std::string, Elements> sets_ = ReadElements();
  std::vector<Reference> references_ = ReadReferences();
};

// Space station, sun-synchronous, Molniya (half-day resonance), navigation (half-day, not
// resonant), two geosynchronous (one-day resonance; one below 0.2 rad inclination).
TEST_F(Sgp4RealElements, StatesAtSplitJulianDates) {
  ASSERT_FALSE(references_.empty());
  for (const Reference& ref : references_) {
    SCOPED_TRACE(ref.name + " at " + std::to_string(ref.jdWhole) + " + " + std::to_string(ref.jdFraction));
    ASSERT_EQ(sets_.count(ref.name), 1u);
    const n4::sgp4::Propagator propagator(sets_.at(ref.name));
    const n4::sgp4::State s = propagator.AtJD(ref.jdWhole, ref.jdFraction);
    ASSERT_EQ(s.error, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(s.r[i], ref.r[i], kPositionKm) << "r[" << i << "]";
      EXPECT_NEAR(s.v[i], ref.v[i], kVelocityKmS) << "v[" << i << "]";
    }
  }
}

// The reference TEME position, turned by the program's sidereal time into its Earth-fixed
// axes, gives the reference geocentric latitude and longitude.
TEST_F(Sgp4RealElements, EarthFixedLatitudeAndLongitude) {
  for (const Reference& ref : references_) {
    SCOPED_TRACE(ref.name + " at " + std::to_string(ref.jdWhole) + " + " + std::to_string(ref.jdFraction));
    const double gmst = n4::GreenwichSiderealDeg(ref.jdWhole + ref.jdFraction);
    EXPECT_NEAR(gmst, ref.gmstDeg, 1e-12);
    double x = 0, y = 0, z = 0, latitude = 0, longitude = 0;
    n4::sgp4::TemeToEarthFixed(ref.r, gmst, x, y, z);
    n4::LAT_LON_3D(x, y, z, latitude, longitude);
    EXPECT_NEAR(latitude, ref.latitudeDeg, kAngleDeg);
    EXPECT_NEAR(longitude, ref.longitudeDeg, kAngleDeg);
    // The turn keeps the length.
    EXPECT_NEAR(std::hypot(x, y, z), std::hypot(ref.r[0], ref.r[1], ref.r[2]), 1e-9);
  }
}

}  // namespace
