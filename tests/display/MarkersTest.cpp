// Reference markers: centred on their points with their own size, hidden behind the globe on
// the 3-D pictures, and the sub-solar vector kept for the daylight test.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/DisplayFixture.h"
#include "display/OrbitDraw.h"

namespace n4::testing_display {
namespace {

std::string Name(const char* base, int k) { return std::string(base) + "(" + std::to_string(k) + ")"; }

TEST_F(DisplayTest, MapMarkersAreCentredOnTheirPointsAndShown) {
  OrbitDraw();
  struct Point {
    int k;
    double lat, lon;
  };
  const Point points[] = {{0, 0, 0},
                          {6, 35.0, 137.0},
                          {7, 0, Cycle().sun.equinoxLon},
                          {8, Cycle().sun.subsolarLat, Cycle().sun.subsolarLon}};
  for (const Point& p : points) {
    SCOPED_TRACE(p.k);
    fake::FakeMarker& m = ui.FakeMark("frmTrace", Name("shaMap", p.k));
    ASSERT_EQ(m.Width(), 7);  // 7 x 7 pixels: the centre is 3 pixels in
    EXPECT_TRUE(m.Visible());
    EXPECT_NEAR(m.Left(), 302.5 + 302.5 / 180 * p.lon - 3, 1e-9);
    EXPECT_NEAR(m.Top(), 150.5 - 150.5 / 90 * p.lat - 2 - 3, 1e-9);
  }
  // The crossing of equator and prime meridian: centre (mapHalfW, mapHalfH - 2).
  EXPECT_EQ(ui.FakeMark("frmTrace", "shaMap(0)").Left(), 299.5);
  EXPECT_EQ(ui.FakeMark("frmTrace", "shaMap(0)").Top(), 145.5);
}

TEST_F(DisplayTest, GlobeMarkersAreCentredWithTheirOwnSize) {
  s.settings.tiltDeg = 0;  // and no turn yet: the view frame is the Earth-fixed frame
  OrbitDraw();
  // Marker 0 at (0, 0, R): the centre of both pictures.
  fake::FakeMarker& globe = ui.FakeMark("frmTrace", "sha3D(0)");
  fake::FakeMarker& zoom = ui.FakeMark("frm3DZoom", "sha3Z(0)");
  ASSERT_EQ(globe.Width(), 5);  // 5 x 5 on pic3D: 2 pixels in
  ASSERT_EQ(zoom.Width(), 7);
  EXPECT_TRUE(globe.Visible());
  EXPECT_TRUE(zoom.Visible());
  EXPECT_NEAR(globe.Left(), 150.5 - 2, 1e-9);
  EXPECT_NEAR(globe.Top(), 150.5 - 2, 1e-9);
  EXPECT_NEAR(zoom.Left(), 98.5 - 3, 1e-9);
  EXPECT_NEAR(zoom.Top(), 98.5 - 3, 1e-9);

  // Marker 7 on the meridian -siderealDeg of the equator.
  const double lon = -ExpectedSiderealDeg(kReadingJD) / 180 * kPi;
  fake::FakeMarker& equinox = ui.FakeMark("frmTrace", "sha3D(7)");
  if (std::cos(lon) >= 0) {
    EXPECT_TRUE(equinox.Visible());
    EXPECT_NEAR(equinox.Left(), 150.5 + kEarthRadiusKm * std::sin(lon) * 150.5 / 45000 - 2, 1e-9);
    EXPECT_NEAR(equinox.Top(), 150.5 - 2, 1e-9);
  } else {
    EXPECT_FALSE(equinox.Visible());
  }
}

TEST_F(DisplayTest, LandmarkMarkerLiftsWithTheTilt) {
  // Landmark on the prime meridian at 30 N, tilt 30: the tilt brings it to the centre of the view.
  s.settings.landmarkLatDeg = 30;
  s.settings.landmarkLonDeg = 0;
  s.settings.tiltDeg = 30;
  OrbitDraw();
  // Earth-fixed (0, R/2, R cos 30) tilted about x by 30 deg: y = R/2 cos30 - R cos30 sin30 = 0.
  fake::FakeMarker& m = ui.FakeMark("frmTrace", "sha3D(6)");
  EXPECT_TRUE(m.Visible());
  EXPECT_NEAR(m.Left(), 150.5 - 2, 1e-9);
  EXPECT_NEAR(m.Top(), 150.5 - 2, 1e-9);
}

TEST_F(DisplayTest, MarkersBehindTheGlobeAreHiddenOnBothViews) {
  s.settings.tiltDeg = 0;
  // Tracking started half a sidereal day ago: the prime meridian has turned to the far side.
  StartTracking(kReadingJD - 0.5 * kSiderealDaySec / kSolarDaySec);
  ui.FakeMark("frmTrace", "sha3D(0)").ShowMarker(true);
  ui.FakeMark("frmTrace", "sha3D(0)").PlaceMarker(11, 22);
  OrbitDraw();
  EXPECT_NEAR(EarthTurnDeg(), 180, 1e-6);
  EXPECT_FALSE(ui.FakeMark("frmTrace", "sha3D(0)").Visible());
  EXPECT_FALSE(ui.FakeMark("frm3DZoom", "sha3Z(0)").Visible());
  EXPECT_EQ(ui.FakeMark("frmTrace", "sha3D(0)").Left(), 11);  // hidden, not moved
  // On the map it is shown all the same.
  EXPECT_TRUE(ui.FakeMark("frmTrace", "shaMap(0)").Visible());
}

TEST_F(DisplayTest, SunDirectionIsTheSubSolarPointInTheViewFrame) {
  s.settings.tiltDeg = 0;
  OrbitDraw();
  const double phi = Cycle().sun.subsolarLat / 180 * kPi, lambda = Cycle().sun.subsolarLon / 180 * kPi;
  const double R = kEarthRadiusKm;
  EXPECT_NEAR(Cycle().sun.sunDirView.x, R * std::cos(phi) * std::sin(lambda), 1e-6);
  EXPECT_NEAR(Cycle().sun.sunDirView.y, R * std::sin(phi), 1e-6);
  EXPECT_NEAR(Cycle().sun.sunDirView.z, R * std::cos(phi) * std::cos(lambda), 1e-6);
  // Its marker is shown exactly when it faces the viewer.
  EXPECT_EQ(ui.FakeMark("frmTrace", "sha3D(8)").Visible(), Cycle().sun.sunDirView.z >= 0);
}

}  // namespace
}  // namespace n4::testing_display
