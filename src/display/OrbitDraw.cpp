#include "display/OrbitDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ReportText.h"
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

// Values that are the same for every entry of one cycle.
struct CycleValues {
  double nowJD = 0;
  double R = 0;            // Earth radius, km
  double mu = 0;           // km^3/day^2
  double pi = 0;
  double fourPiSquared = 0;
  double solarDaySec = 0;  // s per day: km/day to km/s
  double nodeRate = 0;     // 0.174 rad/day in deg/day: the drift rate of node and perigee at q = 1
};

// The state of one entry for the clock time, worked out before anything is stored.
struct Derived {
  double dt = 0;  // days since the element epoch
  double meanMotionNow = 0, meanAnomalyNow = 0, eccAnomaly = 0;
  double semiMajor = 0, semiMinor = 0, raanNow = 0, argpNow = 0;
  double viewX = 0, viewY = 0, viewZ = 0, spaceX = 0, spaceY = 0, spaceZ = 0, radius = 0;
  double latitude = 0, longitude = 0, speed = 0;
};

// Mean motion, mean anomaly and eccentric anomaly at the clock time. False when the element
// set has no orbit then: mean motion not above 0, eccentricity outside [0, 1), or a value that
// is not finite.
bool MeanState(const TrackedSatellite& s, double nowJD, Derived& d) {
  d.dt = nowJD - s.epochJD;
  d.meanMotionNow = s.meanMotion + s.nDot * d.dt;
  // Revolutions since the epoch; only the fraction matters.
  const double m = s.meanAnomaly / 360 + s.meanMotion * d.dt + s.nDot * d.dt * d.dt / 2;
  double M = (m - std::trunc(m)) * 360;  // (-360, 360]
  if (!(d.meanMotionNow > 0 && std::isfinite(d.meanMotionNow) && s.ecc >= 0 && s.ecc < 1 && std::isfinite(M)))
    return false;
  // Into [0, 360). A fraction within rounding of a whole revolution gives 360 itself (also
  // -1e-15 + 360); that is the same place as 0, and 0 keeps the stored anomaly in range.
  if (M < 0) M += 360;
  if (M >= 360) M -= 360;
  d.eccAnomaly = M2E_set(M, s.ecc);
  d.meanAnomalyNow = M;
  return std::isfinite(d.eccAnomaly);
}

// Semi-axes, drifted node and perigee, and the placement in the three frames.
void Place(const CycleValues& c, const SkyAngles& sky, const TrackedSatellite& s, bool isEarth, Derived& d) {
  if (isEarth) {
    d.semiMajor = c.R;
    d.raanNow = s.raan;
    d.argpNow = s.argp;
  } else {
    // Kepler's third law: a^3 = mu / (2 pi n)^2, n in rev/day.
    d.semiMajor = std::cbrt(c.mu / (c.fourPiSquared * d.meanMotionNow * d.meanMotionNow));
    const double inclRad = s.incl / 180 * c.pi;
    const double cosIncl = std::cos(inclRad);
    const double sinIncl = std::sin(inclRad);
    const double q = std::pow(d.semiMajor / c.R, 3.5);
    d.raanNow = s.raan - c.nodeRate * cosIncl / q * d.dt;
    d.argpNow = s.argp + c.nodeRate * (2 - 2.5 * (sinIncl * sinIncl)) / q * d.dt;
  }
  d.semiMinor = d.semiMajor * std::sqrt(1 - s.ecc * s.ecc);
  OrbitSet(sky, 1, s.ecc, d.semiMajor, d.semiMinor, d.eccAnomaly, s.incl, d.raanNow, d.argpNow, d.viewX, d.viewY,
           d.viewZ, d.spaceX, d.spaceY, d.spaceZ, d.radius, d.latitude, d.longitude);
}

// True when every value that would be stored is finite (x * 0 is 0 for finite x, NaN else).
bool AllFinite(const Derived& d) {
  const double probe = d.meanMotionNow * 0 + d.meanAnomalyNow * 0 + d.eccAnomaly * 0 + d.semiMajor * 0 +
                       d.semiMinor * 0 + d.raanNow * 0 + d.argpNow * 0 + d.viewX * 0 + d.viewY * 0 +
                       d.viewZ * 0 + d.spaceX * 0 + d.spaceY * 0 + d.spaceZ * 0 + d.radius * 0 +
                       d.latitude * 0 + d.longitude * 0 + d.speed * 0;
  return probe == 0;
}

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

  CycleValues c;
  c.nowJD = state.nowJD;
  c.R = state.earthRadius;
  c.mu = state.earthMu;
  c.pi = state.pi;
  c.fourPiSquared = 4 * state.pi * state.pi;
  c.solarDaySec = state.solarDaySec;
  c.nodeRate = 0.174 * 180 / state.pi;
  const double R = c.R;

  // 5. Every entry, the Earth (entry 0) first: its turn since the tracking start, computed
  // here, places this and every later entry in the space and view frames.
  SkyAngles sky{state.siderealDeg, state.trackSet[0].meanAnomalyNow, state.tiltDeg};
  const int count = std::min<int>(state.catCount, static_cast<int>(state.trackSet.size()) - 1);
  Derived d;
  for (int i = 0; i <= count; ++i) {
    TrackedSatellite& s = state.trackSet[i];
    const bool isEarth = i == 0;
    bool valid = MeanState(s, c.nowJD, d);
    if (valid) {
      if (isEarth) sky.earthTurnDeg = d.meanAnomalyNow;
      Place(c, sky, s, isEarth, d);
      const bool below = !isEarth && d.radius - R < 0;
      d.speed = below ? 0 : std::sqrt(c.mu * (2 / d.radius - 1 / d.semiMajor)) / c.solarDaySec;
      valid = AllFinite(d);
      if (valid) {
        StoreOrbit(s, d);
        s.altitude = d.radius - R;
        if (!below) {
          s.latitude = d.latitude;
          s.longitude = d.longitude;
          s.speed = d.speed;
        }
      }
    }
    if (!valid) StoreNoPosition(s, R);
    if (isEarth) continue;  // the Earth is never counted or drawn

    if (preset && s.presetFlag != "1") continue;
    CountSatellite(state, i);
    if (s.altitude < 0) continue;  // below the surface, or no orbit: debris only

    const PixelPoint onMap = display::MapPoint(state, s.latitude, s.longitude);
    if (preset) {
      map.SetFillColour(red);
      map.DrawCircle(onMap.x, onMap.y, state.dotRadius, red);
    } else {
      map.DrawDot(onMap.x, onMap.y, red);
    }
    if (display::BehindGlobe(s.viewX, s.viewY, s.viewZ, R)) continue;
    const PixelPoint onGlobe = display::GlobePoint(state, s.viewX, s.viewY);
    const PixelPoint onZoom = display::ZoomPoint(state, s.viewX, s.viewY);
    if (preset) {
      globe.SetFillColour(red);
      globe.DrawCircle(onGlobe.x, onGlobe.y, state.dotRadiusSmall, red);
      zoom.SetFillColour(red);
      zoom.DrawCircle(onZoom.x, onZoom.y, state.dotRadius, red);
    } else {
      globe.DrawDot(onGlobe.x, onGlobe.y, red);
      zoom.DrawDot(onZoom.x, onZoom.y, red);
    }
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
