// The per-entry arithmetic of the drawing cycle on eccentric, inclined orbits days away from
// their epochs with a changing mean motion: mean motion and anomaly with both rate terms,
// Kepler's equation, the semi-axes, the drift of node and perigee, the placement in the three
// frames, the ground point and the speed. Expected values come from textbook forms worked out
// here (true anomaly and argument of latitude, atan2, vis-viva), not from the code's steps.
// Also: the globe wireframe of a cycle is turned by the Earth's turn of the cycle before.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "control/Tracking.h"
#include "display/DisplayFixture.h"
#include "orbit/KeplerState.h"
#include "display/OrbitDraw.h"
#include "orbit/Frames.h"

namespace n4::testing_display {
namespace {

struct ArcCase {
  const char* name;
  double daysSinceEpoch;  // negative: the epoch lies after the clock reading
  double revPerDay, nDot, ecc, incl, raan, argp, meanAnomaly;
};

class EccentricInclinedOrbit : public DisplayTest, public ::testing::WithParamInterface<ArcCase> {};

double Rad(double deg) { return deg * (M_PI / 180); }
double Deg(double rad) { return rad * (180 / M_PI); }

// Kepler's equation E - e sin E = M by Newton's method in radians from E = M + e sin M.
double SolveKepler(double Mrad, double e) {
  double E = Mrad + e * std::sin(Mrad);
  for (int k = 0; k < 100; ++k) E -= (E - e * std::sin(E) - Mrad) / (1 - e * std::cos(E));
  return E;
}

TEST_P(EccentricInclinedOrbit, EveryDerivedFieldMatchesTheOrbitalElements) {
  const ArcCase& c = GetParam();
  const double startJD = kReadingJD - 7.5 / 24;  // the Earth has turned since the start
  StartTracking(startJD);
  ElementSet sat;
  sat.name = std::string("ARC");
  sat.meanMotion = c.revPerDay, sat.nDot = c.nDot, sat.ecc = c.ecc, sat.incl = c.incl;
  sat.raan = c.raan, sat.argp = c.argp, sat.meanAnomaly = c.meanAnomaly;
  sat.epochJD = kReadingJD - c.daysSinceEpoch;
  const int i = Add(sat);

  OrbitDraw();

  const double dt = c.daysSinceEpoch;
  const double R = kEarthRadiusKm, mu = kEarthMu;
  // Mean motion and mean anomaly with the rate of the mean motion.
  const double n = c.revPerDay + c.nDot * dt;
  double M = std::fmod(c.meanAnomaly + 360 * (c.revPerDay * dt + 0.5 * c.nDot * dt * dt), 360.0);
  if (M < 0) M += 360;
  const double E = SolveKepler(Rad(M), c.ecc);
  // Semi-axes from Kepler's third law; secular drift 0.174 rad/day * (R/a)^3.5.
  const double a = std::cbrt(mu / std::pow(2 * M_PI * n, 2));
  const double b = a * std::sqrt(1 - c.ecc * c.ecc);
  const double drift = Deg(0.174) * std::pow(R / a, 3.5) * dt;  // deg
  const double node = c.raan - drift * std::cos(Rad(c.incl));
  const double perigee = c.argp + drift * (2 - 2.5 * std::pow(std::sin(Rad(c.incl)), 2));
  // Position from the true anomaly and the argument of latitude.
  const double r = a * (1 - c.ecc * std::cos(E));
  const double nu = std::atan2(std::sqrt(1 - c.ecc * c.ecc) * std::sin(E), std::cos(E) - c.ecc);
  const double u = Rad(perigee) + nu;
  const double nodeLon = Rad(node - ExpectedSiderealDeg(kReadingJD));  // node over this longitude
  // Earth-fixed frame: y the pole, z toward longitude 0, x toward longitude 90 E.
  const double nx = std::sin(nodeLon), nz = std::cos(nodeLon);  // toward the node
  const double ex = std::cos(nodeLon), ez = -std::sin(nodeLon);  // 90 deg east of the node
  const double fx = r * (std::cos(u) * nx + std::sin(u) * std::cos(Rad(c.incl)) * ex);
  const double fy = r * std::sin(u) * std::sin(Rad(c.incl));
  const double fz = r * (std::cos(u) * nz + std::sin(u) * std::cos(Rad(c.incl)) * ez);
  const double latitude = Deg(std::asin(fy / r));
  const double longitude = Deg(std::atan2(fx, fz));
  // Space frame: the ground point turned east by the Earth's turn since the start.
  const double theta0 = Frac(kSolarDaySec / kSiderealDaySec * (kReadingJD - startJD)) * 360;
  const double h = r * std::cos(Rad(latitude));
  const double sx = h * std::sin(Rad(longitude + theta0)), sy = fy, sz = h * std::cos(Rad(longitude + theta0));
  // View frame: tilted about x.
  const double tau = Rad(s.settings.tiltDeg);
  const double vy = sy * std::cos(tau) - sz * std::sin(tau), vz = sy * std::sin(tau) + sz * std::cos(tau);

  const KeplerOrbit& orbit = Orbit(i);
  const SatState& got = Sat(i);
  EXPECT_NEAR(orbit.meanMotionNow, n, 1e-12);
  EXPECT_NEAR(orbit.meanAnomalyNow, M, 1e-8);
  EXPECT_NEAR(orbit.eccAnomaly, Deg(E), 1e-8);
  EXPECT_NEAR(orbit.semiMajor, a, 1e-7);
  EXPECT_NEAR(orbit.semiMinor, b, 1e-7);
  EXPECT_NEAR(orbit.raanNow, node, 1e-9);
  EXPECT_NEAR(orbit.argpNow, perigee, 1e-9);
  EXPECT_NEAR(got.radius, r, 1e-6);
  EXPECT_NEAR(got.altitude, r - R, 1e-6);
  EXPECT_NEAR(got.latitude, latitude, 1e-8);
  EXPECT_NEAR(got.longitude, longitude, 1e-8);
  EXPECT_NEAR(got.spaceX, sx, 1e-6);
  EXPECT_NEAR(got.spaceY, sy, 1e-6);
  EXPECT_NEAR(got.spaceZ, sz, 1e-6);
  EXPECT_NEAR(got.viewX, sx, 1e-6);
  EXPECT_NEAR(got.viewY, vy, 1e-6);
  EXPECT_NEAR(got.viewZ, vz, 1e-6);
  EXPECT_NEAR(got.speed, std::sqrt(mu * (2 / r - 1 / a)) / 86400, 1e-10);  // vis-viva, km/s
}

INSTANTIATE_TEST_SUITE_P(
    DaysFromEpoch, EccentricInclinedOrbit,
    ::testing::Values(ArcCase{"MolniyaThreeDaysOn", 3.25, 2.006, 1e-4, 0.72, 63.4, 250, 270, 10},
                      ArcCase{"LowRetrogradeTwelveDaysOnDecaying", 12.5, 14.2, -3e-4, 0.05, 98.7, 20, 80, 300},
                      ArcCase{"TransferOrbitEpochAheadOfTheClock", -2.75, 5, 5e-5, 0.3, 28.5, 330, 45, 170}),
    RowName<ArcCase>);

// wframe runs before the satellite pass, so the globe of a cycle is turned by the Earth's turn
// that the previous cycle left, not by the one this cycle computes.
TEST_F(DisplayTest, WireframeOfACycleUsesThePreviousEarthTurn) {
  StartTracking(kReadingJD - 7.5 / 24);  // this cycle's turn: about 112.8 deg
  s.tracking.cycle.sky.earthTurnDeg = 40;  // left by the previous cycle
  // One triangle in both orientations (one of them always faces the viewer); vertex 0 on the
  // equator at longitude 0, one Earth radius out.
  const double vertices[3][3] = {{0, 0, 100}, {0, 100, 0}, {100, 0, 0}};
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) s.globe.vertices[k + 1][j + 1] = vertices[k][j];
  s.globe.vertexCount = 3;
  const int faces[2][3] = {{0, 1, 2}, {0, 2, 1}};
  for (int f = 0; f < 2; ++f) {
    s.globe.faces[f + 1][1] = 3;
    for (int j = 0; j < 3; ++j) s.globe.faces[f + 1][2 + j] = faces[f][j];
  }
  s.globe.faceCount = 2;

  TrackingCycle(s, ui, clock);

  ASSERT_GT(EarthTurnDeg(), 100);  // the cycle did compute a new turn
  const double rho = Rad(40), tau = Rad(s.settings.tiltDeg), R = kEarthRadiusKm;
  const double x = R * std::sin(rho), y = -R * std::cos(rho) * std::sin(tau);
  bool found = false;
  for (const fake::DrawOp& op : Globe().ops)
    if (op.kind == fake::DrawOp::Line &&
        std::hypot(op.x - (150.5 + x * 150.5 / 45000), op.y - (150.5 - y * 150.5 / 45000)) < 1e-9)
      found = true;
  EXPECT_TRUE(found) << "no wireframe line starts where the previous turn puts vertex 0";
}

// The cycle places each entry with the turns of the cycle worked out once; the result must be
// the one OrbitSet gives, bit for bit, for any elements and any turn and tilt.
TEST_F(DisplayTest, CyclePlacementIsOrbitSetBitForBit) {
  std::mt19937 random(4242);
  std::uniform_real_distribution<double> unit(0, 1);
  const kepler::CycleValues c = kepler::CycleValuesFor(kReadingJD);
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (int k = 0; k < 2000; ++k) {
    const SkyAngles sky{720 * unit(random) - 360, 360 * unit(random), 180 * unit(random) - 90};
    ElementSet sat;
    sat.ecc = k % 10 == 0 ? 0 : 0.9 * unit(random);
    sat.incl = k % 7 == 0 ? 0 : 180 * unit(random);
    sat.raan = 360 * unit(random), sat.argp = 360 * unit(random);
    kepler::Derived d;
    d.dt = 40 * unit(random) - 20;
    d.meanMotionNow = 0.5 + 16 * unit(random);
    d.eccAnomaly = 360 * unit(random);
    kepler::Place(c, Prepare(sky), sat, d);
    double v[9] = {}, latitude = 0, longitude = 0;
    OrbitSet(sky, 1, sat.ecc, d.semiMajor, d.semiMinor, d.eccAnomaly, sat.incl, d.raanNow, d.argpNow, v[0], v[1],
             v[2], v[3], v[4], v[5], v[6], latitude, longitude);
    const double got[9] = {d.viewX, d.viewY, d.viewZ, d.spaceX, d.spaceY, d.spaceZ, d.radius, d.latitude,
                           d.longitude};
    const double want[9] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], latitude, longitude};
    for (int j = 0; j < 9; ++j) ASSERT_TRUE(same(got[j], want[j])) << "case " << k << " value " << j;
  }
}

}  // namespace
}  // namespace n4::testing_display
