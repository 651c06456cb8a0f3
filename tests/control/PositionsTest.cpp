// The positions file: SGP4's TEME positions for a whole catalogue against an independent
// propagation (python3-sgp4, WGS-72, improved mode; tests/data/positions made by
// tools/make_positions_fixture.py), the same satellites refused, and the table's form.

#include "control/Positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/ControlFixture.h"
#include "control/ProgramState.h"
#include "control/Tracking.h"
#include "stats/Statistics.h"

namespace n4::control_test {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

struct Reference {
  int error = 0;
  double r[3] = {}, latitude = 0, longitude = 0;
};

std::map<int, Reference> ReadReference() {
  std::ifstream in(std::string(N4VEX_TEST_DATA) + "/positions/positions.csv");
  std::map<int, Reference> out;
  std::string line;
  std::getline(in, line);  // the instant
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const auto f = Split(line);
    Reference ref;
    ref.error = std::stoi(f[1]);
    if (ref.error == 0) {
      for (int j = 0; j < 3; ++j) ref.r[j] = std::stod(f[2 + j]);
      ref.latitude = std::stod(f[8]);
      ref.longitude = std::stod(f[9]);
    }
    out[std::stoi(f[0])] = ref;
  }
  return out;
}

class PositionsTest : public ProgramTest {
 protected:
  // Tracking started at 2025-10-05 06:00:00 UT (the fixture's instant) with the model given.
  std::string PositionsAtFixtureInstant(OrbitModelKind model, const char* catalogue = "catalogue.txt") {
    state->catalogue = LoadCatalogue(std::string(N4VEX_TEST_DATA) + "/positions/" + catalogue);
    state->settings.model = model;
    state->settings.tiltDeg = 30;
    state->frames = display::FramesFor(605, 301, 301, 197, 301);
    clock.Set(ClockReading{"2025/10/05", "06:00:00", 0});
    TrackingStart(*state, ui, clock);
    return PositionsCsv(state->catalogue, state->tracking.states, *state->tracking.model,
                        state->tracking.cycle.sky);
  }
};

TEST_F(PositionsTest, Sgp4MatchesAnIndependentPropagationAndRefusesTheSameSatellites) {
  const std::map<int, Reference> reference = ReadReference();
  std::istringstream csv(PositionsAtFixtureInstant(OrbitModelKind::Sgp4));
  std::string line;
  std::getline(csv, line);
  int rows = 0, refused = 0;
  while (std::getline(csv, line)) {
    const auto f = Split(line);
    ASSERT_EQ(f.size(), 14u) << line;
    const int index = std::stoi(f[0]);
    const Reference& ref = reference.at(index);
    ++rows;
    if (ref.error != 0) {
      ++refused;
      // Refused by both. The code is the reference's where the error arises at the instant;
      // an element set refused at its epoch keeps that error's code here (the reference
      // propagates it anyway and may meet another on the way).
      EXPECT_EQ(f[4].rfind("model-error-", 0), 0u) << line;
      if (f[2] != "33334") {
        EXPECT_EQ(f[4], "model-error-" + std::to_string(ref.error)) << line;
      }
      for (std::size_t j = 5; j < 14; ++j) EXPECT_EQ(f[j], "") << line;
      continue;
    }
    ASSERT_EQ(f[4], "ok") << line;
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(std::stod(f[5 + j]), ref.r[j], 1e-5) << line;
    // The program's sidereal time of a one-double Julian date: a few 1e-7 degrees.
    EXPECT_NEAR(std::stod(f[11]), ref.latitude, 1e-6) << line;
    EXPECT_NEAR(std::remainder(std::stod(f[12]) - ref.longitude, 360.0), 0, 1e-6) << line;
  }
  EXPECT_EQ(rows, static_cast<int>(reference.size()));
  EXPECT_GT(refused, 0);
  // SGP4 turns with the true rotation of the Earth, whatever the setting says.
  EXPECT_EQ(state->settings.Rotation(), EarthRotation::True);
}

TEST_F(PositionsTest, KeplerRowsAreWhatTheWindowsDraw) {
  std::istringstream csv(PositionsAtFixtureInstant(OrbitModelKind::Kepler));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line,
            "index,name,catalog_number,epoch_utc,status,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,latitude_deg,"
            "longitude_deg,height_km");
  std::getline(csv, line);
  const auto f = Split(line);
  const SatState& s = state->tracking.states[1];
  ASSERT_EQ(f.size(), 14u);
  EXPECT_EQ(f[0], "1");
  EXPECT_EQ(f[1], "CALSPHERE 1");  // trailing blanks dropped
  EXPECT_EQ(f[2], "00900");
  EXPECT_EQ(f[4], "ok");
  EXPECT_DOUBLE_EQ(std::stod(f[5]), s.spaceX);
  EXPECT_EQ(f[8], "");  // no velocity in this model
  EXPECT_DOUBLE_EQ(std::stod(f[11]), s.latitude);
  EXPECT_DOUBLE_EQ(std::stod(f[12]), s.longitude);
  EXPECT_DOUBLE_EQ(std::stod(f[13]), s.altitude);
}

// hostile.txt: the ISS's set and EUTELSAT 7A's (deep space, one-day resonance) from the bundled
// catalogue, then sets with one field of them changed: epoch days "nan" (both) and "1e999",
// inclination "nan" and "1e999", node "-1e999", a negative epoch year, day 367, another
// catalogue number on line 2, mean motion "1e999". The catalogue loads them (its lenient
// reading never fails); SGP4 refuses each with its own error, so no NaN or made-up value is
// reported as a position, and the statistics count them only as satellites without one.
TEST_F(PositionsTest, Sgp4GivesHostileElementSetsAModelErrorAndNoPosition) {
  std::istringstream csv(PositionsAtFixtureInstant(OrbitModelKind::Sgp4, "hostile.txt"));
  std::string line;
  std::getline(csv, line);
  int rows = 0;
  while (std::getline(csv, line)) {
    const auto f = Split(line);
    ASSERT_EQ(f.size(), 14u) << line;
    ++rows;
    if (rows == 1) {
      EXPECT_EQ(f[3], "2025-10-03T11:58:26.715Z") << line;
      EXPECT_EQ(f[4], "ok") << line;
      continue;
    }
    EXPECT_EQ(f[3], "") << line;  // SGP4 read no epoch
    EXPECT_EQ(f[4], "model-error-7") << line;
    for (std::size_t j = 5; j < 14; ++j) EXPECT_EQ(f[j], "") << line;
  }
  EXPECT_EQ(rows, 11);
  const StatCounts counts = CountPopulation(state->catalogue, state->tracking.states, false);
  EXPECT_EQ(counts.cells[0][0][0], 10);  // without a position
  EXPECT_EQ(counts.cells[1][0][AltitudeRow(state->tracking.states[1].altitude)], 1);
}

TEST(PositionsCsv, FieldsAndTimes) {
  EXPECT_EQ(CsvField("ISS (ZARYA)"), "ISS (ZARYA)");
  EXPECT_EQ(CsvField("A,B"), "\"A,B\"");
  EXPECT_EQ(CsvField("SAY \"HI\""), "\"SAY \"\"HI\"\"\"");
  // 2025-10-05 0h UT is JD 2460953.5; 06:00:00.123 is 0.25 + 0.123 / 86400 of the day.
  EXPECT_EQ(IsoUtcMillis(2460953.5, 0.25 + 0.123 / 86400), "2025-10-05T06:00:00.123Z");
  EXPECT_EQ(IsoUtcMillis(2451544.5, 0.99999999999), "2000-01-02T00:00:00.000Z");  // rounds into the next day
  EXPECT_EQ(IsoUtcMillis(2440587.5, 0), "1970-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace n4::control_test
