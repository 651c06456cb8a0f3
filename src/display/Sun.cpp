#include "display/Sun.h"

#include <cmath>
#include <string>

#include "app/Language.h"
#include "app/NumberFormat.h"
#include "orbit/Constants.h"
#include "orbit/Frames.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"
#include "orbit/SiderealTime.h"
#include "ui/Names.h"

namespace n4::display {

namespace {

constexpr const char* kDegreePattern = "##0.0000";  // followed by " °" in the captions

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

EarthOrbit EarthOrbitElements() {
  EarthOrbit o;
  o.epochJD = 2455400.5;
  o.incl = 0.001;
  o.node = 174.848;
  o.ecc = 0.0167;
  o.peri = 102.972;
  o.M0 = 197.51;
  o.tropicalYear = 365.24219;
  o.peri = 360 + o.peri - o.node;  // argument of perihelion from its longitude
  o.a = 1;
  o.b = o.a * std::sqrt(1 - o.ecc * o.ecc);
  const double q = o.M0 / 360 + (kRefEquinoxJD - o.epochJD) / o.tropicalYear;
  o.MAtRef = (q - std::trunc(q)) * 360;
  return o;
}

double SiderealAngleDeg(double nowJD, EarthRotation rotation) {
  if (rotation == EarthRotation::True) return GreenwichSiderealDeg(nowJD);
  // Revolutions of the Earth relative to the stars since the reference equinox.
  const double s = kSiderealPhase0Rev + kEarthRotationRevPerDay * (nowJD - kRefEquinoxJD);
  return Fraction(s) * 360;
}

SunState PlaceSun(double nowJD, EarthRotation rotation) {
  static const EarthOrbit orbit = EarthOrbitElements();
  SunState sun;
  sun.siderealDeg = SiderealAngleDeg(nowJD, rotation);
  sun.equinoxLon = EquinoxLongitude(sun.siderealDeg);
  // The Earth's mean anomaly, counted from its value at the reference equinox.
  const double e = orbit.MAtRef / 360 + (nowJD - kRefEquinoxJD) / orbit.tropicalYear;
  sun.earthMNow = Fraction(e) * 360;
  sun.earthENow = M2E_set(sun.earthMNow, orbit.ecc);
  double x = 0, y = 0, z = 0, r = 0;
  OrbitSetE(orbit.ecc, orbit.a, orbit.b, sun.earthENow, orbit.incl, orbit.node, orbit.peri, x, y, z, r);
  // The sun seen from the Earth: the opposite of the Earth's position around the sun.
  double ux = 0, uy = 0, uz = 0;
  if (r != 0) {
    ux = -x / r;
    uy = -y / r;
    uz = -z / r;
  }
  const double R = kEarthRadiusKm;
  double sx = R * ux, sy = R * uy, sz = R * uz;
  EquatorFrame frame{kObliquityDeg, kSiderealPhase0Rev, kRefEquinoxJD, nowJD, kEarthRotationRevPerDay};
  if (rotation == EarthRotation::True) {
    // The true rotation angle of this cycle, held still.
    frame.siderealPhase0 = sun.siderealDeg / 360;
    frame.earthRate = 0;
  }
  PositSet(frame, sx, sy, sz, sun.subsolarLat, sun.subsolarLon);
  return sun;
}

void ShowSunInformation(const SunState& state, ui::Toolkit& ui) {
  ui.SetCaption(ui::kOrbitWindow, "lblInformation(0)", Tr("春分点経度 ： %1 °", {FormatNumber(state.equinoxLon, kDegreePattern)}));
  ui.SetCaption(ui::kOrbitWindow, "lblInformation(1)",
                Tr("南(北)中点経度 ： %1 °", {FormatNumber(state.subsolarLon, kDegreePattern)}));
  ui.SetCaption(ui::kOrbitWindow, "lblInformation(2)",
                Tr("南(北)中点緯度 ： %1 °", {FormatNumber(state.subsolarLat, kDegreePattern)}));
}

double DayLimitDeg(double earthRadiusKm) { return Acos(earthRadiusKm / kSunDistanceKm) * 180 / kPi; }

bool LandmarkDaylight(const Vec3& landmark, const Vec3& sunDir, double earthRadiusKm) {
  auto unit = [](const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length == 0 ? Vec3{} : Vec3{v.x / length, v.y / length, v.z / length};
  };
  const Vec3 l = unit(landmark);
  const Vec3 s = unit(sunDir);
  const double cosAngle = l.x * s.x + l.y * s.y + l.z * s.z;
  const double sunAngle = Acos(cosAngle) * 180 / kPi;
  return DayLimitDeg(earthRadiusKm) >= sunAngle;
}

void UpdateDaylightLabels(Daylight& state, bool firstDrawDone, const Instant& now, ui::Toolkit& ui, bool daylight) {
  state.day = daylight;
  if (!firstDrawDone) {
    // Nothing has been observed yet: no sunrise or sunset to report.
    state.previous = daylight;
    ui.SetCaption(ui::kOrbitWindow, "lblInformation(3)", "");
    ui.SetCaption(ui::kOrbitWindow, "lblInformation(4)", "");
    return;
  }
  if (daylight == state.previous) return;
  const std::string clock = Tr("%1 時 %2 分", {std::to_string(now.hour), std::to_string(now.minute)});
  if (daylight) {
    ui.SetCaption(ui::kOrbitWindow, "lblInformation(3)", Tr("日の出時刻 ： %1", {clock}));
  } else {
    ui.SetCaption(ui::kOrbitWindow, "lblInformation(4)", Tr("日の入時刻 ： %1", {clock}));
  }
  state.previous = daylight;
}

std::array<GeoPoint, 121> TerminatorRing(double subsolarLat, double subsolarLon, double earthRadiusKm) {
  constexpr double pi = kPi;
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

void DrawTerminator(const SunState& sun, bool day, const MapFrame& frame, ui::Picture& map) {
  const ui::Rgb colour = day ? ui::Palette16(12) : ui::Palette16(9);
  for (const GeoPoint& p : TerminatorRing(sun.subsolarLat, sun.subsolarLon, kEarthRadiusKm)) {
    const PixelPoint at = frame.At(p.latitude, p.longitude);
    map.DrawCircle(at.x, at.y, 1, colour);
  }
}

}  // namespace n4::display
