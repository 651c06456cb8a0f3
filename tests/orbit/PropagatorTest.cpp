// The propagator interface: the Keplerian model's velocity is the derivative of its positions,
// its inertial frame is the one the drawing turns into Earth-fixed axes, and the factory gives
// the chosen model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "orbit/KeplerState.h"
#include "orbit/Propagator.h"

namespace {

using n4::ElementSet;
using n4::KeplerPropagator;
using n4::OrbitState;
using n4::UtcInstant;

struct OrbitRow {
  const char* name;
  double incl, raan, ecc, argp, meanAnomaly, meanMotion, nDot;
  double daysFromEpoch;
};

// Epochs near Julian date 0.5, where a date in one double resolves far below a microsecond, so
// that a finite difference over a second is not spoilt by the rounding of the time. The
// mean-motion rates are far above any real satellite's, so that the terms they bring (the
// semi-axes shrinking, the drift rates growing) stand out of the difference's error.
const OrbitRow kOrbits[] = {
    {"LowAndDecaying", 51.6, 247.4, 0.0006, 130.5, 325.0, 15.72, 0.05, 0.3},
    {"LowLongBeforeEpoch", 51.6, 247.4, 0.0006, 130.5, 325.0, 15.72, 0.05, -12.0},
    {"Molniya", 63.4, 40.0, 0.72, 270.0, 10.0, 2.006, 0.001, 3.7},
    {"SunSynchronousRetrograde", 98.2, 120.0, 0.0012, 80.0, 200.0, 14.57, 0.02, 20.0},
    {"NearEquatorialGeostationary", 0.05, 80.0, 0.0002, 300.0, 45.0, 1.0027, 0.0, 1.5},
};

ElementSet Elements(const OrbitRow& row) {
  ElementSet e;
  e.epochJD = 10.5;
  e.incl = row.incl, e.raan = row.raan, e.ecc = row.ecc, e.argp = row.argp;
  e.meanAnomaly = row.meanAnomaly, e.meanMotion = row.meanMotion, e.nDot = row.nDot;
  return e;
}

UtcInstant At(double jd) { return {std::floor(jd - 0.5) + 0.5, jd - (std::floor(jd - 0.5) + 0.5)}; }

class KeplerPropagatorOrbits : public testing::TestWithParam<OrbitRow> {};

TEST_P(KeplerPropagatorOrbits, VelocityIsTheDerivativeOfThePosition) {
  const OrbitRow& row = GetParam();
  const KeplerPropagator p(Elements(row));
  const double jd = 10.5 + row.daysFromEpoch;
  const double h = 1.0 / 86400;  // one second
  const OrbitState s = p.At(At(jd));
  ASSERT_EQ(s.error, 0);
  OrbitState around[4];
  const double steps[4] = {-2, -1, 1, 2};
  for (int k = 0; k < 4; ++k) {
    around[k] = p.At(At(jd + steps[k] * h));
    ASSERT_EQ(around[k].error, 0);
  }
  for (int j = 0; j < 3; ++j) {
    // Five-point central difference, km/s.
    const double d = (around[0].r[j] - 8 * around[1].r[j] + 8 * around[2].r[j] - around[3].r[j]) / 12;
    EXPECT_NEAR(s.v[j], d, 2e-7) << "axis " << j;
  }
}

TEST_P(KeplerPropagatorOrbits, TurnedBySiderealAngleIsTheDrawnEarthFixedPosition) {
  const OrbitRow& row = GetParam();
  const ElementSet e = Elements(row);
  const double jd = 10.5 + row.daysFromEpoch;
  const double siderealDeg = 123.4;
  const n4::PreparedSky sky = n4::Prepare(n4::SkyAngles{siderealDeg, 0, 0});
  n4::kepler::Derived d;
  ASSERT_TRUE(n4::kepler::EntryState(n4::kepler::CycleValuesFor(jd), sky, e, d));
  const OrbitState s = KeplerPropagator(e).At(At(jd));
  ASSERT_EQ(s.error, 0);
  // X toward the equinox and Z the pole are the drawing's z and y; Earth-fixed is the equinox
  // frame turned back about the pole by the sidereal angle.
  double x = s.r[1], z = s.r[0];
  n4::PoleTurn::Degrees(-siderealDeg).Apply(x, z);
  EXPECT_NEAR(x, d.spaceX, 1e-6);
  EXPECT_NEAR(s.r[2], d.spaceY, 1e-6);
  EXPECT_NEAR(z, d.spaceZ, 1e-6);
  // and the speed is the vis-viva speed the drawing shows, but for the drift.
  const double speed = std::sqrt(s.v[0] * s.v[0] + s.v[1] * s.v[1] + s.v[2] * s.v[2]);
  EXPECT_NEAR(speed, d.speed, 2e-3 * d.speed);
}

INSTANTIATE_TEST_SUITE_P(Orbits, KeplerPropagatorOrbits, testing::ValuesIn(kOrbits),
                         [](const testing::TestParamInfo<OrbitRow>& row) { return std::string(row.param.name); });

TEST(KeplerPropagator, InstantsWithoutAnOrbitSayWhy) {
  ElementSet e = Elements(kOrbits[0]);
  e.ecc = 1.2;
  EXPECT_EQ(KeplerPropagator(e).At(At(11)).error, n4::sgp4::kMeanEccentricity);
  e = Elements(kOrbits[0]);
  e.nDot = -2;  // the mean motion reaches 0 after 7.86 days
  EXPECT_EQ(KeplerPropagator(e).At(At(10.5 + 8)).error, n4::sgp4::kMeanMotion);
  EXPECT_EQ(KeplerPropagator(e).At(At(10.5 + 7)).error, 0);
  e = Elements(kOrbits[0]);
  e.meanAnomaly = NAN;
  EXPECT_EQ(KeplerPropagator(e).At(At(11)).error, n4::sgp4::kFieldOutOfRange);
}

TEST(MakePropagator, GivesTheChosenModel) {
  // Element fields without two-line lines: the Keplerian model places them, SGP4 reads the
  // lines and refuses.
  const ElementSet e = Elements(kOrbits[0]);
  EXPECT_EQ(n4::MakePropagator(n4::OrbitModelKind::Kepler, e)->At(At(11)).error, 0);
  EXPECT_EQ(n4::MakePropagator(n4::OrbitModelKind::Sgp4, e)->At(At(11)).error, n4::sgp4::kFieldOutOfRange);
}

}  // namespace
