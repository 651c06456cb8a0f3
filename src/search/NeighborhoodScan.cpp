#include "search/NeighborhoodScan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "orbit/Frames.h"
#include "orbit/Geographic.h"
#include "orbit/Kepler.h"
#include "search/SearchReport.h"

namespace n4 {

namespace {

constexpr double kFlightMarkRadius = 3;     // red mark of the direction of flight, pixels
constexpr double kPlainMarkRadius = 3;      // a found satellite's mark without perspective
constexpr double kNearDistanceKm = 10;      // perspective: marks of nearer satellites stop growing

// A satellite in view, as recorded before the distance sort.
struct FoundRow {
  int index = 0;  // tracking-set index
  double picX = 0, picY = 0, markRadius = 0, distanceKm = 0;
};

struct Pixel {
  double x = 0, y = 0;
};

Pixel MapPoint(const SharedState& s, double latitude, double longitude) {
  return {s.mapHalfW + s.mapHalfW / 180 * longitude, s.mapHalfH - s.mapHalfH / 90 * latitude - 2};
}
Pixel GlobePoint(const SharedState& s, const TrackedSatellite& t) {
  return {s.globeHalf + t.viewX * s.globeScale, s.globeHalf - t.viewY * s.globeScale};
}
Pixel ZoomPoint(const SharedState& s, const TrackedSatellite& t) {
  return {s.zoomHalf + t.viewX * s.zoomScale, s.zoomHalf - t.viewY * s.zoomScale};
}

// Inside the outline of the globe's disc and on its far side: not drawn on the 3-D views.
bool BehindGlobe(const TrackedSatellite& t, double earthRadius) {
  return std::sqrt(t.viewX * t.viewX + t.viewY * t.viewY) < earthRadius && t.viewZ < 0;
}

void FilledCircle(ui::Picture& pic, Pixel at, double r, ui::Rgb colour) {
  pic.SetFillColour(colour);
  pic.DrawCircle(at.x, at.y, r, colour);
}

// Marks of one satellite (or the centre) on the map and, unless hidden, the 3-D views.
struct MarkRadii {
  double map, globe, zoom;
};
void MarkOnOrbitViews(const SharedState& s, const TrackedSatellite& t, MarkRadii r, ui::Rgb colour,
                      ui::Picture& map, ui::Picture& globe, ui::Picture& zoom) {
  FilledCircle(map, MapPoint(s, t.latitude, t.longitude), r.map, colour);
  if (BehindGlobe(t, s.earthRadius)) return;
  FilledCircle(globe, GlobePoint(s, t), r.globe, colour);
  FilledCircle(zoom, ZoomPoint(s, t), r.zoom, colour);
}

}  // namespace

SpaceVec FlightDirection(const SharedState& state, int c, double intervalMs) {
  const TrackedSatellite& t = state.trackSet[static_cast<std::size_t>(c)];
  const double dt = intervalMs / 1000 / state.solarDaySec;  // days
  const double u = t.meanAnomalyNow / 360 + t.meanMotionNow * dt;
  double M1 = (u - std::trunc(u)) * 360;
  const double E1 = M2E_set(M1, t.ecc);
  const SkyAngles sky{state.siderealDeg, state.trackSet[0].meanAnomalyNow, state.tiltDeg};
  double viewX = 0, viewY = 0, viewZ = 0, x = 0, y = 0, z = 0, radius = 0, latitude = 0, longitude = 0;
  OrbitSet(sky, 1, t.ecc, t.semiMajor, t.semiMinor, E1, t.incl, t.raanNow, t.argpNow, viewX, viewY, viewZ, x, y, z,
           radius, latitude, longitude);
  const SpaceVec f{x - t.spaceX, y - t.spaceY, z - t.spaceZ};
  if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) return {};
  return f;
}

void NeighborhoodScan(SharedState& s, ui::Toolkit& ui) {
  const ui::Rgb black = ui::Palette16(0);
  const ui::Rgb blue = ui::Palette16(9);
  const ui::Rgb red = ui::Palette16(12);
  ui::Picture& view = ui.Pic("frmSearch", "picSearch");
  ui::Picture& map = ui.Pic("frmTrace", "picMap");
  ui::Picture& globe = ui.Pic("frmTrace", "pic3D");
  ui::Picture& zoom = ui.Pic("frm3DZoom", "pic3DZoom");
  const double half = s.searchHalf;

  // 1. The picture with the red mark of the direction of flight at its centre.
  view.ClearPicture();
  FilledCircle(view, {half, half}, kFlightMarkRadius, red);
  s.foundInView = 0;
  s.foundInRange = 0;

  const int last = std::min<int>(s.catCount, static_cast<int>(s.trackSet.size()) - 1);
  const int c = s.centerIndex;
  if (c < 1 || c > last) {  // no centre satellite: nothing to search from
    view.RefreshPicture();
    return;
  }
  const TrackedSatellite& centre = s.trackSet[static_cast<std::size_t>(c)];
  const SpaceVec centrePos{centre.spaceX, centre.spaceY, centre.spaceZ};

  // 2. Direction of flight over one timer interval, and its two angles for the report.
  const SpaceVec flight = FlightDirection(s, c, ui.TimerInterval("frmParameter", "tmrTrace"));
  double flightDec = 0, flightRa = 0;
  LAT_LON_3D(flight.x, flight.y, flight.z, flightDec, flightRa);

  // 4. Settings read afresh at every refresh.
  const bool perspective = ui.IsChecked("frmSearch", "chkFarNeer") == 1;
  const std::int16_t satelliteStyle = ui.IsChecked("frmSearch", "chkVierwStyle") != 0 ? 1 : 0;
  const bool preset = s.presetOnly == 1;
  const MarkRadii foundRadii{preset ? s.dotRadius : 1.0, preset ? s.dotRadiusSmall : 1.0, preset ? s.dotRadius : 1.0};

  // 5. Candidates in tracking-set order.
  std::vector<FoundRow> found;
  found.reserve(static_cast<std::size_t>(last));
  int inRange = 0;
  double offAxisDeg = 0, azimuthDeg = 0;
  // The view from the centre along its flight, the same for every candidate.
  const ViewFrame frame = PrepareViewFrame(satelliteStyle, centrePos, flight);
  for (int i = 1; i <= last; ++i) {
    if (i == c) continue;
    const TrackedSatellite& t = s.trackSet[static_cast<std::size_t>(i)];
    if (t.altitude < 0) continue;
    if (preset && t.presetFlag != "1") continue;
    const double dx = t.spaceX - centre.spaceX, dy = t.spaceY - centre.spaceY, dz = t.spaceZ - centre.spaceZ;
    const double distanceKm = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(s.searchRadiusKm >= distanceKm)) continue;  // exactly at the search distance is in range
    ++inRange;
    ViewAngles(frame, centrePos, {t.spaceX, t.spaceY, t.spaceZ}, offAxisDeg, azimuthDeg);
    if (!(offAxisDeg >= 0 && offAxisDeg <= 90)) continue;  // behind: counted in range only

    FoundRow row;
    row.index = i;
    row.distanceKm = distanceKm;
    const double rho = half * std::sin(offAxisDeg / 180 * s.pi);
    row.picX = half + rho * std::cos(azimuthDeg / 180 * s.pi);
    row.picY = half - rho * std::sin(azimuthDeg / 180 * s.pi);
    if (perspective)
      row.markRadius = distanceKm < kNearDistanceKm ? 2 * half : 2 * half * (kNearDistanceKm / distanceKm);
    else
      row.markRadius = kPlainMarkRadius;
    FilledCircle(view, {row.picX, row.picY}, row.markRadius, blue);
    MarkOnOrbitViews(s, t, foundRadii, blue, map, globe, zoom);
    found.push_back(row);
  }

  // 6. Nearest first; equal distances keep their tracking-set order (a stable sort).
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundRow& a, const FoundRow& b) { return a.distanceKm < b.distanceKm; });
  s.foundInRange = static_cast<std::int16_t>(inRange);
  s.foundInView = static_cast<std::int16_t>(found.size());
  for (std::size_t k = 0; k < found.size(); ++k) {
    const FoundRow& row = found[k];
    const std::size_t r = k + 1;
    s.foundName[r] = s.trackSet[static_cast<std::size_t>(row.index)].name;
    s.foundData[0][r] = row.index;
    s.foundData[1][r] = row.picX;
    s.foundData[2][r] = row.picY;
    s.foundData[3][r] = row.markRadius;
    s.foundData[4][r] = row.distanceKm;
    s.foundData[5][r] = 1;  // taken by the sort
  }

  // 7. The centre on top of every other mark, whatever its altitude and preset flag.
  const MarkRadii centreRadii{preset ? s.dotRadius : 2.0, preset ? s.dotRadiusSmall : 1.0, preset ? s.dotRadius : 2.0};
  MarkOnOrbitViews(s, centre, centreRadii, black, map, globe, zoom);

  // 3, 8-11. The report.
  ui.SetText("frmSearch", "txtSearch", SearchReportText(s, flightDec, flightRa));
  view.RefreshPicture();
}

}  // namespace n4
