// How much work the pass search does, counted in the model's positions rather than timed:
// a mean-motion derivative in the element set, which SGP4 leaves aside, neither slows the
// SGP4 search nor changes its passes; and the search stops when asked, before it starts or
// while it runs, with the outcome Cancelled. The speed bound the steps are made from holds
// for the model's own velocities over ten days, decaying orbits included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stop_token>
#include <string>

#include "app/Catalogue.h"
#include "orbit/Sgp4.h"
#include "orbit/Sgp4OrbitModel.h"
#include "sky/Sky.h"

namespace {

using namespace n4::sky;

const Observer kLandmark{35.0, 137.0, 0};
const PassQuery kTwoDays{1759536000, 2, 0};  // 2025-10-04 00:00 UTC, near the set's epoch

// A track that counts the positions asked of it and, from the `stopAt`-th on, asks the
// search to stop.
class CountingTrack final : public SatelliteTrack {
 public:
  explicit CountingTrack(std::unique_ptr<SatelliteTrack> track,
                         std::stop_source stop = std::stop_source(std::nostopstate), long stopAt = 0)
      : track_(std::move(track)), stop_(std::move(stop)), stopAt_(stopAt) {}
  bool EarthFixedAt(double unixSec, EarthFixed& out) const override {
    if (++positions == stopAt_) stop_.request_stop();
    return track_->EarthFixedAt(unixSec, out);
  }
  double PeriodSec() const override { return track_->PeriodSec(); }
  double SpeedBoundKmS(double fromUnix, double toUnix) const override {
    return track_->SpeedBoundKmS(fromUnix, toUnix);
  }

  mutable long positions = 0;

 private:
  std::unique_ptr<SatelliteTrack> track_;
  mutable std::stop_source stop_;
  long stopAt_;
};

n4::ElementSet Iss() {
  const n4::Catalogue catalogue = n4::LoadCatalogue(std::string(N4VEX_TEST_DATA) + "/sky/elements.txt");
  for (int i = 1; i <= catalogue.count; ++i)
    if (catalogue[i].name.starts_with("ISS (ZARYA)")) return catalogue[i];
  ADD_FAILURE() << "no ISS in the fixture";
  return {};
}

std::unique_ptr<SatelliteTrack> Sgp4(const n4::ElementSet& e) {
  return MakeSkyTrack(e);
}

TEST(PassSearchWork, TheSgpFourSpeedBoundHoldsForTheModelsOwnVelocities) {
  n4::Catalogue catalogue = n4::LoadCatalogue(std::string(N4VEX_TEST_DATA) + "/sky/elements.txt");
  // Two low orbits that decay within the ten days (the model's positions end there).
  n4::ElementSet decaying;
  decaying.name = "2023-085X";
  decaying.line1 = "1 57025U 23085X   25276.78545701  .02607491  12122-1  26694-2 0  9993";
  decaying.line2 = "2 57025  97.4557  39.4514 0007824 263.7796  96.2599 16.13851869128701";
  decaying.epochJD = 2460952.28545701, decaying.nDot = 0.02607491, decaying.ecc = 0.0007824;
  decaying.meanMotion = 16.13851869;
  catalogue.entries.push_back(decaying);
  decaying.nDot = 0;  // the bound may not lean on it
  catalogue.entries.push_back(decaying);
  const double start = kTwoDays.startUnix, end = start + 10 * 86400;
  constexpr double kEarthSpin = 7.2921159e-5;  // rad/s
  for (std::size_t i = 1; i < catalogue.entries.size(); ++i) {
    const n4::ElementSet& e = catalogue.entries[i];
    SCOPED_TRACE(e.name);
    const double bound = Sgp4(e)->SpeedBoundKmS(start, end);
    const n4::sgp4::Propagator model(n4::Sgp4ElementsOf(e));
    int positions = 0;
    for (double t = start; t <= end; t += 30) {
      const double days = std::floor(t / 86400);
      const n4::sgp4::State s = model.AtJD(2440587.5 + days, (t - days * 86400) / 86400);
      if (s.error != n4::sgp4::kOk) break;
      ++positions;
      // The velocity over the turning Earth: v - w x r, w along TEME z.
      const double vx = s.v[0] + kEarthSpin * s.r[1], vy = s.v[1] - kEarthSpin * s.r[0], vz = s.v[2];
      const double speed = std::sqrt(vx * vx + vy * vy + vz * vz);
      if (speed > bound) {
        ADD_FAILURE() << speed << " km/s over the bound " << bound << " at " << t;
        break;
      }
    }
    EXPECT_GT(positions, 100);
  }
}

TEST(PassSearchWork, AMeanMotionDerivativeSgpFourLeavesAsideNeitherSlowsNorChangesIt) {
  const n4::ElementSet real = Iss();
  const double end = kTwoDays.startUnix + kTwoDays.days * 86400;
  const double realBound = Sgp4(real)->SpeedBoundKmS(kTwoDays.startUnix, end);
  CountingTrack realTrack(Sgp4(real));
  const PassSearch expected = FindPasses(realTrack, kLandmark, kTwoDays);
  ASSERT_GE(expected.passes.size(), 10u);
  const double inf = std::numeric_limits<double>::infinity();
  for (const double nDot : {1e300, -1e300, 1e30, 0.99, inf, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(::testing::Message() << "nDot " << nDot);
    n4::ElementSet hostile = real;
    hostile.nDot = nDot;
    // The bound the steps are made from stays near the real set's (it was 1e300 km/s) ...
    const double bound = Sgp4(hostile)->SpeedBoundKmS(kTwoDays.startUnix, end);
    ASSERT_GT(bound, 0.5 * realBound);
    ASSERT_LT(bound, 2 * realBound);
    // ... so the search asks for about as many positions, and finds the same passes.
    CountingTrack track(Sgp4(hostile));
    const PassSearch found = FindPasses(track, kLandmark, kTwoDays);
    EXPECT_LT(track.positions, 2 * realTrack.positions);
    EXPECT_EQ(found.outcome, PassOutcome::Passes);
    ASSERT_EQ(found.passes.size(), expected.passes.size());
    for (std::size_t k = 0; k < found.passes.size(); ++k) {
      ASSERT_TRUE(found.passes[k].aosUnix && found.passes[k].losUnix);
      EXPECT_NEAR(*found.passes[k].aosUnix, *expected.passes[k].aosUnix, 0.01);
      EXPECT_NEAR(*found.passes[k].losUnix, *expected.passes[k].losUnix, 0.01);
      EXPECT_NEAR(found.passes[k].culminationElevationDeg, expected.passes[k].culminationElevationDeg, 0.001);
    }
  }
}

TEST(PassSearchWork, ASearchAskedToStopEndsAtOnceWithThePassesOverByThen) {
  const n4::ElementSet iss = Iss();
  CountingTrack whole(Sgp4(iss));
  const PassSearch all = FindPasses(whole, kLandmark, kTwoDays);
  ASSERT_GE(all.passes.size(), 10u);

  // Asked before it starts: nothing but the first position.
  std::stop_source before;
  before.request_stop();
  CountingTrack early(Sgp4(iss));
  const PassSearch none = FindPasses(early, kLandmark, kTwoDays, before.get_token());
  EXPECT_EQ(none.outcome, PassOutcome::Cancelled);
  EXPECT_TRUE(none.passes.empty());
  EXPECT_LE(early.positions, 1);

  // Asked halfway through (by the track itself, at its position number `half`): it ends
  // within the step it is in, with the passes over by then as the whole search has them.
  const long half = whole.positions / 2;
  std::stop_source during;
  CountingTrack midway(Sgp4(iss), during, half);
  const PassSearch part = FindPasses(midway, kLandmark, kTwoDays, during.get_token());
  EXPECT_EQ(part.outcome, PassOutcome::Cancelled);
  EXPECT_LT(midway.positions, half + whole.positions / 20);
  EXPECT_GT(part.passes.size(), 0u);
  EXPECT_LT(part.passes.size(), all.passes.size());
  for (std::size_t k = 0; k < part.passes.size(); ++k) {
    ASSERT_TRUE(part.passes[k].losUnix);
    EXPECT_EQ(*part.passes[k].losUnix, *all.passes[k].losUnix);
  }
}

}  // namespace
