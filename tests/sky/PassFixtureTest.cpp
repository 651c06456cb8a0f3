// Passes of real element sets over three landmarks with SGP4, against passes found
// independently (passes.csv, made by tools/make_pass_fixture.py with python3-sgp4 and the
// published formulas of the observer model): AOS, culmination and LOS within 1 s, the
// culmination elevation and the azimuths within 0.05 deg.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "sky/Sky.h"

namespace {

using namespace n4::sky;

const std::string kDir = std::string(N4VEX_TEST_DATA) + "/sky/";
constexpr double kSeconds = 1.0;
constexpr double kDegrees = 0.05;

struct Row {
  std::string satellite, kind;
  Observer observer;
  double startUnix = 0, days = 0;
  std::optional<double> aos, aosAz, los, losAz;
  double culmination = 0, culminationEl = 0, culminationAz = 0;
};

std::optional<double> Field(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return std::stod(text);
}

std::vector<Row> ReadRows() {
  std::ifstream in(kDir + "passes.csv");
  EXPECT_TRUE(in.good());
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string s; std::getline(fields, s, ',');) f.push_back(s);
    f.resize(14);
    Row r;
    r.satellite = f[0];
    r.observer = {std::stod(f[2]), std::stod(f[1]), std::stod(f[3])};
    r.startUnix = std::stod(f[4]), r.days = std::stod(f[5]), r.kind = f[6];
    r.aos = Field(f[7]), r.aosAz = Field(f[8]);
    if (r.kind != "none") r.culmination = std::stod(f[9]), r.culminationEl = std::stod(f[10]), r.culminationAz = std::stod(f[11]);
    r.los = Field(f[12]), r.losAz = Field(f[13]);
    rows.push_back(r);
  }
  return rows;
}

double AngleGap(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(PassFixture, SgpFourPassesMatchTheIndependentOnes) {
  const n4::Catalogue catalogue = n4::LoadCatalogue(kDir + "elements.txt");
  std::map<std::string, n4::ElementSet> sets;
  for (int i = 1; i <= catalogue.count; ++i) {
    std::string name = catalogue[i].name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    sets[name] = catalogue[i];
  }
  const std::vector<Row> rows = ReadRows();
  ASSERT_GT(rows.size(), 100u);
  // Group the rows by satellite and landmark, in file order.
  std::map<std::string, std::vector<Row>> groups;
  std::vector<std::string> order;
  for (const Row& r : rows) {
    const std::string key = r.satellite + " @ " + std::to_string(r.observer.latitudeDeg);
    if (!groups.count(key)) order.push_back(key);
    groups[key].push_back(r);
  }
  for (const std::string& key : order) {
    SCOPED_TRACE(key);
    const std::vector<Row>& expected = groups[key];
    const Row& first = expected.front();
    ASSERT_TRUE(sets.count(first.satellite));
    const auto track = MakeTrack(n4::OrbitModelKind::Sgp4, sets[first.satellite], n4::EarthRotation::True);
    const PassSearch found =
        FindPasses(*track, first.observer, PassQuery{first.startUnix, first.days, 0});
    if (first.kind == "none") {
      EXPECT_EQ(found.outcome, PassOutcome::Passes);
      EXPECT_TRUE(found.passes.empty());
      continue;
    }
    EXPECT_EQ(found.outcome, first.kind == "always" ? PassOutcome::AlwaysAbove : PassOutcome::Passes);
    ASSERT_EQ(found.passes.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      SCOPED_TRACE("pass " + std::to_string(k));
      const Row& e = expected[k];
      const Pass& p = found.passes[k];
      ASSERT_EQ(p.aosUnix.has_value(), e.aos.has_value());
      ASSERT_EQ(p.losUnix.has_value(), e.los.has_value());
      if (e.aos) {
        EXPECT_NEAR(*p.aosUnix, *e.aos, kSeconds);
        EXPECT_LE(AngleGap(p.aosAzimuthDeg, *e.aosAz), kDegrees);
      }
      if (e.los) {
        EXPECT_NEAR(*p.losUnix, *e.los, kSeconds);
        EXPECT_LE(AngleGap(p.losAzimuthDeg, *e.losAz), kDegrees);
      }
      // Above for the whole window, a geostationary satellite's elevation barely changes: the
      // instant of its highest point is not defined to a second.
      if (first.kind != "always") EXPECT_NEAR(p.culminationUnix, e.culmination, kSeconds);
      EXPECT_NEAR(p.culminationElevationDeg, e.culminationEl, kDegrees);
      // Near the zenith the azimuth turns fast; it is compared where it means something.
      if (e.culminationEl < 89) EXPECT_LE(AngleGap(p.culminationAzimuthDeg, e.culminationAz), kDegrees);
    }
  }
}

}  // namespace
