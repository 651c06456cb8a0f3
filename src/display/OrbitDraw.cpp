#include "display/OrbitDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ReportText.h"
#include "display/EntryState.h"
#include "display/Projection.h"
#include "display/Sun.h"
#include "orbit/Calendar.h"
#include "orbit/Frames.h"
#include "orbit/Kepler.h"
#include "stats/Statistics.h"

namespace n4 {

namespace {

using display::PixelPoint;
using display::Vec3;

using display::CycleValues;
using display::Derived;

void StoreOrbit(TrackedSatellite& s, const Derived& d) {
  s.meanMotionNow = d.meanMotionNow;
  s.meanAnomalyNow = d.meanAnomalyNow;
  s.eccAnomaly = d.eccAnomaly;
  s.semiMajor = d.semiMajor;
  s.semiMinor = d.semiMinor;
  s.raanNow = d.raanNow;
  s.argpNow = d.argpNow;
  s.viewX = d.viewX, s.viewY = d.viewY, s.viewZ = d.viewZ;
  s.spaceX = d.spaceX, s.spaceY = d.spaceY, s.spaceZ = d.spaceZ;
  s.radius = d.radius;
}

// No orbit this cycle: the entry sits at the Earth's centre, below the surface; its other
// fields keep the values of the last cycle.
void StoreNoPosition(TrackedSatellite& s, double R) {
  s.viewX = s.viewY = s.viewZ = 0;
  s.spaceX = s.spaceY = s.spaceZ = 0;
  s.radius = 0;
  s.altitude = -R;
}

// Centres a marker on a point, with its own size read back from it.
void CentreMarker(ui::Marker& marker, const PixelPoint& at) {
  marker.PlaceMarker(at.x - (marker.Width() - 1) / 2, at.y - (marker.Height() - 1) / 2);
}

struct ReferencePoint {
  int index;
  double latitude, longitude;
};

std::string MarkerName(const char* base, int index) { return std::string(base) + "(" + std::to_string(index) + ")"; }

}  // namespace

void OrbitDraw(SharedState& state, ui::Toolkit& ui, const Clock& clock) {
  // 1. Clock: the local wall-clock reading, and the true UT instant behind it.
  DT_set(clock, state.nowDate.data(), state.nowTime.data(), state.nowUtcOffsetSec);
  state.nowJD = ClockJD(state.nowDate.data(), state.nowTime.data(), state.nowUtcOffsetSec);
  const std::string clockText = ClockText(state);
  ui.SetCaption("frmTrace", "lblDT(1)", clockText);
  ui.SetCaption("frmSearch", "lblDT", "現在日時  " + clockText);

  // 2. Earth's rotation, the sun and the information labels 0 to 2.
  display::SetSiderealAngle(state);
  display::PlaceSun(state);
  display::ShowSunInformation(state, ui);

  // 3, 4. Statistics from nothing; the option read afresh.
  ClearStatistics(state);
  state.presetOnly = ui.IsSelected("frmParameter", "optTLE(0)") ? 1 : 0;
  const bool preset = state.presetOnly == 1;

  ui::Picture& map = ui.Pic("frmTrace", "picMap");
  ui::Picture& globe = ui.Pic("frmTrace", "pic3D");
  ui::Picture& zoom = ui.Pic("frm3DZoom", "pic3DZoom");
  const ui::Rgb red = ui::Palette16(12);

  const CycleValues c = display::CycleValuesFor(state);
  const double R = c.R;

  // 5. Every entry, the Earth (entry 0) first: its turn since the tracking start, computed
  // here, places this and every later entry in the space and view frames.
  SkyAngles sky{state.siderealDeg, state.trackSet[0].meanAnomalyNow, state.tiltDeg};
  const int count = std::min<int>(state.catCount, static_cast<int>(state.trackSet.size()) - 1);
  Derived d;
  if (display::MeanState(state.trackSet[0], c.nowJD, d)) sky.earthTurnDeg = d.meanAnomalyNow;
  // The sines and cosines of the turn and the tilt, once for the whole cycle.
  const display::PreparedSky prepared = display::Prepare(sky);
  const bool complete = !preset;
  for (int i = 0; i <= count; ++i) {
    TrackedSatellite& s = state.trackSet[i];
    const bool isEarth = i == 0;
    const bool valid = display::EntryState(c, prepared, s, isEarth, d);
    if (valid) {
      StoreOrbit(s, d);
      s.altitude = d.radius - R;
      if (!d.below) {
        s.latitude = d.latitude;
        s.longitude = d.longitude;
        s.speed = d.speed;
      }
    }
    if (!valid) StoreNoPosition(s, R);
    if (isEarth) continue;  // the Earth is never counted or drawn

    // "complete": every entry counted, drawn as single pixels; "preset": the marked ones as discs.
    if (complete) {
      CountSelected(state, s);
      if (s.altitude < 0) continue;  // below the surface, or no orbit: debris only
      const PixelPoint onMap = display::MapPoint(state, s.latitude, s.longitude);
      map.DrawDot(onMap.x, onMap.y, red);
      if (display::BehindGlobe(s.viewX, s.viewY, s.viewZ, R)) continue;
      const PixelPoint onGlobe = display::GlobePoint(state, s.viewX, s.viewY);
      const PixelPoint onZoom = display::ZoomPoint(state, s.viewX, s.viewY);
      globe.DrawDot(onGlobe.x, onGlobe.y, red);
      zoom.DrawDot(onZoom.x, onZoom.y, red);
      continue;
    }

    if (!(s.presetFlag.size() == 1 && s.presetFlag[0] == '1')) continue;
    CountSelected(state, s);
    if (s.altitude < 0) continue;

    const PixelPoint onMap = display::MapPoint(state, s.latitude, s.longitude);
    map.SetFillColour(red);
    map.DrawCircle(onMap.x, onMap.y, state.dotRadius, red);
    if (display::BehindGlobe(s.viewX, s.viewY, s.viewZ, R)) continue;
    const PixelPoint onGlobe = display::GlobePoint(state, s.viewX, s.viewY);
    const PixelPoint onZoom = display::ZoomPoint(state, s.viewX, s.viewY);
    globe.SetFillColour(red);
    globe.DrawCircle(onGlobe.x, onGlobe.y, state.dotRadiusSmall, red);
    zoom.SetFillColour(red);
    zoom.DrawCircle(onZoom.x, onZoom.y, state.dotRadius, red);
  }

  // 6. Reference markers on the map: equator/prime meridian, landmark, vernal equinox, sub-solar point.
  const ReferencePoint onMap[] = {{0, 0, 0},
                                  {6, state.landmarkLat, state.landmarkLon},
                                  {7, 0, state.equinoxLon},
                                  {8, state.subsolarLat, state.subsolarLon}};
  for (const ReferencePoint& p : onMap) {
    ui::Marker& marker = ui.Mark("frmTrace", MarkerName("shaMap", p.index));
    CentreMarker(marker, display::MapPoint(state, p.latitude, p.longitude));
    marker.ShowMarker(true);
  }

  // 7. The same points on the 3-D pictures; the vernal equinox on the meridian -siderealDeg.
  const ReferencePoint inSpace[] = {{0, 0, 0},
                                    {7, 0, -state.siderealDeg},
                                    {8, state.subsolarLat, state.subsolarLon},
                                    {6, state.landmarkLat, state.landmarkLon}};
  Vec3 landmarkView;
  for (const ReferencePoint& p : inSpace) {
    const Vec3 e = display::SurfacePoint(p.latitude, p.longitude, R, state.pi);
    Vec3 v;
    EarthFixedToView(sky, e.x, e.y, e.z, v.x, v.y, v.z);
    ui::Marker& onGlobe = ui.Mark("frmTrace", MarkerName("sha3D", p.index));
    ui::Marker& onZoom = ui.Mark("frm3DZoom", MarkerName("sha3Z", p.index));
    if (display::BehindGlobe(v.x, v.y, v.z, R)) {
      onGlobe.ShowMarker(false);
      onZoom.ShowMarker(false);
    } else {
      CentreMarker(onGlobe, display::GlobePoint(state, v.x, v.y));
      CentreMarker(onZoom, display::ZoomPoint(state, v.x, v.y));
      onGlobe.ShowMarker(true);
      onZoom.ShowMarker(true);
    }
    if (p.index == 8) state.sunDir = {0, v.x, v.y, v.z};
    if (p.index == 6) landmarkView = v;
  }

  // 8. Daylight at the landmark; 9. the day/night boundary.
  const Vec3 sunDir{state.sunDir[1], state.sunDir[2], state.sunDir[3]};
  display::UpdateDaylightLabels(state, ui, display::LandmarkDaylight(landmarkView, sunDir, R, state.pi));
  display::DrawTerminator(state, map);

  // 10. Statistics report.
  SumStatistics(state);
  ui.SetCaption("frmSATData", "lblSATD", StatisticsCaption(state));
  ui.SetText("frmSATData", "txtSATD", StatisticsText(state));

  // 11.
  state.firstDrawDone = 1;
}

}  // namespace n4
