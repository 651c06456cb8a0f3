// The pass search on made-up tracks whose elevation over the landmark is known in closed
// form: a long pass with two highest points (the higher one is the culmination), a track the
// model stops placing during the window, and a brief low pass between two samples far apart.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sky/Sky.h"

namespace {

using namespace n4::sky;

constexpr double kDeg = 3.14159265358979323846 / 180;
const Observer kEquator{0, 0, 0};  // up +X, east +Y, north +Z in the usual axes

// A satellite at a fixed range toward azimuth 90 and the elevation elevationDeg(t), for the
// observer on the equator at 0 E; no position from `lostAt` on.
class MadeUpTrack final : public SatelliteTrack {
 public:
  MadeUpTrack(std::function<double(double)> elevationDeg, double rangeKm, double speedKmS, double lostAt = 1e300)
      : elevation_(std::move(elevationDeg)), range_(rangeKm), speed_(speedKmS), lostAt_(lostAt) {}
  bool EarthFixedAt(double t, EarthFixed& out) const override {
    if (t >= lostAt_) return false;
    const EarthFixed o = ObserverPosition(kEquator);
    const double e = elevation_(t) * kDeg;
    // Usual axes (up, east, north) = (X, Y, Z); the program's axes are (Y, Z, X).
    const double X = range_ * std::sin(e), Y = range_ * std::cos(e);
    out = {o.x + Y, o.y, o.z + X};
    return true;
  }
  double PeriodSec() const override { return 6000; }
  double SpeedBoundKmS(double, double) const override { return speed_; }

 private:
  std::function<double(double)> elevation_;
  double range_, speed_, lostAt_;
};

// The fastest elevation change of f (deg/s) as a speed bound at range r.
double Bound(double degPerSec, double rangeKm) { return degPerSec * kDeg * rangeKm * 1.01; }

TEST(PassEdges, TheHigherOfTwoHighestPointsIsTheCulmination) {
  // 30 sin(2 pi t / 12000) + 8 sin(2 pi t / 2000) - 5: one long pass with several maxima.
  auto e = [](double t) { return 30 * std::sin(2 * M_PI * t / 12000) + 8 * std::sin(2 * M_PI * t / 2000) - 5; };
  const MadeUpTrack track(e, 20000, Bound(30 * 2 * M_PI / 12000 + 8 * 2 * M_PI / 2000, 20000));
  const PassSearch found = FindPasses(track, kEquator, {0, 12000.0 / 86400, 0});
  // The highest point by a fine scan of the formula itself.
  double best = 0, bestT = 0;
  for (double t = 0; t < 12000; t += 0.01)
    if (e(t) > best) best = e(t), bestT = t;
  ASSERT_EQ(found.passes.size(), 1u);
  EXPECT_NEAR(found.passes[0].culminationUnix, bestT, 0.05);
  EXPECT_NEAR(found.passes[0].culminationElevationDeg, best, 1e-6);
  EXPECT_NEAR(found.passes[0].culminationAzimuthDeg, 90, 1e-9);
}

TEST(PassEdges, ABriefLowPassIsNotSteppedOver) {
  // Far below the horizon, then 0.05 deg above it for a few seconds around t = 5000.
  auto e = [](double t) { return 0.05 - 60 * std::pow((t - 5000) / 5000, 2); };
  const MadeUpTrack track(e, 3000, Bound(60 * 2.0 / 5000, 3000));
  const PassSearch found = FindPasses(track, kEquator, {0, 10000.0 / 86400, 0});
  ASSERT_EQ(found.passes.size(), 1u);
  const double half = 5000 * std::sqrt(0.05 / 60);  // 144 ms
  ASSERT_TRUE(found.passes[0].aosUnix && found.passes[0].losUnix);
  EXPECT_NEAR(*found.passes[0].aosUnix, 5000 - half, 0.01);
  EXPECT_NEAR(*found.passes[0].losUnix, 5000 + half, 0.01);
}

TEST(PassEdges, NoPositionEndsTheWindowAndKeepsThePassesBefore) {
  // A 500 s pass starting every 1000 s; no position from t = 3300, inside the fourth pass.
  auto e = [](double t) { return 20 * std::sin(2 * M_PI * t / 1000); };
  const MadeUpTrack track(e, 5000, Bound(20 * 2 * M_PI / 1000, 5000), 3300);
  const PassSearch found = FindPasses(track, kEquator, {0, 1, 0});
  EXPECT_EQ(found.outcome, PassOutcome::NoPosition);
  ASSERT_TRUE(found.lostUnix);
  EXPECT_NEAR(*found.lostUnix, 3300, 0.02);
  ASSERT_EQ(found.passes.size(), 4u);
  EXPECT_FALSE(found.passes[0].aosUnix);  // in progress at the start (elevation 0 at t = 0)
  EXPECT_NEAR(*found.passes[1].aosUnix, 1000, 0.01);
  EXPECT_NEAR(*found.passes[2].losUnix, 2500, 0.01);
  EXPECT_NEAR(*found.passes[3].aosUnix, 3000, 0.01);
  EXPECT_FALSE(found.passes[3].losUnix);  // lost before it set
  // Lost from the start: nothing at all.
  const MadeUpTrack gone(e, 5000, 1, 0);
  const PassSearch none = FindPasses(gone, kEquator, {0, 1, 0});
  EXPECT_EQ(none.outcome, PassOutcome::NoPosition);
  EXPECT_TRUE(none.passes.empty());
}

}  // namespace
