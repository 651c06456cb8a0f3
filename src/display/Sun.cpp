/*
 * Places the sun for a Julian date and presents it as captions, a daylight test for one landmark
 * and a day/night ring on the map. The SunState from PlaceSun feeds both the captions and the
 * ring. LandmarkDaylight and TerminatorRing take the cap's angle from the same formula, so they
 * agree on where day ends if given the same radius. The caller's Daylight record alone carries
 * state between calls.
 */
#include "display/Sun.h"

#include <cmath>
#include <string>

#include "app/NumberFormat.h"
#include "orbit/Constants.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"
#include "ui/Names.h"

namespace n4::display {

namespace {

constexpr const char* kDegreePattern = "##0.0000 °";

}  // namespace

SunState PlaceSun(double nowJD, EarthRotation rotation) {
  SunState sun;
  // Assigns the inherited part only, so sunDirView keeps its default value.
  static_cast<sky::SunPlace&>(sun) = sky::PlaceSunAt(nowJD, rotation);
  return sun;
}

void ShowSunInformation(const SunState& state, ui::Toolkit& ui) {
  ui.SetCaption(ui::kOrbitWindow, "lblInformation(0)", "春分点経度 ： " + FormatNumber(state.equinoxLon, kDegreePattern));
  ui.SetCaption(ui::kOrbitWindow, "lblInformation(1)",
                "南(北)中点経度 ： " + FormatNumber(state.subsolarLon, kDegreePattern));
  ui.SetCaption(ui::kOrbitWindow, "lblInformation(2)",
                "南(北)中点緯度 ： " + FormatNumber(state.subsolarLat, kDegreePattern));
}

double DayLimitDeg(double earthRadiusKm) { return Acos(earthRadiusKm / kSunDistanceKm) * 180 / kPi; }

bool LandmarkDaylight(const Vec3& landmark, const Vec3& sunDir, double earthRadiusKm) {
  auto unit = [](const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Directions alone matter, so lengths are divided out; the zero check avoids 0 / 0, whose NaN
    // would spread into the angle.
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
  // With no change both captions stay, so the last sunrise and the last sunset remain readable
  // together.
  if (daylight == state.previous) return;
  // The time is that of the call which notices the change, without zero padding: 6:05 reads "6 時 5
  // 分".
  const std::string clock = std::to_string(now.hour) + " 時 " + std::to_string(now.minute) + " 分";
  if (daylight) {
    ui.SetCaption(ui::kOrbitWindow, "lblInformation(3)", "日の出時刻 ： " + clock);
  } else {
    ui.SetCaption(ui::kOrbitWindow, "lblInformation(4)", "日の入時刻 ： " + clock);
  }
  state.previous = daylight;
}

std::array<GeoPoint, 121> TerminatorRing(double subsolarLat, double subsolarLon, double earthRadiusKm) {
  constexpr double pi = kPi;
  const double R = earthRadiusKm;
  const double alpha = Acos(R / kSunDistanceKm);  // radians
  const double ringRadius = R * std::sin(alpha);
  // Equals R * R / kSunDistanceKm, about 0.27 km for R = 6378, so the ring is almost a great
  // circle.
  const double ringHeight = R * std::cos(alpha);
  const double phi = subsolarLat / 180 * pi;
  const double lambda = subsolarLon / 180 * pi;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);

  std::array<GeoPoint, 121> ring;
  // n = 120 gives 360 degrees, repeating the first direction to close the ring.
  for (int n = 0; n <= 120; ++n) {
    const double k = 3.0 * n / 180 * pi;  // direction from the sub-solar point, radians
    // The ring about the point (0, 0, R): east along x, north along y.
    const double x0 = ringRadius * std::cos(k);
    const double y0 = ringRadius * std::sin(k);
    const double z0 = ringHeight;
    // Up to the sub-solar latitude (about x), then round to its longitude (about y).
    const double x1 = x0;
    // Latitude must be applied before longitude. For latitude 23.45 and k = 90 the point passes
    // over the pole, to about 66.55 north on the far side.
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
  // One colour serves the whole ring, because day describes the landmark and not the points drawn.
  const ui::Rgb colour = day ? ui::Palette16(12) : ui::Palette16(9);
  for (const GeoPoint& p : TerminatorRing(sun.subsolarLat, sun.subsolarLon, kEarthRadiusKm)) {
    const PixelPoint at = frame.At(p.latitude, p.longitude);
    map.DrawCircle(at.x, at.y, 1, colour);
  }
}

}  // namespace n4::display
