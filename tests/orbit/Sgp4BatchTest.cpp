// The batch propagation against the scalar propagator on real element sets: 645 of the
// bundled catalogue (positions/catalogue.txt less three, so that the last block of eight is
// partly filled; 36 of them deep-space), over the day 2025-10-05 in half-hour steps and at two
// instants weeks away from the epochs. Every path the processor has gives the scalar
// positions within 1e-9 km, the same errors, and writes no entry outside the arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "orbit/Parallel.h"
#include "orbit/Sgp4.h"
#include "orbit/Sgp4Batch.h"
#include "orbit/Sgp4BatchKernel.h"
#include "orbit/TwoLine.h"

namespace {

using n4::sgp4::BatchOutput;
using n4::sgp4::BatchPath;
using n4::sgp4::Propagator;
using n4::sgp4::SatelliteBatch;
using n4::sgp4::SplitJD;

constexpr double kPositionKm = 1e-9;
constexpr double kVelocityKmS = 1e-12;
constexpr double kRelative = 4e-16;
constexpr double kUnwritten = -12345.0;  // in every entry before a propagation, and after the end

std::vector<Propagator> Catalogue() {
  std::ifstream in(std::string(N4VEX_TEST_DATA) + "/positions/catalogue.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<Propagator> set;
  for (std::size_t k = 0; k + 2 < lines.size(); k += 3) {
    n4::sgp4::Elements e;
    if (n4::sgp4::ParseTwoLine(lines[k + 1], lines[k + 2], e).empty()) set.emplace_back(e);
  }
  EXPECT_EQ(set.size(), 648u);
  set.erase(set.begin() + 645, set.end());
  return set;
}

std::vector<SplitJD> Instants() {
  std::vector<SplitJD> instants;
  for (int k = 0; k <= 48; ++k) instants.push_back({2460953.5, k / 48.0});
  instants.push_back({2460900.5, 0.123456789});  // 2025-08-13
  instants.push_back({2461000.5, 0.987654321});  // 2025-11-21
  return instants;
}

// Arrays for every entry and one more, all kUnwritten.
struct Columns {
  explicit Columns(std::size_t entries, bool velocities) {
    for (auto& c : column) c.assign(entries + 1, kUnwritten);
    error.assign(entries + 1, -1);
    out = {column[0].data(), column[1].data(), column[2].data(), nullptr, nullptr, nullptr, error.data()};
    if (velocities) {
      out.vx = column[3].data();
      out.vy = column[4].data();
      out.vz = column[5].data();
    }
  }
  std::vector<double> column[6];
  std::vector<int> error;
  BatchOutput out;
};

class Sgp4Batch : public testing::TestWithParam<BatchPath> {};

TEST_P(Sgp4Batch, GivesTheScalarStatesOnTheCatalogue) {
  if (!n4::sgp4::BatchPathAvailable(GetParam())) GTEST_SKIP() << "the processor lacks this path";
  const std::vector<Propagator> satellites = Catalogue();
  const SatelliteBatch set(satellites);
  // The vector arithmetic covers the near-Earth orbits and most deep-space ones.
  const auto nearEarth = std::count_if(satellites.begin(), satellites.end(),
                                       [](const Propagator& p) { return !p.IsDeepSpace() && p.InitError() == 0; });
  EXPECT_GE(set.VectorSatellites(), static_cast<std::size_t>(nearEarth) + 30u);
  const std::vector<SplitJD> instants = Instants();
  const std::size_t entries = satellites.size() * instants.size();
  Columns batch(entries, true);
  n4::sgp4::PropagateBatch(set, instants, batch.out, GetParam());

  double worstKm = 0, worstKmS = 0;
  int errors = 0;
  for (std::size_t i = 0; i < instants.size(); ++i) {
    for (std::size_t s = 0; s < satellites.size(); ++s) {
      const n4::sgp4::State want = satellites[s].AtJD(instants[i].whole, instants[i].fraction);
      const std::size_t k = i * satellites.size() + s;
      ASSERT_EQ(batch.error[k], want.error) << "satellite " << s << " instant " << i;
      errors += want.error != 0;
      const double r[3] = {batch.column[0][k], batch.column[1][k], batch.column[2][k]};
      const double v[3] = {batch.column[3][k], batch.column[4][k], batch.column[5][k]};
      // Element sets propagated weeks before their epoch may place a satellite millions of km
      // away; there the tolerance grows to a few units in the last place of the distance.
      const double distance = std::hypot(want.r[0], want.r[1], want.r[2]);
      const double speed = std::hypot(want.v[0], want.v[1], want.v[2]);
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(r[j], want.r[j], std::max(kPositionKm, kRelative * distance)) << "satellite " << s << " instant " << i;
        EXPECT_NEAR(v[j], want.v[j], std::max(kVelocityKmS, kRelative * speed)) << "satellite " << s << " instant " << i;
        worstKm = std::max(worstKm, std::fabs(r[j] - want.r[j]));
        worstKmS = std::max(worstKmS, std::fabs(v[j] - want.v[j]));
      }
    }
  }
  for (const auto& c : batch.column) EXPECT_EQ(c[entries], kUnwritten);
  EXPECT_EQ(batch.error[entries], -1);
  char worst[64];
  std::snprintf(worst, sizeof worst, "%.3g km, %.3g km/s", worstKm, worstKmS);
  RecordProperty("worst_difference", worst);
  RecordProperty("errors", errors);
}

// Over the propagation threads the numbers are those of one thread bit for bit; without
// velocity arrays the positions and errors are unchanged.
TEST_P(Sgp4Batch, ThreadsAndMissingVelocitiesChangeNothing) {
  if (!n4::sgp4::BatchPathAvailable(GetParam())) GTEST_SKIP() << "the processor lacks this path";
  const SatelliteBatch set(Catalogue());
  const std::vector<SplitJD> instants = Instants();
  const std::size_t entries = set.Size() * instants.size();
  Columns one(entries, true), many(entries, true), positions(entries, false);
  n4::sgp4::PropagateBatch(set, instants, one.out, GetParam());
  n4::SetPropagationThreads(3);
  n4::sgp4::PropagateBatchParallel(set, instants, many.out, GetParam());
  n4::SetPropagationThreads(0);
  n4::sgp4::PropagateBatch(set, instants, positions.out, GetParam());
  EXPECT_EQ(many.column[0], one.column[0]);
  EXPECT_EQ(many.column[4], one.column[4]);
  EXPECT_EQ(many.error, one.error);
  EXPECT_EQ(positions.column[2], one.column[2]);
  EXPECT_EQ(positions.column[3], std::vector<double>(entries + 1, kUnwritten));
  EXPECT_EQ(positions.error, one.error);
}

// Given several instants, the deep-space satellites' resonance integration starts where all
// of the instants' integrations pass rather than at the epoch: the numbers are those of the
// instants propagated one at a time bit for bit, and the scalar ones within the tolerance. A
// month after the epochs (60 steps of the integration) and for two instants before them.
TEST_P(Sgp4Batch, ResonanceFromASharedStartChangesNothing) {
  if (!n4::sgp4::BatchPathAvailable(GetParam())) GTEST_SKIP() << "the processor lacks this path";
  std::vector<Propagator> deep;
  for (const Propagator& p : Catalogue()) {
    if (p.IsDeepSpace() && p.InitError() == 0) deep.push_back(p);
  }
  const SatelliteBatch set(deep);
  for (const std::vector<SplitJD>& instants :
       {std::vector<SplitJD>{{2460983.5, 0.1}, {2460983.5, 0.35}, {2460984.5, 0.6}, {2460990.5, 0.0}},
        std::vector<SplitJD>{{2460900.5, 0.25}, {2460890.5, 0.75}}}) {
    const std::size_t entries = deep.size() * instants.size();
    Columns together(entries, true), alone(entries, true);
    n4::sgp4::PropagateBatch(set, instants, together.out, GetParam());
    for (std::size_t i = 0; i < instants.size(); ++i) {
      BatchOutput one = alone.out;
      for (double** column : {&one.x, &one.y, &one.z, &one.vx, &one.vy, &one.vz}) *column += i * deep.size();
      one.error += i * deep.size();
      n4::sgp4::PropagateBatch(set, std::span<const SplitJD>(&instants[i], 1), one, GetParam());
    }
    for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(together.column[c], alone.column[c]);
    EXPECT_EQ(together.error, alone.error);
    for (std::size_t i = 0; i < instants.size(); ++i) {
      for (std::size_t s = 0; s < deep.size(); ++s) {
        const n4::sgp4::State want = deep[s].AtJD(instants[i].whole, instants[i].fraction);
        const std::size_t k = i * deep.size() + s;
        ASSERT_EQ(together.error[k], want.error) << "satellite " << s << " instant " << i;
        for (int j = 0; j < 3; ++j) {
          EXPECT_NEAR(together.column[j][k], want.r[j], kPositionKm) << "satellite " << s << " instant " << i;
          EXPECT_NEAR(together.column[3 + j][k], want.v[j], kVelocityKmS) << "satellite " << s << " instant " << i;
        }
      }
    }
  }
}

// The kernels' own sine and cosine within three units in the last place of the mathematics
// library's (two seen here; the library's own may be half a unit off) over the angles the model meets: near multiples of pi/4 (where the quadrant
// changes), small, and up to 1e5 rad (beyond, SLEEF's function takes over).
TEST_P(Sgp4Batch, SineAndCosineWithinThreeUnitsInTheLastPlace) {
  if (GetParam() == BatchPath::kScalar) GTEST_SKIP() << "the scalar path uses the mathematics library";
  if (!n4::sgp4::BatchPathAvailable(GetParam())) GTEST_SKIP() << "the processor lacks this path";
  std::vector<double> x;
  for (int k = -4000; k <= 4000; ++k) {
    const double edge = k * 0.78539816339744830962;
    x.insert(x.end(), {edge, std::nextafter(edge, 1e9), std::nextafter(edge, -1e9), edge + 1e-9});
  }
  std::mt19937_64 random(27);
  for (double reach : {1e-6, 1.0, 7.0, 1e3, 1e5}) {
    std::uniform_real_distribution<double> angle(-reach, reach);
    for (int k = 0; k < 20000; ++k) x.push_back(angle(random));
  }
  const std::size_t lanes = n4::sgp4::detail::kKernelLanes;
  x.resize((x.size() + lanes - 1) / lanes * lanes, 0.5);
  std::vector<double> s(x.size()), c(x.size());
  (GetParam() == BatchPath::kAvx2 ? n4::sgp4::detail::SinCosAvx2 : n4::sgp4::detail::SinCosAvx512)(
      x.data(), s.data(), c.data(), x.size());
  const auto units = [](double got, double want) {
    return std::fabs(got - want) / std::max(std::fabs(std::nextafter(want, 2.0) - want), 4.9e-324);
  };
  double worst = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double sinUnits = units(s[k], std::sin(x[k])), cosUnits = units(c[k], std::cos(x[k]));
    ASSERT_LE(sinUnits, 3.0) << "sin " << x[k];
    ASSERT_LE(cosUnits, 3.0) << "cos " << x[k];
    worst = std::max({worst, sinUnits, cosUnits});
  }
  RecordProperty("worst_units_in_the_last_place", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Paths, Sgp4Batch, testing::Values(BatchPath::kScalar, BatchPath::kAvx2, BatchPath::kAvx512),
                         [](const testing::TestParamInfo<BatchPath>& path) {
                           return std::string(n4::sgp4::BatchPathName(path.param));
                         });

}  // namespace
