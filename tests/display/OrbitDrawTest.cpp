// The drawing cycle: per-entry state, plotting on the three pictures, selection, entries
// below the surface or without an orbit, and the clock. Expected pixels are worked out here
// from the orbit geometry of a circular equatorial orbit (longitude = mean anomaly + node -
// sidereal angle; space frame = Earth-fixed turned by the Earth's turn; view = space tilted).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/DisplayFixture.h"
#include "display/OrbitDraw.h"

namespace n4::testing_display {
namespace {

using fake::DrawOp;

// The tests compare this with the colour of one-pixel dots and with both the outline and the fill
// of discs.
const ui::Rgb kRed{255, 0, 0};

// Satellite drawings on a picture: everything but the one-pixel-radius day/night boundary dots.
std::vector<DrawOp> SatelliteOps(const fake::FakePicture& pic) {
  std::vector<DrawOp> out;
  // Preset discs pass this filter because the fixture sets their radii to 3 and 2. A satellite
  // disc of radius 1 would be taken for a boundary dot and drop out of the counts.
  for (const DrawOp& op : pic.ops)
    if (!(op.kind == DrawOp::Circle && op.r == 1)) out.push_back(op);
  return out;
}

// Folds an angle into (-180, 180]. fmod keeps the sign of its argument, so the remainder lies
// within one turn of 0 and a single correction is enough: -190 becomes 170, and -180 becomes 180.
double WrapLongitude(double deg) {
  double l = std::fmod(deg, 360.0);
  if (l > 180) l -= 360;
  if (l <= -180) l += 360;
  return l;
}

// ---- Pixel of a known satellite on each picture ----

struct PixelCase {
  const char* name;
  double tiltDeg;
  double startHoursBefore;  // tracking started this long before the reading: the Earth's turn
  double longitudeDeg;      // where the satellite is put
  double revPerDay;
};

class KnownSatellitePixel : public DisplayTest, public ::testing::WithParamInterface<PixelCase> {};

// Puts a satellite over a chosen longitude, runs one cycle, and checks the chain in order: ground
// point and orbit size, view coordinates, then the pixel on each picture. A failure early in the
// chain explains those after it.
TEST_P(KnownSatellitePixel, LandsWhereTheGeometrySays) {
  const PixelCase& c = GetParam();
  s.settings.tiltDeg = c.tiltDeg;
  const double startJD = kReadingJD - c.startHoursBefore / 24;
  StartTracking(startJD);
  // The epoch equals the clock reading, so no motion or drift of the node builds up, and the mean
  // anomaly alone fixes the place: longitude plus sidereal angle.
  const int i = AddCircular("SAT-A", c.revPerDay, MeanAnomalyOverLongitude(c.longitudeDeg), kReadingJD);

  OrbitDraw();

  // Expected, from the definitions (tolerances: 1e-5 km, 1e-6 pixel).
  const double theta0 = Frac(kSolarDaySec / kSiderealDaySec * (kReadingJD - startJD)) * 360;
  const double lon = WrapLongitude(c.longitudeDeg);
  const double a = SemiMajorFor(c.revPerDay);
  const double ls = (lon + theta0) / 180 * kPi;  // longitude in the space frame
  const double t = c.tiltDeg / 180 * kPi;
  // The orbit is equatorial, so y is 0 in the space frame and the tilt about x merely splits z = a
  // cos(ls) between view y and view z. For 15 rev/day, a is about 6945 km; at longitude 40 without
  // tilt or turn, vx is about 4464 km and vz about 5320 km.
  const double vx = a * std::sin(ls), vy = -a * std::cos(ls) * std::sin(t), vz = a * std::cos(ls) * std::cos(t);
  // Hiding takes both conditions: inside the Earth's disc as seen by the viewer, and on the far
  // side. A satellite behind the Earth but outside the disc stays visible.
  const bool visible = !(std::hypot(vx, vy) < kEarthRadiusKm && vz < 0);

  const SatState& sat = Sat(i);
  EXPECT_NEAR(sat.latitude, 0, 1e-9);
  EXPECT_NEAR(sat.longitude, lon, 1e-9);
  EXPECT_NEAR(Orbit(i).semiMajor, a, 1e-6);
  EXPECT_NEAR(sat.altitude, a - kEarthRadiusKm, 1e-6);
  // kEarthMu goes with mean motions in revolutions per day, so the square root is in km per day
  // and the division by 86400 turns it into km/s.
  EXPECT_NEAR(sat.speed, std::sqrt(kEarthMu / a) / 86400, 1e-9);  // circular speed, km/s
  EXPECT_NEAR(sat.viewX, vx, 1e-5);
  EXPECT_NEAR(sat.viewY, vy, 1e-5);
  EXPECT_NEAR(sat.viewZ, vz, 1e-5);
  EXPECT_NEAR(EarthTurnDeg(), theta0, 1e-6);

  const auto map = SatelliteOps(Map());
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map[0].kind, DrawOp::Dot);
  EXPECT_EQ(map[0].colour, kRed);
  // Half the map's width, 302.5 pixels, stands for 180 degrees, so longitude 40 lands at about
  // 369.7. The equator is drawn 2 pixels above the middle of the picture, the same shift the map
  // markers have.
  EXPECT_NEAR(map[0].x, 302.5 + 302.5 / 180 * lon, 1e-6);
  EXPECT_NEAR(map[0].y, 150.5 - 2, 1e-6);

  const auto globe = SatelliteOps(Globe());
  const auto zoom = SatelliteOps(Zoom());
  // These sizes are asserted, not just expected, because the block below reads element 0, which
  // exists only for a visible satellite.
  ASSERT_EQ(globe.size(), visible ? 1u : 0u);
  ASSERT_EQ(zoom.size(), visible ? 1u : 0u);
  if (visible) {
    // Half a picture spans 45000 km on the globe and 10000 km on the zoom. Pixel rows grow
    // downward, hence the minus sign for y. With vx at 4464 km the columns are about 165.4 and
    // 142.5.
    EXPECT_NEAR(globe[0].x, 150.5 + vx * 150.5 / 45000, 1e-6);
    EXPECT_NEAR(globe[0].y, 150.5 - vy * 150.5 / 45000, 1e-6);
    EXPECT_NEAR(zoom[0].x, 98.5 + vx * 98.5 / 10000, 1e-6);
    EXPECT_NEAR(zoom[0].y, 98.5 - vy * 98.5 / 10000, 1e-6);
  }
}

// The rows reach both outcomes of the visibility rule. DateLineEast ends up behind the disc and is
// expected on the map alone. The geostationary row is also on the far side, but about 29900 km
// from the axis of view, so it must be drawn, even on the zoom, where its row of about 391 lies
// beyond the 197-pixel picture.
INSTANTIATE_TEST_SUITE_P(
    CircularEquatorial, KnownSatellitePixel,
    ::testing::Values(PixelCase{"NoTiltNoTurn", 0, 0, 40, 15}, PixelCase{"Tilt30NoTurn", 30, 0, -75, 15},
                      PixelCase{"Tilt30SixHoursAfterStart", 30, 6, -100, 15},
                      PixelCase{"GeostationaryTiltMinus45", -45, 3, 139.7, 1.0027379},
                      PixelCase{"DateLineEast", 10, 1, 179.5, 12}),
    RowName<PixelCase>);

// ---- Dots for "complete", discs for "preset" ----

TEST_F(DisplayTest, CompleteDrawsEverySatelliteAsOnePixel) {
  // One entry carries the preset flag and the other does not; with the complete option the flag
  // must make no difference, so both come out as dots.
  AddCircular("PRESET", 15, MeanAnomalyOverLongitude(10), kReadingJD, "1");
  AddCircular("OTHER", 15, MeanAnomalyOverLongitude(-20), kReadingJD);
  SelectComplete();
  OrbitDraw();
  // The test selects the option on the form and never writes this setting itself, so the value
  // shows that the cycle read the form.
  EXPECT_EQ(s.settings.presetOnly, 0);
  for (fake::FakePicture* pic : {&Map(), &Globe(), &Zoom()}) {
    const auto ops = SatelliteOps(*pic);
    ASSERT_EQ(ops.size(), 2u);
    for (const DrawOp& op : ops) {
      EXPECT_EQ(op.kind, DrawOp::Dot);
      EXPECT_EQ(op.colour, kRed);
    }
  }
}

TEST_F(DisplayTest, PresetDrawsOnlyPresetSatellitesAsFilledDiscs) {
  // The unflagged entry comes first, so drawing just the first entry instead of testing the flag
  // would fail the position check at the end.
  AddCircular("OTHER", 15, MeanAnomalyOverLongitude(-20), kReadingJD);
  AddCircular("PRESET", 15, MeanAnomalyOverLongitude(10), kReadingJD, "1");
  SelectPreset();
  OrbitDraw();
  EXPECT_EQ(s.settings.presetOnly, 1);
  struct Expect {
    fake::FakePicture* pic;
    double radius;
  };
  // The map and the zoom use dotRadius, the globe the smaller dotRadiusSmall, as set in the
  // fixture.
  for (const Expect& e : {Expect{&Map(), 3}, Expect{&Globe(), 2}, Expect{&Zoom(), 3}}) {
    const auto ops = SatelliteOps(*e.pic);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, DrawOp::Circle);
    EXPECT_EQ(ops[0].r, e.radius);
    EXPECT_EQ(ops[0].colour, kRed);
    EXPECT_EQ(ops[0].fill, kRed);
  }
  // Tells which satellite was drawn: longitude 10 gives about 319.3, while the unflagged one at
  // -20 would give about 268.9.
  EXPECT_NEAR(SatelliteOps(Map())[0].x, 302.5 + 302.5 / 180 * 10, 1e-6);
}

TEST_F(DisplayTest, OptionChangeActsAtTheNextCycle) {
  AddCircular("OTHER", 15, MeanAnomalyOverLongitude(-20), kReadingJD);
  AddCircular("PRESET", 15, MeanAnomalyOverLongitude(10), kReadingJD, "1");
  OrbitDraw();
  EXPECT_EQ(SatelliteOps(Map()).size(), 2u);
  SelectPreset();
  // Drops the two dots of the first cycle, so the single drawing counted next comes from the
  // second.
  Map().ClearPicture();
  OrbitDraw();
  ASSERT_EQ(SatelliteOps(Map()).size(), 1u);
  EXPECT_EQ(SatelliteOps(Map())[0].kind, DrawOp::Circle);
}

// ---- Entry 0 ----

TEST_F(DisplayTest, EarthIsNeverDrawnOrCountedWhateverTheOption) {
  // No satellite is added here, so the catalogue holds just the entry it starts with, which stands
  // for the Earth.
  for (bool preset : {false, true}) {
    preset ? SelectPreset() : SelectComplete();
    Map().ClearPicture(), Globe().ClearPicture(), Zoom().ClearPicture();
    OrbitDraw();
    EXPECT_TRUE(SatelliteOps(Map()).empty());
    EXPECT_TRUE(SatelliteOps(Globe()).empty());
    EXPECT_TRUE(SatelliteOps(Zoom()).empty());
    double total = 0;
    // Adds up all cells of all tables, so a wrong count shows up wherever it was put.
    for (auto& table : s.tracking.counts.cells)
      for (auto& column : table)
        for (double cell : column) total += cell;
    EXPECT_EQ(total, 0) << (preset ? "preset" : "complete");
  }
}

// ---- Below the surface ----

TEST_F(DisplayTest, EntryBelowTheSurfaceIsDebrisOnlyAndKeepsItsGroundPosition) {
  const int i = AddCircular("DECAYED", 20, 30, kReadingJD);  // a = 5733 km < 6378 km
  // Marker values planted before the cycle. Finding them unchanged afterwards proves that the
  // cycle left the ground point and speed of such an entry alone.
  Sat(i).latitude = 12.5;
  Sat(i).longitude = -33;
  Sat(i).speed = 4.25;
  OrbitDraw();
  const SatState& sat = Sat(i);
  EXPECT_LT(sat.altitude, 0);
  EXPECT_NEAR(sat.radius, SemiMajorFor(20), 1e-6);  // the position itself is still worked out
  EXPECT_EQ(sat.latitude, 12.5);
  EXPECT_EQ(sat.longitude, -33);
  EXPECT_EQ(sat.speed, 4.25);
  EXPECT_EQ(s.tracking.counts.cells[0][0][0], 1);
  EXPECT_EQ(s.tracking.counts.cells[1][0][0], 0);  // in neither table
  EXPECT_TRUE(SatelliteOps(Map()).empty());
  EXPECT_TRUE(SatelliteOps(Globe()).empty());
  EXPECT_TRUE(SatelliteOps(Zoom()).empty());
}

// The option is applied before the debris count: an entry without the preset flag is passed over
// altogether, even though its orbit lies below the surface.
TEST_F(DisplayTest, UnselectedEntryBelowTheSurfaceIsNotDebris) {
  AddCircular("DECAYED", 20, 30, kReadingJD);
  SelectPreset();
  OrbitDraw();
  EXPECT_EQ(s.tracking.counts.cells[0][0][0], 0);
}

// ---- Hidden behind the globe ----

struct BehindCase {
  const char* name;
  double longitudeDeg;  // with no tilt and no turn, longitude 0 faces the viewer
  double revPerDay;
  bool drawnIn3D;
};

class BehindTheGlobe : public DisplayTest, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(BehindTheGlobe, HiddenOnlyBehindTheDisc) {
  s.settings.tiltDeg = 0;
  AddCircular("SAT", GetParam().revPerDay, MeanAnomalyOverLongitude(GetParam().longitudeDeg), kReadingJD);
  OrbitDraw();
  EXPECT_EQ(SatelliteOps(Map()).size(), 1u);  // the map always shows it
  const std::size_t expected = GetParam().drawnIn3D ? 1 : 0;
  EXPECT_EQ(SatelliteOps(Globe()).size(), expected);
  EXPECT_EQ(SatelliteOps(Zoom()).size(), expected);
}

// At 15 rev/day the radius is about 6945 km against the Earth's 6378. At longitude 90 the sideways
// distance is the full 6945, outside the disc; at 120 it is 6015, inside and behind, so hidden.
// The geostationary row at 150 is 21082 km to the side, so it is drawn although it is behind.
INSTANTIATE_TEST_SUITE_P(
    Views, BehindTheGlobe,
    ::testing::Values(BehindCase{"InFront", 0, 15, true}, BehindCase{"SideOnTheLimbOutside", 90, 15, true},
                      BehindCase{"BehindTheDisc", 180, 15, false}, BehindCase{"BehindNearTheLimb", 120, 15, false},
                      BehindCase{"BehindButOutsideTheDisc", 150, 1.0027379, true}),
    RowName<BehindCase>);

// ---- Element sets with no orbit ----

struct DegenerateCase {
  const char* name;
  double meanMotion, nDot, ecc, incl;
  double epochDaysBefore;
};

class DegenerateElements : public DisplayTest, public ::testing::WithParamInterface<DegenerateCase> {};

bool AllFinite(const KeplerOrbit& o, const SatState& t) {
  const double v[] = {o.meanMotionNow, o.meanAnomalyNow, o.eccAnomaly, o.semiMajor, o.semiMinor, o.raanNow,
                      o.argpNow,       t.viewX,          t.viewY,      t.viewZ,     t.spaceX,    t.spaceY,
                      t.spaceZ,        t.radius,         t.altitude,   t.latitude,  t.longitude, t.speed};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// Looks at drawings of any kind without the filter of SatelliteOps, so the day/night boundary dots
// are tested for bad coordinates too.
bool OpsFinite(const fake::FakePicture& pic) {
  for (const DrawOp& op : pic.history)
    if (!std::isfinite(op.x) || !std::isfinite(op.y) || !std::isfinite(op.x2) || !std::isfinite(op.y2) ||
        !std::isfinite(op.r))
      return false;
  return true;
}

TEST_P(DegenerateElements, CycleCompletesWithoutNaNAndCountsItAsDebris) {
  const DegenerateCase& c = GetParam();
  ElementSet bad;
  bad.name = "BAD";
  bad.preset = true;
  bad.meanMotion = c.meanMotion;
  bad.nDot = c.nDot;
  bad.ecc = c.ecc;
  bad.incl = c.incl;
  bad.meanAnomaly = 45;
  bad.epochJD = kReadingJD - c.epochDaysBefore;
  const int i = Add(bad);
  Sat(i).latitude = 12.5, Sat(i).longitude = -33, Sat(i).speed = 4.25;
  // The good satellite follows the bad one in the catalogue, so its single drawing shows that the
  // pass goes on after an entry without an orbit.
  const int good = AddCircular("GOOD", 15, MeanAnomalyOverLongitude(10), kReadingJD, "1");

  // The second cycle starts from the state the first one left. The debris count must still be 1,
  // not 2, so the counts have to start afresh with each cycle.
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    Map().ClearPicture(), Globe().ClearPicture(), Zoom().ClearPicture();
    OrbitDraw();
    const SatState& t = Sat(i);
    EXPECT_TRUE(AllFinite(Orbit(i), t));
    EXPECT_TRUE(AllFinite(Orbit(good), Sat(good)));
    EXPECT_LT(t.altitude, 0);
    EXPECT_EQ(t.latitude, 12.5);
    EXPECT_EQ(t.longitude, -33);
    EXPECT_EQ(t.speed, 4.25);
    // Both comparisons are false for NaN, so together they also demand a real number in [0, 360).
    EXPECT_GE(Orbit(i).meanAnomalyNow, 0);
    EXPECT_LT(Orbit(i).meanAnomalyNow, 360);
    EXPECT_EQ(s.tracking.counts.cells[0][0][0], 1);
    EXPECT_EQ(SatelliteOps(Map()).size(), 1u);  // only GOOD
    EXPECT_EQ(SatelliteOps(Globe()).size(), 1u);
    EXPECT_EQ(SatelliteOps(Zoom()).size(), 1u);
    EXPECT_TRUE(OpsFinite(Map()) && OpsFinite(Globe()) && OpsFinite(Zoom()));
    const std::string report = ui.GetText("frmSATData", "txtSATD");
    EXPECT_EQ(report.find("NaN"), std::string::npos);
    EXPECT_EQ(report.find("Inf"), std::string::npos);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The decay rows give 15 - 1.5 * 10 = 0 and 15 - 1 * 20 = -5 rev/day. In OverflowingNDot the mean
// motion, about 1e308, is still finite, but the anomaly term 0.5 * 1e306 * 100 * 100 is past the
// range of a double. An infinite epochDaysBefore makes the epoch itself minus infinity.
INSTANTIATE_TEST_SUITE_P(
    NoOrbit, DegenerateElements,
    ::testing::Values(DegenerateCase{"ZeroMeanMotion", 0, 0, 0.001, 51.6, 1},
                      DegenerateCase{"NegativeMeanMotion", -3, 0, 0.001, 51.6, 1},
                      DegenerateCase{"DecayedToExactlyZero", 15, -1.5, 0.001, 51.6, 10},
                      DegenerateCase{"DecayedBelowZero", 15, -1, 0.001, 51.6, 20},
                      DegenerateCase{"ParabolicEccentricity", 15, 0, 1.0, 51.6, 1},
                      DegenerateCase{"HyperbolicEccentricity", 15, 0, 1.5, 51.6, 1},
                      DegenerateCase{"NegativeEccentricity", 15, 0, -0.1, 51.6, 1},
                      DegenerateCase{"NaNEccentricity", 15, 0, kNaN, 51.6, 1},
                      DegenerateCase{"NaNMeanMotion", kNaN, 0, 0.001, 51.6, 1},
                      DegenerateCase{"InfiniteMeanMotion", kInf, 0, 0.001, 51.6, 1},
                      DegenerateCase{"EpochAtMinusInfinity", 15, 0, 0.001, 51.6, kInf},
                      DegenerateCase{"OverflowingNDot", 15, 1e306, 0.001, 51.6, 100},
                      DegenerateCase{"NaNInclination", 15, 0, 0.001, kNaN, 1}),
    RowName<DegenerateCase>);

TEST_F(DisplayTest, EntryWithoutOrbitKeepsItsLastOrbitFields) {
  const int i = AddCircular("DECAYING", 15, 45, kReadingJD - 1);
  // Must be set before the first OrbitDraw: the fixture hands the entries to the model again only
  // when their number has changed.
  s.catalogue.entries[i].nDot = -1;  // mean motion 14 now, below 0 fifteen days later
  OrbitDraw();
  // This and the next line take copies, since Sat and Orbit return references to storage that the
  // next cycle works on.
  const SatState before = Sat(i);
  const KeplerOrbit orbitBefore = Orbit(i);
  // At 14 rev/day the orbit is roughly 890 km up. Without a proper orbit in the first cycle, the
  // comparisons below would hold for no good reason.
  ASSERT_GT(before.altitude, 0);
  clock.Set(ClockReading{"2022/08/04", "9:05:07", 9 * 3600});  // fifteen days on
  OrbitDraw();
  const SatState& after = Sat(i);
  EXPECT_EQ(Orbit(i).meanMotionNow, orbitBefore.meanMotionNow);
  EXPECT_EQ(Orbit(i).semiMajor, orbitBefore.semiMajor);
  EXPECT_EQ(Orbit(i).meanAnomalyNow, orbitBefore.meanAnomalyNow);
  // Three groups behave differently once the mean motion is down to -1: the orbit fields keep
  // their last values, the position falls to the Earth's centre, and the ground point stays where
  // it was.
  EXPECT_EQ(after.radius, 0);
  EXPECT_EQ(after.altitude, -kEarthRadiusKm);
  EXPECT_EQ(after.viewX, 0);
  EXPECT_EQ(after.latitude, before.latitude);
}

// ---- Mean anomaly range ----

struct AnomalyCase {
  const char* name;
  double meanAnomaly, revPerDay;
  double epochDaysAfter;  // epoch this long after the clock reading
  double expected;        // deg, worked out by hand
};

class MeanAnomalyRange : public DisplayTest, public ::testing::WithParamInterface<AnomalyCase> {};

TEST_P(MeanAnomalyRange, StaysInZeroTo360) {
  const AnomalyCase& c = GetParam();
  const int i = AddCircular("SAT", c.revPerDay, c.meanAnomaly, kReadingJD + c.epochDaysAfter);
  OrbitDraw();
  const double m = Orbit(i).meanAnomalyNow;
  EXPECT_GE(m, 0);
  EXPECT_LT(m, 360);
  // A plain difference, not one around the circle, so 359.9999999 does not pass for an expected 0.
  EXPECT_NEAR(m, c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    BeforeEpoch, MeanAnomalyRange,
    ::testing::Values(
        // 10 deg minus 7.5 revolutions: 10 - 180 + 360.
        AnomalyCase{"HalfDayBeforeEpoch", 10, 15, 0.5, 190},
        // Exactly one revolution back.
        AnomalyCase{"WholeRevolutionBefore", 0, 1, 1, 0},
        // 100 deg minus 0.25 revolution.
        AnomalyCase{"QuarterTurnBefore", 100, 1, 0.25, 10},
        // A hair below 0 at the epoch: 360 - 1e-15 rounds to 360, which is 0.
        AnomalyCase{"NegativeWithinRounding", -1e-15, 15, 0, 0},
        // 300 deg minus 1000.125 revolutions of 1 rev/day: 300 - 45.
        AnomalyCase{"LongBeforeEpoch", 300, 1, 1000.125, 255}),
    RowName<AnomalyCase>);

// ---- Clock ----

TEST_F(DisplayTest, DateAndTimeCaptionsHaveNoLeadingZeros) {
  // The clock gives "2022/07/20" and "9:05:07"; month, minute and second must lose their padding
  // in all three captions.
  OrbitDraw();
  EXPECT_EQ(ui.Caption("frmTrace", "lblDT(1)"), "2022/7/20 9:5:7");
  EXPECT_EQ(ui.Caption("frmSearch", "lblDT"), "現在日時  2022/7/20 9:5:7");
  EXPECT_EQ(ui.Caption("frmSATData", "lblSATD"), "satellite data (at 2022/7/20 9:5:7)");
}

// A reading of the local clock stands for one UT instant whatever the machine's zone: the
// cycle used to take every clock as UTC+9, which put the satellites hours off on any other.
TEST_F(DisplayTest, TimeZoneOfTheClockDoesNotMoveTheSatellites) {
  // With the epoch 0.3 day back, the satellite's place depends on the elapsed time: one hour of
  // error at 15 rev/day is 0.625 revolution, or 225 degrees.
  const int i = AddCircular("SAT", 15, 123, kReadingJD - 0.3);
  struct Reading {
    const char* name;
    ClockReading reading;
  };
  // The last field is the zone's offset in seconds, positive to the east. New York's 20:05:07 plus
  // 4 h and Kathmandu's 5:50:07 minus 5 h 45 min both give 0:05:07 on 20 July, so the date must
  // carry over midnight as well.
  const Reading readings[] = {{"Tokyo", TokyoReading()},
                              {"UTC", {"2022/07/20", "0:05:07", 0}},
                              {"NewYorkSummer", {"2022/07/19", "20:05:07", -4 * 3600}},
                              {"Kathmandu", {"2022/07/20", "5:50:07", 5 * 3600 + 45 * 60}}};
  std::vector<double> pixels;
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.name);
    clock.Set(r.reading);
    Map().ClearPicture(), Globe().ClearPicture(), Zoom().ClearPicture();
    OrbitDraw();
    EXPECT_NEAR(Cycle().nowJD, kReadingJD, 1e-9);  // 2022-07-20 00:05:07 UT
    std::vector<double> now = {SatelliteOps(Map())[0].x, SatelliteOps(Map())[0].y, Sat(i).viewX,
                               Sat(i).viewY, Cycle().sun.subsolarLon};
    // The Tokyo reading comes first and becomes the reference for the others.
    if (pixels.empty()) pixels = now;
    for (std::size_t k = 0; k < now.size(); ++k) EXPECT_NEAR(now[k], pixels[k], 1e-6) << k;
  }
}

TEST_F(DisplayTest, UtcPlusNineReadingGivesTheSameDateAsTheZoneFlag) {
  OrbitDraw();
  // Compared exactly, so the order of operations matters: local day fraction first, then 9 h =
  // 0.375 day taken off. Neighbouring doubles at this size are about 4.7e-10 day, or 40
  // microseconds, apart, and another order could round to the next one.
  EXPECT_EQ(Cycle().nowJD, 2459780.5 + (9 * 3600 + 5 * 60 + 7) / 86400.0 - 0.375);
}

// ---- Statistics wiring ----

TEST_F(DisplayTest, SatellitesAboveTheSurfaceAreCountedOnce) {
  AddCircular("A", 15, 10, kReadingJD);
  AddCircular("B", 2, 200, kReadingJD);
  AddCircular("DECAYED", 20, 30, kReadingJD);
  OrbitDraw();
  double inTable1 = 0, inTable2 = 0;
  // Tables 1 and 2 each sort the same satellites into rows 1 to 6, so each sum must equal the
  // number above the surface, here A and B. The decayed one appears only in the debris cell.
  for (int c = 1; c <= 6; ++c) inTable1 += s.tracking.counts.cells[1][c][0], inTable2 += s.tracking.counts.cells[2][c][0];
  EXPECT_EQ(inTable1, 2);
  EXPECT_EQ(inTable2, 2);
  EXPECT_EQ(s.tracking.counts.cells[0][0][0], 1);
  EXPECT_FALSE(ui.GetText("frmSATData", "txtSATD").empty());
  EXPECT_EQ(Cycle().firstDrawDone, 1);
}

}  // namespace
}  // namespace n4::testing_display
