#pragma once
// The program's values set up by hand as the drawing cycle leaves it for the neighbourhood search,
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

#include "control/ProgramState.h"
#include "control/Tracking.h"
#include "search/SearchWindow.h"
#include "orbit/Constants.h"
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
  SearchTest() : state_(std::make_unique<ProgramState>()), s(*state_), ui(WindowDesigns()) {
    s.frames = display::FramesFor(605, 301, 301, 197, 301);
    s.frames.dotRadius = 3, s.frames.dotRadiusSmall = 2;
    s.settings.tiltDeg = 0;
    s.settings.searchEnabled = true;
    s.settings.searchRadiusKm = 500;
    s.settings.presetOnly = false;
    // The Earth angles and the tilt 0: the view frame is the space frame.
    s.tracking.cycle.sky = Prepare(SkyAngles{0, 0, 0});
  }

  int Add(const ElementSet& elements, const SatState& state, const KeplerOrbit& orbit = {}) {
    s.catalogue.entries.push_back(elements);
    s.catalogue.count = static_cast<int>(s.catalogue.entries.size()) - 1;
    s.tracking.states.push_back(state);
    static_cast<KeplerModel&>(*s.tracking.model).SetOrbit(s.catalogue.count, elements, orbit);
    return s.catalogue.count;
  }

  // The centre satellite described above; becomes centerIndex.
  int AddCentre(std::string name = "CENTRE SAT", std::string presetFlag = "") {
    ElementSet e;
    e.name = std::move(name);
    e.preset = presetFlag == "1";
    e.ecc = 0;
    e.meanMotion = kCentreRevPerDay;
    KeplerOrbit o;
    o.semiMajor = o.semiMinor = kCentreZ;
    o.meanMotionNow = kCentreRevPerDay;
    o.meanAnomalyNow = o.eccAnomaly = 0;
    SatState c;
    c.spaceZ = c.viewZ = c.radius = kCentreZ;
    c.altitude = kCentreZ - 6378;
    c.latitude = 0;
    c.longitude = 0;
    c.speed = 7.546;
    const int i = Add(e, c, o);
    s.settings.centerIndex = i;
    return i;
  }

  // A satellite at offset (dx, dy, dz) km from the centre's position, space = view frame.
  int AddAt(std::string name, double dx, double dy, double dz, std::string presetFlag = "") {
    ElementSet e;
    e.name = std::move(name);
    e.preset = presetFlag == "1";
    SatState t;
    t.spaceX = t.viewX = dx;
    t.spaceY = t.viewY = dy;
    t.spaceZ = t.viewZ = kCentreZ + dz;
    t.radius = std::sqrt(dx * dx + dy * dy + (kCentreZ + dz) * (kCentreZ + dz));
    t.altitude = t.radius - 6378;
    t.latitude = 1;
    t.longitude = 2;
    t.speed = 7.5;
    return Add(e, t);
  }

  // One refresh of the search as the cycle runs it.
  void Scan() { SearchRefresh(s, ui); }
  ScanInput Input(double intervalMs) {
    s.settings.intervalMs = static_cast<int>(intervalMs);
    return {s.catalogue, s.tracking.states, *s.tracking.model, s.tracking.cycle.sky, s.settings,
            s.frames.searchHalf, false, false};
  }

  KeplerModel& Model() { return static_cast<KeplerModel&>(*s.tracking.model); }
  SatState& Sat(int i) { return s.tracking.states[static_cast<std::size_t>(i)]; }
  const std::string& Name(int i) { return s.catalogue.entries[static_cast<std::size_t>(i)].name; }
  fake::FakePicture& SearchPic() { return ui.FakePic("frmSearch", "picSearch"); }
  std::string Report() { return ui.GetText("frmSearch", "txtSearch"); }
  int InView() const { return static_cast<int>(s.tracking.search.found.size()); }
  int InRange() const { return s.tracking.search.inRange; }
  const n4::Found& Row(int k) const { return s.tracking.search.found[static_cast<std::size_t>(k - 1)]; }
  int FoundIndex(int k) const { return Row(k).index; }
  // The found rows' columns as numbers: 0 index, 1 and 2 picture position, 3 mark radius,
  // 4 distance, 5 listed (every row of the list is).
  double Found(int column, int k) const {
    const n4::Found& r = Row(k);
    const double v[] = {static_cast<double>(r.index), r.picX, r.picY, r.markRadius, r.distanceKm, 1};
    return v[column];
  }
  // The search window's readout view of the last scan.
  SearchView View() {
    return {s.catalogue, s.tracking.states, s.tracking.search, s.settings.centerIndex, s.frames.searchHalf};
  }
  Instant& Now() { return s.tracking.cycle.now; }

  std::unique_ptr<ProgramState> state_;
  ProgramState& s;
  fake::FakeToolkit ui;
};

}  // namespace n4::testing_search
