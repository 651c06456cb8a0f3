#pragma once
// A shared state set up by hand as the drawing cycle leaves it for the neighbourhood search,
// and a recording toolkit built from the real window designs.
//
// Geometry: the Earth angles and the tilt are 0, so the view frame equals the space frame.
// The centre satellite flies a circular equatorial orbit of radius 7000 km and stands at
// mean anomaly 0, that is at (0, 0, 7000) km (orbit-plane point (b sin E, 0, a cos E) with
// E = 0), moving toward +x. At 14.4 rev/day it turns 14.4 * 10/86400 * 360 = 0.6 deg in one
// timer interval of 10 s, so its chord of flight is (sin 0.6, 0, cos 0.6 - 1), pointing
// 90 + 0.3 = 90.3 deg from +z toward +x, slightly down. Targets are placed at offsets from it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Constants.h"
#include "app/SharedState.h"
#include "control/WindowDesigns.h"
#include "support/FakeToolkit.h"

namespace n4::testing_search {

constexpr double kHalf = 150.5;         // searchHalf of the 301-pixel design picture
constexpr double kCentreZ = 7000;       // km, the centre's position (0, 0, kCentreZ)
constexpr double kCentreRevPerDay = 14.4;

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

class SearchTest : public ::testing::Test {
 protected:
  SearchTest() : state_(std::make_unique<SharedState>()), s(*state_), ui(WindowDesigns()) {
    SetConstants(s);
    s.mapHalfW = 302.5;
    s.mapHalfH = 150.5;
    s.globeHalf = 150.5;
    s.zoomHalf = 98.5;
    s.searchHalf = kHalf;
    s.globeScale = s.globeHalf / 45000;
    s.zoomScale = s.zoomHalf / 10000;
    s.dotRadius = 3;
    s.dotRadiusSmall = 2;
    s.tiltDeg = 0;
    s.siderealDeg = 0;
    TrackedSatellite earth;
    earth.name = std::string("EARTH");
    earth.presetFlag = std::string("1");
    earth.meanMotion = s.solarDaySec / s.siderealDaySec;
    s.trackSet[0] = earth;
    s.catCount = 0;
    s.searchEnabled = 1;
    s.searchRadiusKm = 500;
    s.presetOnly = 0;
  }

  int Add(const TrackedSatellite& sat) {
    ++s.catCount;
    s.trackSet[static_cast<std::size_t>(s.catCount)] = sat;
    s.catalog[static_cast<std::size_t>(s.catCount)] = sat;
    return s.catCount;
  }

  // The centre satellite described above; becomes centerIndex.
  int AddCentre(std::string name = "CENTRE SAT", std::string presetFlag = "") {
    TrackedSatellite c;
    c.name = std::move(name);
    c.presetFlag = std::move(presetFlag);
    c.ecc = 0;
    c.semiMajor = c.semiMinor = kCentreZ;
    c.meanMotion = c.meanMotionNow = kCentreRevPerDay;
    c.meanAnomalyNow = c.eccAnomaly = 0;
    c.spaceZ = c.viewZ = c.radius = kCentreZ;
    c.altitude = kCentreZ - 6378;
    c.latitude = 0;
    c.longitude = 0;
    c.speed = 7.546;
    const int i = Add(c);
    s.centerIndex = static_cast<std::int16_t>(i);
    return i;
  }

  // A satellite at offset (dx, dy, dz) km from the centre's position, space = view frame.
  int AddAt(std::string name, double dx, double dy, double dz, std::string presetFlag = "") {
    TrackedSatellite t;
    t.name = std::move(name);
    t.presetFlag = std::move(presetFlag);
    t.spaceX = t.viewX = dx;
    t.spaceY = t.viewY = dy;
    t.spaceZ = t.viewZ = kCentreZ + dz;
    t.radius = std::sqrt(dx * dx + dy * dy + (kCentreZ + dz) * (kCentreZ + dz));
    t.altitude = t.radius - 6378;
    t.latitude = 1;
    t.longitude = 2;
    t.speed = 7.5;
    return Add(t);
  }

  TrackedSatellite& Sat(int i) { return s.trackSet[static_cast<std::size_t>(i)]; }
  fake::FakePicture& SearchPic() { return ui.FakePic("frmSearch", "picSearch"); }
  std::string Report() { return ui.GetText("frmSearch", "txtSearch"); }
  int FoundIndex(int k) { return static_cast<int>(s.foundData[0][static_cast<std::size_t>(k)]); }
  double Found(int column, int k) { return s.foundData[static_cast<std::size_t>(column)][static_cast<std::size_t>(k)]; }

  std::unique_ptr<SharedState> state_;
  SharedState& s;
  fake::FakeToolkit ui;
};

}  // namespace n4::testing_search
