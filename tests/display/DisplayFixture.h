#pragma once
// A shared state set up by hand as start-up and the tracking start leave it, a recording
// toolkit built from the real window designs, and a fixed clock; plus expected values worked
// out in the test from the defining formulas (not from the code under test).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Constants.h"
#include "app/SharedState.h"
#include "control/Tracking.h"
#include "control/WindowDesigns.h"
#include "orbit/Clock.h"
#include "support/FakeToolkit.h"

namespace n4::testing_display {

// 2022-07-20 09:05:07 on a UTC+9 clock = 2022-07-20 00:05:07 UT.
inline ClockReading TokyoReading() { return {"2022/07/20", "9:05:07", 9 * 3600}; }
// Julian date of 2022-07-20 00:00 UT is 2459780.5 (2022-07-20 12:00 UT = JD 2459781).
constexpr double kReadingJD = 2459780.5 + 307.0 / 86400;

inline double Frac(double v) { return v - std::trunc(v); }

// Test names of table rows: the row's name field.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() : state_(std::make_unique<SharedState>()), s(*state_), ui(WindowDesigns()), clock(TokyoReading()) {
    SetConstants(s);
    s.mapHalfW = 302.5;
    s.mapHalfH = 150.5;
    s.globeHalf = 150.5;
    s.zoomHalf = 98.5;
    s.globeScale = s.globeHalf / 45000;
    s.zoomScale = s.zoomHalf / 10000;
    s.dotRadius = 3;
    s.dotRadiusSmall = 2;
    s.tiltDeg = 30;
    s.landmarkLon = 137.0;
    s.landmarkLat = 35.0;
    StartTracking(kReadingJD);
  }

  // The tracking start: entry 0 "EARTH" with its epoch at startJD, the Earth-orbit elements,
  // no satellites yet.
  void StartTracking(double startJD) {
    TrackedSatellite earth;
    earth.name = std::string("EARTH");  // move-assigned: plain assignment trips a false -Wrestrict in GCC 12
    earth.presetFlag = std::string("1");
    earth.meanMotion = s.solarDaySec / s.siderealDaySec;
    earth.epochJD = startJD;
    s.trackSet[0] = earth;
    s.catCount = 0;
    SetEarthOrbit(s);
    s.firstDrawDone = 0;
  }

  // Adds a satellite on a circular equatorial orbit (e = 0, i = 0, node 0, perigee 0).
  int AddCircular(const std::string& name, double meanMotion, double meanAnomaly, double epochJD,
                  const std::string& presetFlag = "") {
    TrackedSatellite sat;
    sat.name = name;
    sat.presetFlag = presetFlag;
    sat.meanMotion = meanMotion;
    sat.meanAnomaly = meanAnomaly;
    sat.epochJD = epochJD;
    return Add(sat);
  }

  int Add(const TrackedSatellite& sat) {
    ++s.catCount;
    s.trackSet[s.catCount] = sat;
    return s.catCount;
  }

  void SelectPreset() { ui.SetSelected("frmParameter", "optTLE(0)"); }
  void SelectComplete() { ui.SetSelected("frmParameter", "optTLE(1)"); }

  // Expected values from the defining formulas.
  double ExpectedSiderealDeg(double jd) const {
    return Frac(s.siderealPhase0 + s.solarDaySec / s.siderealDaySec * (jd - s.refEquinoxJD)) * 360;
  }
  // Semi-major axis (km) for a mean motion in rev/day: a^3 = mu / (2 pi n)^2.
  double SemiMajorFor(double revPerDay) const {
    return std::pow(s.earthMu / (4 * s.pi * s.pi * revPerDay * revPerDay), 1.0 / 3);
  }
  // Mean anomaly at epoch (deg) that puts a circular equatorial satellite with its epoch at
  // the reading over the given longitude (east positive).
  double MeanAnomalyOverLongitude(double longitudeDeg) const {
    double m = std::fmod(longitudeDeg + ExpectedSiderealDeg(kReadingJD), 360.0);
    return m < 0 ? m + 360 : m;
  }

  fake::FakePicture& Map() { return ui.FakePic("frmTrace", "picMap"); }
  fake::FakePicture& Globe() { return ui.FakePic("frmTrace", "pic3D"); }
  fake::FakePicture& Zoom() { return ui.FakePic("frm3DZoom", "pic3DZoom"); }

  std::unique_ptr<SharedState> state_;
  SharedState& s;
  fake::FakeToolkit ui;
  FixedClock clock;
};

}  // namespace n4::testing_display
