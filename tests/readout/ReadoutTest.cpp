// Pointer readouts over the map, the globe view and the zoom view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/ProgramState.h"
#include "control/WindowDesigns.h"
#include "readout/Readouts.h"
#include "support/FakeToolkit.h"

namespace n4 {
namespace {

// Tip expected on the map when the pointer hits neither a marker nor a reportable satellite; the
// globe's tip is then empty.
constexpr const char* kMapDefault = "赤(青)点線は太陽光の日照境界";

class ReadoutTest : public ::testing::Test {
 protected:
  // s binds to *state_, so state_ must stay declared before it: members are initialised in
  // declaration order.
  ReadoutTest() : state_(std::make_unique<ProgramState>()), s(*state_), ui(WindowDesigns()) {
    // The centres used by the tests are halves of these sizes: 605 gives 302.5, 301 gives 150.5
    // and 197 gives 98.5.
    s.frames = display::FramesFor(605, 301, 301, 197, 301);
    // The map and the zoom view hit within dotRadius, the globe within dotRadiusSmall; the two
    // differ so that a mix-up shows.
    s.frames.dotRadius = 3, s.frames.dotRadiusSmall = 2;
    s.settings.presetOnly = true;
    // Satellites are reported only while this timer is enabled.
    ui.SetTimerEnabled("frmParameter", "tmrTrace", true);
    // Markers off in a corner, shown, so that they only hit where a test puts them.
    for (const char* base : {"shaMap", "sha3D", "sha3Z"})
      for (int k : {0, 6, 7, 8}) {
        const char* window = std::string(base) == "sha3Z" ? "frm3DZoom" : "frmTrace";
        auto& m = ui.Mark(window, std::string(base) + "(" + std::to_string(k) + ")");
        m.PlaceMarker(-100, -100);
        m.ShowMarker(true);
      }
  }

  // A preset satellite at a map position and a view-frame position.
  SatState& Add(const std::string& name, double lat, double lon, double viewX = 0, double viewY = 0,
                double viewZ = 1) {
    ElementSet e;
    e.name = name;
    e.preset = true;
    s.catalogue.entries.push_back(e);
    // count holds the last valid index, not the number of entries: 0 after the first Add, 1 after
    // the second.
    s.catalogue.count = static_cast<int>(s.catalogue.entries.size()) - 1;
    // The state lands at the same index as its catalogue entry, which is how the two are paired.
    SatState& t = s.tracking.states.emplace_back();
    t.latitude = lat, t.longitude = lon, t.altitude = 420.33, t.speed = 7.66;
    t.viewX = viewX, t.viewY = viewY, t.viewZ = viewZ;
    return t;
  }

  // Map pixel of a latitude and longitude, as the display draws it.
  double MapX(double lon) const { return 302.5 + 302.5 / 180 * lon; }
  // Drawn 2 px higher than the plain projection: latitude 0 falls at 148.5 and latitude 90 at -2.
  double MapY(double lat) const { return 150.5 - 150.5 / 90 * lat - 2; }

  // Runs one readout with the pointer at (x, y), then reads back the tooltip it left on that
  // picture's own control.
  std::string Tip(ReadoutPicture p, double x, double y) {
    PointerReadout(s.catalogue, s.tracking.states, s.settings.presetOnly, s.frames, ui, p, x, y);
    if (p == ReadoutPicture::Map) return ui.Pic("frmTrace", "picMap").ToolTip();
    if (p == ReadoutPicture::Globe) return ui.Pic("frmTrace", "pic3D").ToolTip();
    return ui.Pic("frm3DZoom", "pic3DZoom").ToolTip();
  }

  std::unique_ptr<ProgramState> state_;
  ProgramState& s;
  fake::FakeToolkit ui;
};

TEST_F(ReadoutTest, SatelliteTextHasItsFormats) {
  Add("SAT-A", 35.24, -139.71);
  EXPECT_EQ(Tip(ReadoutPicture::Map, MapX(-139.71), MapY(35.24)),
            "SAT-A (緯度: 35.2 経度: -139.7 高度: 420.3km 速度: 7.7km/s)");
}

TEST_F(ReadoutTest, NoSatelliteWithCompleteOrWhileStopped) {
  Add("SAT-A", 10, 20);
  s.settings.presetOnly = false;
  EXPECT_EQ(Tip(ReadoutPicture::Map, MapX(20), MapY(10)), kMapDefault);
  s.settings.presetOnly = true;
  ui.SetTimerEnabled("frmParameter", "tmrTrace", false);
  EXPECT_EQ(Tip(ReadoutPicture::Map, MapX(20), MapY(10)), kMapDefault);
  // The satellite's default view position is the globe's centre, so the pointer is right on it and
  // only the stopped timer keeps the tip empty.
  EXPECT_EQ(Tip(ReadoutPicture::Globe, 150.5, 150.5), "");
}

// All three lie within reach of the pointer. FIRST is about 0.84 px off and SECOND exactly under
// it, so the order in the catalogue decides, not the distance.
TEST_F(ReadoutTest, LowerIndexWinsAndNonPresetIsSkipped) {
  Add("NOT-PRESET", 0, 0);
  // Must come before the next Add, while back() is still this entry.
  s.catalogue.entries.back().preset = false;
  Add("FIRST", 0, 0.5);
  Add("SECOND", 0, 0);
  EXPECT_EQ(Tip(ReadoutPicture::Map, MapX(0), MapY(0)).substr(0, 5), "FIRST");
}

// The reach is a square, not a circle: 3 px off on both axes is about 4.2 px away and still hits.
TEST_F(ReadoutTest, HitSquareBoundsAreInclusive) {
  Add("SAT", 0, 0, 900, -900);  // globe point (150.5 + 3.01, 150.5 + 3.01)
  // Screen y grows downwards, so a viewY of -900 lies below the centre and gy gets a plus sign.
  const double gx = 150.5 + 900 * s.frames.globe.scale, gy = 150.5 + 900 * s.frames.globe.scale;
  struct Row {
    const char* name;
    ReadoutPicture picture;
    double x, y;
    bool hit;
  } rows[] = {
      {"map exactly 3 px away both ways", ReadoutPicture::Map, MapX(0) + 3, MapY(0) - 3, true},
      {"map 4 px away in x", ReadoutPicture::Map, MapX(0) + 4, MapY(0), false},
      {"map 4 px away in y", ReadoutPicture::Map, MapX(0), MapY(0) + 4, false},
      {"globe exactly 2 px away", ReadoutPicture::Globe, gx - 2, gy + 2, true},
      {"globe 3 px away", ReadoutPicture::Globe, gx + 3, gy, false},
      {"zoom exactly 3 px away", ReadoutPicture::Zoom, 98.5 + 900 * s.frames.zoom.scale + 3, 98.5 + 900 * s.frames.zoom.scale, true},
  };
  for (const auto& r : rows) {
    const std::string tip = Tip(r.picture, r.x, r.y);
    // True only when the tip starts with the satellite's text; the default text and an empty tip
    // both count as a miss.
    EXPECT_EQ(tip.rfind("SAT (", 0) == 0, r.hit) << r.name << ": " << tip;
  }
}

// The negative viewZ puts the satellite on the far side; only viewX and viewY decide the hit.
TEST_F(ReadoutTest, SatelliteBehindTheGlobeIsStillReported) {
  Add("BEHIND", 0, 0, 100, 100, -5000);
  EXPECT_EQ(Tip(ReadoutPicture::Globe, 150.5 + 100 * s.frames.globe.scale, 150.5 - 100 * s.frames.globe.scale).substr(0, 6),
            "BEHIND");
}

TEST_F(ReadoutTest, MarkersWinOverSatellitesAndIncludeTheirEdges) {
  Add("SAT", 0, 0);
  // PlaceMarker sets the top left corner, so 3 px less on each axis centres the marker on the
  // satellite.
  ui.Mark("frmTrace", "shaMap(0)").PlaceMarker(MapX(0) - 3, MapY(0) - 3);  // 7 x 7 around the satellite
  EXPECT_EQ(Tip(ReadoutPicture::Map, MapX(0), MapY(0)), "赤道と子午線の交点");
  // This point is 4 px from the satellite on each axis, beyond its 3 px reach, so only the
  // marker's inclusive edge can answer.
  EXPECT_EQ(Tip(ReadoutPicture::Map, MapX(0) - 3 + 7, MapY(0) - 3 + 7), "赤道と子午線の交点");  // right, bottom edge
  ui.Mark("frmTrace", "shaMap(6)").PlaceMarker(10, 10);
  EXPECT_EQ(Tip(ReadoutPicture::Map, 12, 12), "ランドマーク");
  ui.Mark("frmTrace", "sha3D(7)").PlaceMarker(20, 20);
  EXPECT_EQ(Tip(ReadoutPicture::Globe, 22, 22), "春分点");
  ui.Mark("frm3DZoom", "sha3Z(8)").PlaceMarker(30, 30);
  EXPECT_EQ(Tip(ReadoutPicture::Zoom, 31, 31), "南(北)中点");
}

// No satellite is added, so the tip can come only from the marker; the fixture shows every marker,
// hence the explicit hiding.
TEST_F(ReadoutTest, HiddenMarkerCountsOnTheMapOnly) {
  auto& onMap = ui.Mark("frmTrace", "shaMap(8)");
  onMap.PlaceMarker(40, 40);
  onMap.ShowMarker(false);
  EXPECT_EQ(Tip(ReadoutPicture::Map, 42, 42), "南(北)中点");
  auto& onGlobe = ui.Mark("frmTrace", "sha3D(8)");
  onGlobe.PlaceMarker(40, 40);
  onGlobe.ShowMarker(false);
  EXPECT_EQ(Tip(ReadoutPicture::Globe, 42, 42), "");
}

}  // namespace
}  // namespace n4
