#pragma once
// The program's values set up by hand as start-up and the tracking start leave them, a
// recording toolkit built from the real window designs, and a fixed clock; plus expected values
// worked out in the test from the defining formulas (not from the code under test).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "control/ProgramState.h"
#include "control/Tracking.h"
#include "orbit/Constants.h"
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
  DisplayTest() : state_(std::make_unique<ProgramState>()), s(*state_), ui(WindowDesigns()), clock(TokyoReading()) {
    s.frames = display::FramesFor(605, 301, 301, 197, 301);
    s.frames.dotRadius = 3, s.frames.dotRadiusSmall = 2;
    s.settings.tiltDeg = 30;
    s.settings.landmarkLonDeg = 137.0;
    s.settings.landmarkLatDeg = 35.0;
    StartTracking(kReadingJD);
  }

  // The tracking start: the Earth's turn counted from startJD, no satellites yet.
  void StartTracking(double startJD) {
    s.catalogue = Catalogue{};
    s.tracking.cycle.startJD = startJD;
    s.tracking.cycle.firstDrawDone = false;
    prepared_ = -1;
  }

  // Adds a satellite on a circular equatorial orbit (e = 0, i = 0, node 0, perigee 0).
  int AddCircular(const std::string& name, double meanMotion, double meanAnomaly, double epochJD,
                  const std::string& presetFlag = "") {
    ElementSet sat;
    sat.name = name;
    sat.preset = presetFlag == "1";
    sat.meanMotion = meanMotion;
    sat.meanAnomaly = meanAnomaly;
    sat.epochJD = epochJD;
    return Add(sat);
  }

  int Add(const ElementSet& sat) {
    s.catalogue.entries.push_back(sat);
    s.catalogue.count = static_cast<int>(s.catalogue.entries.size()) - 1;
    s.tracking.states.resize(s.catalogue.entries.size());
    return s.catalogue.count;
  }

  // One drawing cycle at the clock's reading (the model prepared for the satellites added).
  void OrbitDraw() {
    if (prepared_ != s.catalogue.count) {
      s.tracking.model->Prepare(s.catalogue.entries);
      s.tracking.states.resize(s.catalogue.entries.size());
      prepared_ = s.catalogue.count;
    }
    UpdateCycle(s, ui, clock.Now());
    DrawOrbitDisplay(s, ui);
  }

  // The state of satellite i after the last cycle, its Kepler orbit, and the cycle's values.
  SatState& Sat(int i) { return s.tracking.states[static_cast<std::size_t>(i)]; }
  const KeplerOrbit& Orbit(int i) const { return static_cast<const KeplerModel&>(*s.tracking.model).Orbit(i); }
  display::CycleState& Cycle() { return s.tracking.cycle; }
  double EarthTurnDeg() const { return s.tracking.cycle.sky.earthTurnDeg; }

  void SelectPreset() { ui.SetSelected("frmParameter", "optTLE(0)"); }
  void SelectComplete() { ui.SetSelected("frmParameter", "optTLE(1)"); }

  // Expected values from the defining formulas.
  double ExpectedSiderealDeg(double jd) const {
    return Frac(kSiderealPhase0Rev + kSolarDaySec / kSiderealDaySec * (jd - kRefEquinoxJD)) * 360;
  }
  // Semi-major axis (km) for a mean motion in rev/day: a^3 = mu / (2 pi n)^2.
  double SemiMajorFor(double revPerDay) const {
    return std::pow(kEarthMu / (4 * kPi * kPi * revPerDay * revPerDay), 1.0 / 3);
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

  std::unique_ptr<ProgramState> state_;
  ProgramState& s;
  int prepared_ = -1;
  fake::FakeToolkit ui;
  FixedClock clock;
};

}  // namespace n4::testing_display
