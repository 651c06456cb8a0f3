// The screening against a dense brute force on made-up element sets built so that their
// encounters happen inside the window: a head-on crossing, a near-right-angle crossing, both
// between grid instants, a co-orbital pair below the miss distance all day, a geostationary
// pair, and an element set SGP4 refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stop_token>
#include <vector>

#include "orbit/Sgp4.h"
#include "orbit/TwoLine.h"
#include "orbit/Sgp4Batch.h"
#include "screening/Screening.h"
#include "screening/StatePropagation.h"

namespace n4::screening {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kEpochWhole = 2460000.5;             // 2023-02-24 00:00 UTC
constexpr std::int64_t kEpochUnix = 1677283200;        // the same instant
constexpr std::int64_t kStartUnix = kEpochUnix + 3600;  // the window starts an hour after the epoch

struct Vec {
  double x, y, z;
};
Vec Of(const double v[3]) { return {v[0], v[1], v[2]}; }
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Len(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Unit(Vec a) {
  const double l = Len(a);
  return {a.x / l, a.y / l, a.z / l};
}

// An angle as an element set's field holds it, in [0, 360) degrees.
double Wrap360(double deg) {
  const double w = std::fmod(deg, 360.0);
  return w < 0 ? w + 360.0 : w;
}

sgp4::Elements Orbit(double inclDeg, double raanDeg, double ecc, double argpDeg, double meanAnomalyDeg, double revPerDay) {
  sgp4::Elements e;
  e.epochJDWhole = kEpochWhole;
  e.epochJDFraction = 0;
  e.bstar = 1e-5;
  e.inclDeg = inclDeg, e.raanDeg = Wrap360(raanDeg), e.ecc = ecc, e.argpDeg = Wrap360(argpDeg);
  e.meanAnomalyDeg = Wrap360(meanAnomalyDeg), e.meanMotion = revPerDay;
  return e;
}

// An orbit whose satellite stands where `target`'s does at `minutes` after the epoch, crossing
// its path at the angle nearest angleDeg: its plane (inclination in whole degrees) is laid
// through that point, then its node, mean anomaly and mean motion corrected on SGP4 until the
// two positions agree.
sgp4::Elements Crossing(const sgp4::Elements& target, double minutes, double angleDeg, double bstar = 1e-5) {
  const sgp4::State a = sgp4::Propagator(target).At(minutes);
  const Vec p = Of(a.r);
  sgp4::Elements best;
  double bestMiss = 1e9;
  for (int inclDeg = 1; inclDeg < 180; ++inclDeg) {
    const double si = std::sin(inclDeg * kDeg), ci = std::cos(inclDeg * kDeg);
    // The plane's normal (sin W sin i, -cos W sin i, cos i) is perpendicular to p.
    const double ca = si * p.x, cb = -si * p.y, cc = -ci * p.z;
    const double r = std::hypot(ca, cb), phi = std::atan2(cb, ca);
    if (std::abs(cc) >= r) continue;
    for (double node : {std::asin(cc / r) - phi, kPi - std::asin(cc / r) - phi}) {
      const Vec h{std::sin(node) * si, -std::cos(node) * si, ci};
      const Vec n{std::cos(node), std::sin(node), 0};
      const double u = std::atan2(Dot(p, Cross(h, n)), Dot(p, n));
      const Vec dir = Unit(Cross(h, p));
      const double angle = std::acos(std::clamp(Dot(dir, Unit(Of(a.v))), -1.0, 1.0)) / kDeg;
      const double miss = std::abs(angle - angleDeg);
      if (miss >= bestMiss) continue;
      bestMiss = miss;
      best = Orbit(inclDeg, node / kDeg, 1e-4, 0, u / kDeg - target.meanMotion * 360 * minutes / 1440, target.meanMotion);
      best.bstar = bstar;
    }
  }
  for (int k = 0; k < 8; ++k) {
    const sgp4::State b = sgp4::Propagator(best).At(minutes);
    const Vec pb = Of(b.r), e = Sub(pb, p);
    const Vec along = Unit(Of(b.v)), h = Unit(Cross(pb, Of(b.v))), radial = Unit(pb);
    best.meanAnomalyDeg -= Dot(e, along) / Len(pb) / kDeg;
    const Vec turn{-pb.y, pb.x, 0};  // d(position)/d(node)
    best.raanDeg -= Dot(e, h) / Dot(turn, h) / kDeg;
    best.meanMotion *= 1 + 1.5 * Dot(e, radial) / Len(pb);
    best.meanAnomalyDeg = Wrap360(best.meanAnomalyDeg);
    best.raanDeg = Wrap360(best.raanDeg);
  }
  return best;
}

// Every minimum of the pair's SGP4 distance below missKm, by the range rate's sign sampled each
// second, each root halved down to a microsecond, the better millisecond beside it, and the
// shallow ones merged as the screening documents.
struct Found {
  std::int64_t ms;  // from the start
  double missKm;
};
std::vector<Found> BruteForce(const sgp4::Propagator& pa, const sgp4::Propagator& pb, double days, double missKm,
                              std::int64_t startUnix = kStartUnix) {
  const double startWhole = 2440587.5 + static_cast<double>(startUnix / 86400);
  const double startFraction = static_cast<double>(startUnix % 86400) / 86400;
  auto state = [&](double t, bool& ok) {
    const double f = startFraction + t / 86400;
    const sgp4::State a = pa.AtJD(startWhole, f), b = pb.AtJD(startWhole, f);
    ok = a.error == 0 && b.error == 0;
    const Vec d = Sub(Of(a.r), Of(b.r)), w = Sub(Of(a.v), Of(b.v));
    return std::pair{Dot(d, w), Len(d)};
  };
  const auto seconds = static_cast<int>(days * 86400);
  std::vector<Found> found;
  std::vector<double> distance(static_cast<std::size_t>(seconds) + 1);
  double previous = 0;
  for (int s = 0; s <= seconds; ++s) {
    bool ok = true;
    const auto [rate, d] = state(s, ok);
    if (!ok) break;
    distance[static_cast<std::size_t>(s)] = d;
    if (s > 0 && previous < 0 && rate >= 0) {
      double lo = s - 1, hi = s;
      while (hi - lo > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        (state(mid, ok).first < 0 ? lo : hi) = mid;
      }
      const auto ms = static_cast<std::int64_t>(std::floor(500 * (lo + hi)));
      const double d0 = state(ms / 1000.0, ok).second, d1 = state((ms + 1) / 1000.0, ok).second;
      const Found f = d1 < d0 ? Found{ms + 1, d1} : Found{ms, d0};
      if (f.missKm < missKm) found.push_back(f);
    }
    previous = rate;
  }
  // Of two minima with less than a metre's rise between them, the deeper.
  for (std::size_t k = 0; k + 1 < found.size();) {
    const auto first = static_cast<std::size_t>(found[k].ms / 1000), last = static_cast<std::size_t>(found[k + 1].ms / 1000 + 1);
    const double peak = *std::max_element(distance.begin() + static_cast<std::ptrdiff_t>(first),
                                          distance.begin() + static_cast<std::ptrdiff_t>(last + 1));
    if (peak - std::max(found[k].missKm, found[k + 1].missKm) >= kProminenceKm) {
      ++k;
      continue;
    }
    found.erase(found.begin() + static_cast<std::ptrdiff_t>(found[k + 1].missKm < found[k].missKm ? k : k + 1));
    if (k > 0) --k;
  }
  return found;
}

class ScreeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const sgp4::Elements leo = Orbit(51.6, 20, 2e-4, 40, 10, 15.5);
    sets_ = {
        leo,
        Crossing(leo, 60 + 47.3 / 60, 180),   // head-on, 47.3 s after a grid minute
        Crossing(leo, 60 + 212.71 / 60, 90),  // near right angle
        Orbit(97.5, 100, 1.0e-3, 90, 0, 15.0),        // co-orbital pair: 2.4 km along-track,
        Orbit(97.5, 100, 1.2e-3, 90, 0.02, 15.0),     // and an eccentricity difference
        Orbit(0.05, 80, 2e-4, 0, 200, 1.0027),        // geostationary pair, ~7 km apart
        Orbit(0.06, 80, 3e-4, 0, 200.01, 1.0027),
        Orbit(51.6, 20, 1.5, 40, 10, 15.5),           // refused by SGP4: eccentricity over 1
    };
    // The crossing orbits were laid on the LEO satellite at its epoch minutes 60 + ..., i.e.
    // inside the window that starts an hour after the epoch.
  }
  std::vector<sgp4::Elements> sets_;
};

TEST_F(ScreeningTest, FindsEveryMinimumTheBruteForceFinds) {
  constexpr double kMiss = 25;
  constexpr double kDays = 1;
  const Result result = Screen(sets_, {kStartUnix, kDays, kMiss, std::nullopt});
  EXPECT_EQ(result.figures.satellites, sets_.size() - 1);
  std::vector<sgp4::Propagator> props;
  for (const auto& e : sets_) props.emplace_back(e);

  std::size_t expected = 0;
  for (std::size_t i = 0; i < sets_.size(); ++i)
    for (std::size_t j = i + 1; j < sets_.size(); ++j) {
      const std::vector<Found> brute = BruteForce(props[i], props[j], kDays, kMiss);
      expected += brute.size();
      std::vector<Conjunction> mine;
      for (const Conjunction& c : result.events)
        if (c.first == i && c.second == j) mine.push_back(c);
      ASSERT_EQ(mine.size(), brute.size()) << "pair " << i << "," << j;
      for (std::size_t k = 0; k < brute.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(mine[k].tcaUnixMs - kStartUnix * 1000), static_cast<double>(brute[k].ms), 1)
            << "pair " << i << "," << j;
        EXPECT_NEAR(mine[k].missKm, brute[k].missKm, 0.001) << "pair " << i << "," << j;
      }
    }
  EXPECT_EQ(result.events.size(), expected);

  // Each designed pair meets inside the window: head-on about 15 km/s, the right angle about
  // 11 km/s, the slow pairs below the miss distance many times.
  auto events = [&](std::size_t i, std::size_t j) {
    std::vector<Conjunction> out;
    for (const Conjunction& c : result.events)
      if (c.first == i && c.second == j) out.push_back(c);
    return out;
  };
  ASSERT_FALSE(events(0, 1).empty());
  EXPECT_GT(events(0, 1).front().speedKmS, 14.5);
  EXPECT_LT(events(0, 1).front().missKm, 5);
  ASSERT_FALSE(events(0, 2).empty());
  EXPECT_NEAR(events(0, 2).front().speedKmS, 7.7 * std::sqrt(2.0), 0.3);
  EXPECT_LT(events(0, 2).front().missKm, 5);
  EXPECT_GT(events(3, 4).size(), 10u);
  EXPECT_FALSE(events(5, 6).empty());
  EXPECT_TRUE(events(0, 7).empty());

  // Each printed TCA: SGP4's distance there is the printed miss, and no more than a
  // millisecond either side; rows in time order; ages from the common epoch.
  for (std::size_t k = 0; k < result.events.size(); ++k) {
    const Conjunction& c = result.events[k];
    auto distance = [&](std::int64_t ms) {
      const double f = static_cast<double>(ms - kEpochUnix * 1000) / 86400000.0;
      const sgp4::State a = props[c.first].AtJD(kEpochWhole, f), b = props[c.second].AtJD(kEpochWhole, f);
      return Len(Sub(Of(a.r), Of(b.r)));
    };
    EXPECT_NEAR(distance(c.tcaUnixMs), c.missKm, 1e-9);
    EXPECT_LE(c.missKm, distance(c.tcaUnixMs - 1) + 1e-9);
    EXPECT_LE(c.missKm, distance(c.tcaUnixMs + 1) + 1e-9);
    EXPECT_NEAR(c.daysSinceEpochFirst, static_cast<double>(c.tcaUnixMs - kEpochUnix * 1000) / 86400000.0, 1e-9);
    if (k > 0) {
      EXPECT_LE(result.events[k - 1].tcaUnixMs, c.tcaUnixMs);
    }
  }
}

TEST_F(ScreeningTest, OneSatellitesPairsAreThoseOfTheWholeScreening) {
  const Result all = Screen(sets_, {kStartUnix, 1, 25, std::nullopt});
  for (std::size_t primary : {0u, 3u, 5u}) {
    const Result one = Screen(sets_, {kStartUnix, 1, 25, primary});
    std::vector<std::int64_t> expected, got;
    for (const Conjunction& c : all.events)
      if (c.first == primary || c.second == primary) expected.push_back(c.tcaUnixMs);
    for (const Conjunction& c : one.events) got.push_back(c.tcaUnixMs);
    EXPECT_EQ(got, expected) << "primary " << primary;
    EXPECT_FALSE(got.empty());
  }
  // The shells leave the geostationary pair out of the LEO satellite's screening.
  EXPECT_EQ(Screen(sets_, {kStartUnix, 1, 25, 0u}).figures.screened, 3u);
}

// The grid may come from the scalar propagator or from the batch one on any vector width: the
// events are the same, since refinement is on the scalar model and the grids agree within 1e-9 km.
TEST_F(ScreeningTest, EveryPropagationOfTheGridGivesTheSameEvents) {
  Options scalar;
  scalar.propagate = PropagateScalar;
  const Result want = Screen(sets_, {kStartUnix, 1, 25, std::nullopt}, scalar);
  ASSERT_FALSE(want.events.empty());
  for (sgp4::BatchPath path : {sgp4::BatchPath::kScalar, sgp4::BatchPath::kAvx2, sgp4::BatchPath::kAvx512}) {
    if (!sgp4::BatchPathAvailable(path)) continue;
    Options options;
    options.propagate = PropagateBatch(path);
    const Result got = Screen(sets_, {kStartUnix, 1, 25, std::nullopt}, options);
    ASSERT_EQ(got.events.size(), want.events.size()) << sgp4::BatchPathName(path);
    for (std::size_t k = 0; k < want.events.size(); ++k) {
      EXPECT_EQ(got.events[k].first, want.events[k].first) << sgp4::BatchPathName(path);
      EXPECT_EQ(got.events[k].second, want.events[k].second);
      EXPECT_EQ(got.events[k].tcaUnixMs, want.events[k].tcaUnixMs);
      EXPECT_EQ(got.events[k].missKm, want.events[k].missKm);
    }
  }
}

// A stop asked for during the screening ends it after the block it is in: the events are the
// whole screening's up to there, and the result says it was cut short.
TEST_F(ScreeningTest, AStopEndsTheScreeningAfterItsBlock) {
  const Result all = Screen(sets_, {kStartUnix, 1, 25, std::nullopt});
  ASSERT_FALSE(all.cancelled);
  std::stop_source source;
  Options options;
  options.blockInstants = 16;
  int blocks = 0;
  options.progress = [&](double) {
    if (++blocks == 3) source.request_stop();
  };
  options.stop = source.get_token();
  const Result cut = Screen(sets_, {kStartUnix, 1, 25, std::nullopt}, options);
  EXPECT_TRUE(cut.cancelled);
  EXPECT_EQ(blocks, 3);
  const std::int64_t reached = kStartUnix * 1000 + 3 * 16 * 60 * 1000;
  for (const Conjunction& c : cut.events) EXPECT_LT(c.tcaUnixMs, reached);
  std::size_t before = 0;
  while (before < all.events.size() && all.events[before].tcaUnixMs < reached - 60 * 1000) ++before;
  EXPECT_GE(cut.events.size(), before);
}

TEST_F(ScreeningTest, AFailingSatelliteDropsOutFromTheInstantItFails) {
  // A low satellite and one that meets it head-on twice an orbit, further apart each time,
  // until heavy drag brings it down within the day.
  const sgp4::Elements low = Orbit(51.6, 20, 2e-4, 40, 10, 16.2);
  std::vector<sgp4::Elements> sets = {low, Crossing(low, 90, 180, 0.05)};
  sgp4::Propagator decaying(sets[1]);
  double failsAt = 0;
  for (double t = 60; t < 60 + 1440; t += 1)
    if (decaying.At(t).error != 0) {
      failsAt = t;
      break;
    }
  ASSERT_GT(failsAt, 120) << "the made-up decay must fall inside the window";
  const Result result = Screen(sets, {kStartUnix, 1, 8000, std::nullopt});
  ASSERT_FALSE(result.events.empty());
  for (const Conjunction& c : result.events)
    EXPECT_LT(static_cast<double>(c.tcaUnixMs - kEpochUnix * 1000) / 60000.0, failsAt);
}

}  // namespace
}  // namespace n4::screening

namespace n4::screening {
namespace {

// A servicing vehicle docked to a geostationary satellite (element sets of the bundled
// catalogue): 1.4 km apart, their range rate so flat that the cubic's root stands seconds away
// from SGP4's. Its one minimum in the first 2.4 hours is found.
TEST(ScreeningDocked, FindsTheFlatMinimumOfADockedPair) {
  sgp4::Elements intelsat, mev;
  ASSERT_EQ(sgp4::ParseTwoLine("1 28358U 04022A   25276.92532919  .00000000  00000+0  00000+0 0  9994",
                               "2 28358   0.0218 197.7328 0001042  27.8140 119.4619  1.00267974 77983", intelsat),
            "");
  ASSERT_EQ(sgp4::ParseTwoLine("1 46113U 20056B   25276.35444698  .00000000  00000+0  00000+0 0  9991",
                               "2 46113   0.0219 194.6058 0000958  25.5059 278.8201  1.00270038 19177", mev),
            "");
  constexpr std::int64_t kStart = 1759536000;  // 2025-10-04 00:00 UTC
  const std::vector<Found> brute = BruteForce(sgp4::Propagator(intelsat), sgp4::Propagator(mev), 0.1, 5, kStart);
  ASSERT_EQ(brute.size(), 1u);
  for (double step : {30.0, 60.0, 180.0}) {
    Options options;
    options.gridStepSec = step;
    const std::vector<sgp4::Elements> sets = {intelsat, mev};
    const Result result = Screen(sets, {kStart, 0.1, 5, std::nullopt}, options);
    ASSERT_EQ(result.events.size(), 1u) << "grid step " << step;
    EXPECT_NEAR(static_cast<double>(result.events[0].tcaUnixMs - kStart * 1000), static_cast<double>(brute[0].ms), 1);
    EXPECT_NEAR(result.events[0].missKm, brute[0].missKm, 0.001);
  }
}

// Two circular orbits in one plane, 20 km apart in height: the lower overtakes the higher near
// the middle of the day, their least distance almost all in height. The hash's bands of
// distance from the centre must take the pair in (a band test narrower than the miss distance
// loses it), on every cell depth and with one or two boxes a step.
TEST(ScreeningShells, FindsAMinimumAcrossTwoHeights) {
  constexpr double kMu = 398600.8;
  const double nHigh = 15.2, aHigh = std::cbrt(kMu / std::pow(nHigh * 2 * kPi / 86400, 2));
  const double nLow = std::sqrt(kMu / std::pow(aHigh - 20, 3)) * 86400 / (2 * kPi);
  // The lower one starts behind by what it gains in half a day.
  const double lead = (nLow - nHigh) * 360 * 0.5;
  const std::vector<sgp4::Elements> sets = {Orbit(51.6, 200, 1e-4, 0, 30, nHigh),
                                            Orbit(51.6, 200, 1e-4, 0, 30 - lead, nLow)};
  const std::vector<Found> brute = BruteForce(sgp4::Propagator(sets[0]), sgp4::Propagator(sets[1]), 1, 25);
  ASSERT_EQ(brute.size(), 1u);
  EXPECT_GT(brute[0].missKm, 18);
  for (double radialKm : {20.0, 5.0, 50.0})
    for (int parts : {1, 2}) {
      Options options;
      options.radialCellKm = radialKm;
      options.subSteps = parts;
      const Result result = Screen(sets, {kStartUnix, 1, 25, std::nullopt}, options);
      ASSERT_EQ(result.events.size(), 1u) << "band " << radialKm << " km, " << parts << " boxes";
      EXPECT_NEAR(static_cast<double>(result.events[0].tcaUnixMs - kStartUnix * 1000), static_cast<double>(brute[0].ms), 1);
      EXPECT_NEAR(result.events[0].missKm, brute[0].missKm, 0.001);
    }
}

}  // namespace
}  // namespace n4::screening
