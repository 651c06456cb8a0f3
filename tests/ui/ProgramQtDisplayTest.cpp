// The frames of the orbit display on the real pictures, for fixed clocks: preset satellites as
// light-red discs where their state puts them on the map, the globe and the zoom view; the
// reference markers on the three pictures, hidden behind the globe; and the sunrise and
// sunset labels.
//
// Expected places are computed here from the state's own fields with the picture formulas
// (map 605 x 301, globe 301 x 301 spanning 45000 km, zoom 197 x 197 spanning 10000 km from the
// centre to each edge; Earth radius 6378 km).

#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

#include "QtFixture.h"

namespace qttest {
namespace {

using ui::EventKind;

constexpr double kR = 6378;                                     // km
constexpr double kMapHalfW = 302.5, kMapHalfH = 150.5;          // px
constexpr double kGlobeHalf = 150.5, kGlobeScale = 150.5 / 45000;  // px, px/km
constexpr double kZoomHalf = 98.5, kZoomScale = 98.5 / 10000;      // px, px/km
constexpr double kDeg = 3.14159265358979323846 / 180;

class OrbitDisplay : public ProgramOnQt {};

struct Point {
  double x = 0, y = 0;
};

Point OnMap(double latitude, double longitude) {
  return {kMapHalfW + kMapHalfW / 180 * longitude, kMapHalfH - kMapHalfH / 90 * latitude - 2};
}
Point OnGlobe(double viewX, double viewY) { return {kGlobeHalf + viewX * kGlobeScale, kGlobeHalf - viewY * kGlobeScale}; }
Point OnZoom(double viewX, double viewY) { return {kZoomHalf + viewX * kZoomScale, kZoomHalf - viewY * kZoomScale}; }
double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Behind(double x, double y, double z) { return std::hypot(x, y) < kR && z < 0; }

// A light-red disc of radius r centred on p: the nearest pixel is red, and the red pixels
// around it are many enough for a disc and none lies farther than r + 1.5 px from p (Qt's
// rasterisation puts the rim within a pixel of the exact circle).
void ExpectDisc(const QImage& image, Point p, double r, const std::string& where) {
  const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
  EXPECT_EQ(At(image, cx, cy), kSatelliteRed) << where << " centre " << cx << "," << cy;
  int red = 0;
  const int reach = static_cast<int>(r) + 3;
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!image.rect().contains(x, y) || !(At(image, x, y) == kSatelliteRed)) continue;
      ++red;
      EXPECT_LE(std::hypot(x - p.x, y - p.y), r + 1.5) << where << " red pixel " << x << "," << y;
    }
  const double pi = 3.14159265358979323846;
  EXPECT_GE(red, static_cast<int>(pi * (r - 0.5) * (r - 0.5))) << where << ": too few red pixels for a disc";
}

// Midnight at UTC+9: the landmark (137 E, 35 N) is in the night, so the day/night boundary on
// the map is blue and the only light red on the drawings is the satellites'.
TEST_F(OrbitDisplay, PresetSatellitesAreDiscsOnTheThreePictures) {
  clock.Set({"2025/10/05", "00:00:00", 9 * 3600});
  WriteSatellites(40, 2);  // 40 records, every other one a preset
  OpenPanel();
  Click("frmParameter", "optTLE(0)");
  Click("frmParameter", "cmdStart");
  ASSERT_EQ(state->settings.presetOnly, 1);
  ASSERT_EQ(state->tracking.cycle.daylight.day, 0);
  const QImage map = Drawing("frmTrace", "picMap");
  const QImage globe = Drawing("frmTrace", "pic3D");
  const QImage zoom = Drawing("frm3DZoom", "pic3DZoom");

  // Where every satellite is on the three pictures (nothing on a 3-D picture when behind).
  struct Places {
    int index;
    bool preset;
    Point map;
    std::optional<Point> globe, zoom;
  };
  std::vector<Places> satellites;
  for (int i = 1; i <= state->catalogue.count; ++i) {
    const n4::SatState& s = state->tracking.states[static_cast<size_t>(i)];
    ASSERT_GE(s.altitude, 0) << state->catalogue[i].name;
    Places p{i, state->catalogue[i].preset, OnMap(s.latitude, s.longitude), {}, {}};
    if (!Behind(s.viewX, s.viewY, s.viewZ)) p.globe = OnGlobe(s.viewX, s.viewY), p.zoom = OnZoom(s.viewX, s.viewY);
    satellites.push_back(p);
  }
  // A preset satellite in front of the globe, inside the zoom view and clear of every other
  // preset on each picture.
  auto clear = [&](const Places& a) {
    const double apart = 2 * 3 + 6;  // px: two discs and their rims
    for (const Places& b : satellites) {
      if (b.index == a.index || !b.preset) continue;
      if (Distance(a.map, b.map) < apart) return false;
      if (b.globe && (Distance(*a.globe, *b.globe) < apart || Distance(*a.zoom, *b.zoom) < apart)) return false;
    }
    return a.zoom->x > 8 && a.zoom->x < 189 && a.zoom->y > 8 && a.zoom->y < 189;
  };
  const Places* chosen = nullptr;
  for (const Places& p : satellites)
    if (p.preset && p.globe && clear(p)) {
      chosen = &p;
      break;
    }
  ASSERT_NE(chosen, nullptr) << "no preset satellite stands alone in front of the globe at this clock";
  const std::string name = state->catalogue.entries[static_cast<size_t>(chosen->index)].name;
  ExpectDisc(map, chosen->map, 3, name + " on the map");
  ExpectDisc(globe, *chosen->globe, 2, name + " on the globe");
  ExpectDisc(zoom, *chosen->zoom, 3, name + " on the zoom view");

  // A satellite that is not a preset is not drawn.
  int absent = 0;
  for (const Places& p : satellites) {
    if (p.preset) continue;
    bool nearPreset = false;
    for (const Places& b : satellites) nearPreset = nearPreset || (b.preset && Distance(p.map, b.map) < 6);
    if (nearPreset) continue;
    EXPECT_NE(At(map, static_cast<int>(std::lround(p.map.x)), static_cast<int>(std::lround(p.map.y))), kSatelliteRed)
        << state->catalogue.entries[static_cast<size_t>(p.index)].name << " is not a preset";
    ++absent;
  }
  EXPECT_GT(absent, 0) << "no satellite left to show that non-presets are not drawn";
}

// The view-frame place of a point on the Earth at the clock of the start: the Earth has not
// turned since, so the space frame is the Earth-fixed one, tilted about x by `tilt` deg.
struct View {
  double x, y, z;
};
View ViewOf(double latitude, double longitude, double tilt) {
  const double f = latitude * kDeg, l = longitude * kDeg, t = tilt * kDeg;
  const double x = kR * std::cos(f) * std::sin(l), y = kR * std::sin(f), z = kR * std::cos(f) * std::cos(l);
  return {x, y * std::cos(t) - z * std::sin(t), y * std::sin(t) + z * std::cos(t)};
}

struct Reference {
  int index;
  double latitude, longitude;
};

// The four reference points of the markers after a frame, from the state.
std::vector<Reference> References(const n4::ProgramState& s, bool onMap) {
  return {{0, 0, 0},
          {6, s.settings.landmarkLatDeg, s.settings.landmarkLonDeg},
          {7, 0, onMap ? s.tracking.cycle.sun.equinoxLon : -s.tracking.cycle.sun.siderealDeg},
          {8, s.tracking.cycle.sun.subsolarLat, s.tracking.cycle.sun.subsolarLon}};
}

std::string Name(const char* base, int index) { return std::string(base) + "(" + std::to_string(index) + ")"; }

// The globe markers of one frame: shown and centred where the point is in front of the globe
// or outside its disc, hidden behind it. Returns the indices hidden.
std::vector<int> ExpectGlobeMarkers(ui::Toolkit& kit, const n4::ProgramState& s) {
  std::vector<int> hidden;
  for (const Reference& r : References(s, false)) {
    const View v = ViewOf(r.latitude, r.longitude, s.settings.tiltDeg);
    const std::string what = "marker " + std::to_string(r.index) + " at tilt " + std::to_string(s.settings.tiltDeg);
    // No point sits on the rim, where rounding could tip it.
    EXPECT_FALSE(std::abs(v.z) < 1 || (v.z < 0 && std::abs(std::hypot(v.x, v.y) - kR) < 1)) << what;
    if (r.index == 8) {
      EXPECT_NEAR(s.tracking.cycle.sun.sunDirView.x, v.x, 1e-6) << "the sun's view direction is the sub-solar point";
      EXPECT_NEAR(s.tracking.cycle.sun.sunDirView.y, v.y, 1e-6);
      EXPECT_NEAR(s.tracking.cycle.sun.sunDirView.z, v.z, 1e-6);
    }
    ui::Marker& onGlobe = kit.Mark("frmTrace", Name("sha3D", r.index));
    ui::Marker& onZoom = kit.Mark("frm3DZoom", Name("sha3Z", r.index));
    const bool behind = Behind(v.x, v.y, v.z);
    EXPECT_EQ(onGlobe.Visible(), !behind) << what;
    EXPECT_EQ(onZoom.Visible(), !behind) << what;
    if (behind) {
      hidden.push_back(r.index);
      continue;
    }
    const Point g = OnGlobe(v.x, v.y), z = OnZoom(v.x, v.y);
    EXPECT_NEAR(onGlobe.Left(), g.x - 2, 1e-6) << what;  // 5 x 5 px
    EXPECT_NEAR(onGlobe.Top(), g.y - 2, 1e-6) << what;
    EXPECT_NEAR(onZoom.Left(), z.x - 3, 1e-6) << what;  // 7 x 7 px
    EXPECT_NEAR(onZoom.Top(), z.y - 3, 1e-6) << what;
  }
  return hidden;
}

TEST_F(OrbitDisplay, MarkersArePlacedByTheFirstFrameAndHiddenBehindTheGlobe) {
  OpenPanel();
  for (int k : {0, 6, 7, 8}) {
    EXPECT_FALSE(kit->Mark("frmTrace", Name("shaMap", k)).Visible()) << "before the first frame";
    EXPECT_FALSE(kit->Mark("frmTrace", Name("sha3D", k)).Visible()) << "before the first frame";
  }
  Click("frmParameter", "cmdStart");
  ASSERT_EQ(state->tracking.cycle.sky.earthTurnDeg, 0) << "the clock stands still: the Earth has not turned";

  // On the map all four are shown, centred on their points (7 x 7 px).
  const ui::Marker& zero = kit->Mark("frmTrace", "shaMap(0)");
  EXPECT_TRUE(zero.Visible());
  EXPECT_DOUBLE_EQ(zero.Left(), 302.5 - 3);
  EXPECT_DOUBLE_EQ(zero.Top(), 148.5 - 3);
  for (const Reference& r : References(*state, true)) {
    ui::Marker& m = kit->Mark("frmTrace", Name("shaMap", r.index));
    const Point p = OnMap(r.latitude, r.longitude);
    EXPECT_TRUE(m.Visible()) << r.index;
    EXPECT_NEAR(m.Left(), p.x - 3, 1e-9) << r.index;
    EXPECT_NEAR(m.Top(), p.y - 3, 1e-9) << r.index;
  }
  EXPECT_NEAR(kit->Mark("frmTrace", "shaMap(6)").Left(), 302.5 + 302.5 / 180 * 137 - 3, 1e-9);

  // At the design tilt of 30 deg the equator under the prime meridian faces the viewer.
  const std::vector<int> hiddenAt30 = ExpectGlobeMarkers(*kit, *state);
  EXPECT_EQ(std::count(hiddenAt30.begin(), hiddenAt30.end(), 0), 0);

  // Seen from 60 deg below the equator the landmark (35 N) is behind the globe from the next frame on.
  Control<QScrollBar>("frmParameter", "scrAV")->setValue(-60);
  Fire("frmParameter", "tmrTrace", EventKind::Timer);
  const std::vector<int> hiddenBelow = ExpectGlobeMarkers(*kit, *state);
  EXPECT_EQ(std::count(hiddenBelow.begin(), hiddenBelow.end(), 6), 1);
  for (int k : {0, 6, 7, 8}) EXPECT_TRUE(kit->Mark("frmTrace", Name("shaMap", k)).Visible()) << "the map shows all";
}

// Sunrise and sunset at the landmark (137 E, 35 N; early October: sunrise about 5:45, sunset
// about 17:30 local time) are the clock times of the first frame that sees the change.
TEST_F(OrbitDisplay, SunriseAndSunsetLabelsTakeTheClockOfTheChange) {
  auto sunrise = [this] { return Control<QLabel>("frmTrace", "lblInformation(3)")->text().toStdString(); };
  auto sunset = [this] { return Control<QLabel>("frmTrace", "lblInformation(4)")->text().toStdString(); };
  auto tickAt = [this](const char* date, const char* time) {
    clock.Set({date, time, 9 * 3600});
    Fire("frmParameter", "tmrTrace", EventKind::Timer);
  };
  OpenPanel();
  clock.Set({"2025/10/05", "07:05:00", 9 * 3600});
  Click("frmParameter", "cmdStart");
  ASSERT_EQ(state->tracking.cycle.daylight.day, 1);
  EXPECT_EQ(sunrise(), "") << "the first frame reports no change";
  EXPECT_EQ(sunset(), "");

  tickAt("2025/10/05", "18:05:00");
  ASSERT_EQ(state->tracking.cycle.daylight.day, 0);
  EXPECT_EQ(sunset(), "日の入時刻 ： 18 時 5 分");
  EXPECT_EQ(sunrise(), "");

  tickAt("2025/10/06", "05:00:00");
  ASSERT_EQ(state->tracking.cycle.daylight.day, 0);
  EXPECT_EQ(sunset(), "日の入時刻 ： 18 時 5 分") << "no change, no new time";

  tickAt("2025/10/06", "07:05:00");
  ASSERT_EQ(state->tracking.cycle.daylight.day, 1);
  EXPECT_EQ(sunrise(), "日の出時刻 ： 7 時 5 分");
  EXPECT_EQ(sunset(), "日の入時刻 ： 18 時 5 分");
}

}  // namespace
}  // namespace qttest
