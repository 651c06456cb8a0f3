#include "display/Sun.h"

#include <cmath>
#include <string>

#include "app/NumberFormat.h"
#include "orbit/Frames.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"
#include "orbit/SiderealTime.h"

namespace n4::display {

namespace {

constexpr const char* kDegreePattern = "##0.0000 °";

// Fraction of v, truncated toward zero: in (-1, 1).
double Fraction(double v) { return v - std::trunc(v); }

}  // namespace

double EquinoxLongitude(double siderealDeg) {
  double g = siderealDeg;
  if (siderealDeg > 180 && siderealDeg < 360) {
    g = siderealDeg - 360;
  } else if (siderealDeg > -360 && siderealDeg < -180) {
    g = siderealDeg + 360;
  }
  return -g;
}

double SiderealAngleDeg(const SharedState& state) {
  if (state.earthRotation == 1) return GreenwichSiderealDeg(state.nowJD);
  // Revolutions of the Earth relative to the stars since the reference equinox.
  const double s = state.siderealPhase0 + state.trackSet[0].meanMotion * (state.nowJD - state.refEquinoxJD);
  return Fraction(s) * 360;
}

void SetSiderealAngle(SharedState& state) {
  state.siderealDeg = SiderealAngleDeg(state);
  state.equinoxLon = EquinoxLongitude(state.siderealDeg);
}

void PlaceSun(SharedState& state) {
  // The Earth's mean anomaly, counted from its value at the reference equinox.
  const double e = state.earthMAtRef / 360 + (state.nowJD - state.refEquinoxJD) / state.tropicalYear;
  state.earthMNow = Fraction(e) * 360;
  state.earthENow = M2E_set(state.earthMNow, state.earthEcc);
  double x = 0, y = 0, z = 0, r = 0;
  OrbitSetE(state.earthEcc, state.earthA, state.earthB, state.earthENow, state.earthIncl, state.earthNode,
            state.earthPeri, x, y, z, r);
  // The sun seen from the Earth: the opposite of the Earth's position around the sun.
  double ux = 0, uy = 0, uz = 0;
  if (r != 0) {
    ux = -x / r;
    uy = -y / r;
    uz = -z / r;
  }
  const double R = state.earthRadius;
  double sx = R * ux, sy = R * uy, sz = R * uz;
  EquatorFrame frame{state.obliquity, state.siderealPhase0, state.refEquinoxJD, state.nowJD,
                     state.trackSet[0].meanMotion};
  if (state.earthRotation == 1) {
    // The true rotation angle of this cycle (SetSiderealAngle ran first), held still.
    frame.siderealPhase0 = state.siderealDeg / 360;
    frame.earthRate = 0;
  }
  PositSet(frame, sx, sy, sz, state.subsolarLat, state.subsolarLon);
}

void ShowSunInformation(const SharedState& state, ui::Toolkit& ui) {
  ui.SetCaption("frmTrace", "lblInformation(0)", "春分点経度 ： " + FormatNumber(state.equinoxLon, kDegreePattern));
  ui.SetCaption("frmTrace", "lblInformation(1)",
                "南(北)中点経度 ： " + FormatNumber(state.subsolarLon, kDegreePattern));
  ui.SetCaption("frmTrace", "lblInformation(2)",
                "南(北)中点緯度 ： " + FormatNumber(state.subsolarLat, kDegreePattern));
}

double DayLimitDeg(double earthRadiusKm, double pi) {
  return Acos(earthRadiusKm / kSunDistanceKm) * 180 / pi;
}

std::int16_t LandmarkDaylight(const Vec3& landmark, const Vec3& sunDir, double earthRadiusKm, double pi) {
  auto unit = [](const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length == 0 ? Vec3{} : Vec3{v.x / length, v.y / length, v.z / length};
  };
  const Vec3 l = unit(landmark);
  const Vec3 s = unit(sunDir);
  const double cosAngle = l.x * s.x + l.y * s.y + l.z * s.z;
  const double sunAngle = Acos(cosAngle) * 180 / pi;
  return DayLimitDeg(earthRadiusKm, pi) >= sunAngle ? 1 : 0;
}

void UpdateDaylightLabels(SharedState& state, ui::Toolkit& ui, std::int16_t daylight) {
  state.landmarkDaylight = daylight;
  if (state.firstDrawDone == 0) {
    // Nothing has been observed yet: no sunrise or sunset to report.
    state.landmarkDaylightPrev = daylight;
    ui.SetCaption("frmTrace", "lblInformation(3)", "");
    ui.SetCaption("frmTrace", "lblInformation(4)", "");
    return;
  }
  if (daylight == state.landmarkDaylightPrev) return;
  const std::string clock =
      std::to_string(state.nowTime[1]) + " 時 " + std::to_string(state.nowTime[2]) + " 分";
  if (daylight == 1) {
    ui.SetCaption("frmTrace", "lblInformation(3)", "日の出時刻 ： " + clock);
  } else {
    ui.SetCaption("frmTrace", "lblInformation(4)", "日の入時刻 ： " + clock);
  }
  state.landmarkDaylightPrev = daylight;
}

std::array<GeoPoint, 121> TerminatorRing(double subsolarLat, double subsolarLon, double earthRadiusKm,
                                         double pi) {
  const double R = earthRadiusKm;
  const double alpha = Acos(R / kSunDistanceKm);  // radians
  const double ringRadius = R * std::sin(alpha);
  const double ringHeight = R * std::cos(alpha);
  const double phi = subsolarLat / 180 * pi;
  const double lambda = subsolarLon / 180 * pi;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);

  std::array<GeoPoint, 121> ring;
  for (int n = 0; n <= 120; ++n) {
    const double k = 3.0 * n / 180 * pi;  // direction from the sub-solar point, radians
    // The ring about the point (0, 0, R): east along x, north along y.
    const double x0 = ringRadius * std::cos(k);
    const double y0 = ringRadius * std::sin(k);
    const double z0 = ringHeight;
    // Up to the sub-solar latitude (about x), then round to its longitude (about y).
    const double x1 = x0;
    const double y1 = y0 * cosPhi + z0 * sinPhi;
    const double z1 = -y0 * sinPhi + z0 * cosPhi;
    const double x2 = z1 * sinLambda + x1 * cosLambda;
    const double y2 = y1;
    const double z2 = z1 * cosLambda - x1 * sinLambda;
    LAT_LON_3D(x2, y2, z2, ring[n].latitude, ring[n].longitude);
  }
  return ring;
}

void DrawTerminator(const SharedState& state, ui::Picture& map) {
  const ui::Rgb colour = state.landmarkDaylight == 1 ? ui::Palette16(12) : ui::Palette16(9);
  for (const GeoPoint& p : TerminatorRing(state.subsolarLat, state.subsolarLon, state.earthRadius, state.pi)) {
    const PixelPoint at = MapPoint(state, p.latitude, p.longitude);
    map.DrawCircle(at.x, at.y, 1, colour);
  }
}

}  // namespace n4::display
