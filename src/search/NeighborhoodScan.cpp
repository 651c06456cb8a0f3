#include "search/NeighborhoodScan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "display/SatelliteMarks.h"
#include "orbit/Constants.h"
#include "orbit/Geographic.h"
#include "search/SearchReport.h"
#include "ui/Names.h"

namespace n4 {

namespace {

constexpr double kFlightMarkRadius = 3;     // red mark of the direction of flight, pixels
constexpr double kPlainMarkRadius = 3;      // a found satellite's mark without perspective
constexpr double kNearDistanceKm = 10;      // perspective: marks of nearer satellites stop growing

using display::PixelPoint;

void FilledCircle(ui::Picture& pic, PixelPoint at, double r, ui::Rgb colour) {
  pic.SetFillColour(colour);
  pic.DrawCircle(at.x, at.y, r, colour);
}

int LastEntry(const ScanInput& in) { return std::min<int>(in.catalogue.count, static_cast<int>(in.states.size()) - 1); }

}  // namespace

SpaceVec FlightDirection(const ScanInput& in, int c) {
  return in.model.FlightChord(c, in.settings.intervalMs / 1000.0, in.sky, in.states[static_cast<std::size_t>(c)]);
}

SearchResult ScanNeighbourhood(const ScanInput& in, SearchResult storage) {
  SearchResult result;
  const int last = LastEntry(in);
  const int c = in.settings.centerIndex;
  if (c < 1 || c > last) return result;  // no centre satellite: nothing to search from
  result.hasCentre = true;
  const SatState& centre = in.states[static_cast<std::size_t>(c)];
  const SpaceVec centrePos{centre.spaceX, centre.spaceY, centre.spaceZ};

  // Direction of flight over one refresh interval, and its two angles for the report.
  result.flight = FlightDirection(in, c);
  LAT_LON_3D(result.flight.x, result.flight.y, result.flight.z, result.flightDecDeg, result.flightRaDeg);

  const bool preset = in.settings.presetOnly;
  const double half = in.searchHalf;
  // The satellites in view, met in catalogue order, without their names: sorted as small
  // values and named once in their final order.
  struct Candidate {
    double distanceKm;
    int index;
    double picX, picY, markRadius;
  };
  thread_local std::vector<Candidate> inView;  // kept from scan to scan: no fresh pages each tick
  inView.clear();
  double offAxisDeg = 0, azimuthDeg = 0;
  // The view from the centre along its flight, the same for every candidate.
  const ViewFrame frame = PrepareViewFrame(in.satelliteStyle ? 1 : 0, centrePos, result.flight);
  for (int i = 1; i <= last; ++i) {
    if (i == c) continue;
    const SatState& t = in.states[static_cast<std::size_t>(i)];
    if (t.altitude < 0) continue;
    if (preset && !in.catalogue[i].preset) continue;
    const double dx = t.spaceX - centre.spaceX, dy = t.spaceY - centre.spaceY, dz = t.spaceZ - centre.spaceZ;
    const double distanceKm = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(in.settings.searchRadiusKm >= distanceKm)) continue;  // exactly at the search distance is in range
    ++result.inRange;
    ViewAngles(frame, centrePos, {t.spaceX, t.spaceY, t.spaceZ}, offAxisDeg, azimuthDeg);
    if (!(offAxisDeg >= 0 && offAxisDeg <= 90)) continue;  // behind: counted in range only

    const double rho = half * std::sin(offAxisDeg / 180 * kPi);
    double markRadius = kPlainMarkRadius;
    if (in.perspective)
      markRadius = distanceKm < kNearDistanceKm ? 2 * half : 2 * half * (kNearDistanceKm / distanceKm);
    inView.push_back({distanceKm, i, half + rho * std::cos(azimuthDeg / 180 * kPi),
                      half - rho * std::sin(azimuthDeg / 180 * kPi), markRadius});
  }
  // Nearest first; equal distances keep their catalogue order.
  std::sort(inView.begin(), inView.end(), [](const Candidate& a, const Candidate& b) {
    return a.distanceKm < b.distanceKm || (a.distanceKm == b.distanceKm && a.index < b.index);
  });
  // The previous rows are written over in place: their names keep their memory.
  result.found = std::move(storage.found);
  result.found.resize(inView.size());
  for (std::size_t k = 0; k < inView.size(); ++k) {
    const Candidate& v = inView[k];
    Found& row = result.found[k];
    row.index = v.index;
    row.name = in.catalogue[v.index].name;
    row.picX = v.picX, row.picY = v.picY;
    row.markRadius = v.markRadius;
    row.distanceKm = v.distanceKm;
  }
  return result;
}

SearchResult NeighborhoodScan(const ScanInput& in, const display::PictureFrames& frames, ui::Toolkit& ui,
                              SearchResult storage) {
  const ui::Rgb black = ui::Palette16(0);
  const ui::Rgb blue = ui::Palette16(9);
  const ui::Rgb red = ui::Palette16(12);
  ui::Picture& view = ui.Pic(ui::kSearchWindow, ui::kSearchPicture);
  ui::Picture& map = ui.Pic(ui::kOrbitWindow, ui::kMapPicture);
  ui::Picture& globe = ui.Pic(ui::kOrbitWindow, ui::kGlobePicture);
  ui::Picture& zoom = ui.Pic(ui::kZoomWindow, ui::kZoomPicture);
  const double half = in.searchHalf;

  SearchResult result = ScanNeighbourhood(in, std::move(storage));

  // The picture with the red mark of the direction of flight at its centre.
  view.ClearPicture();
  FilledCircle(view, {half, half}, kFlightMarkRadius, red);
  if (!result.hasCentre) {
    view.RefreshPicture();
    return result;
  }

  // The marks, in catalogue order as the scan met them.
  const bool preset = in.settings.presetOnly;
  const display::MarkRadii foundRadii{preset ? frames.dotRadius : 1.0, preset ? frames.dotRadiusSmall : 1.0,
                             preset ? frames.dotRadius : 1.0};
  // Each found row's place in the list by catalogue index (the indices are distinct and within
  // the catalogue), read back in index order.
  thread_local std::vector<int> rowOfIndex;
  rowOfIndex.assign(static_cast<std::size_t>(LastEntry(in)) + 1, -1);
  for (std::size_t k = 0; k < result.found.size(); ++k)
    rowOfIndex[static_cast<std::size_t>(result.found[k].index)] = static_cast<int>(k);
  thread_local std::vector<ui::Mark> viewMarks;
  thread_local display::SatelliteMarks orbitMarks;
  viewMarks.clear();
  orbitMarks.Clear();
  for (const int k : rowOfIndex) {
    if (k < 0) continue;
    const Found& row = result.found[static_cast<std::size_t>(k)];
    viewMarks.push_back({row.picX, row.picY, row.markRadius});
    orbitMarks.Add(frames, in.states[static_cast<std::size_t>(row.index)], foundRadii);
  }
  view.DrawMarks(viewMarks, blue);
  orbitMarks.DrawMarks(blue, map, globe, zoom);

  // The centre on top of every other mark, whatever its altitude and preset flag.
  const display::MarkRadii centreRadii{preset ? frames.dotRadius : 2.0, preset ? frames.dotRadiusSmall : 1.0,
                              preset ? frames.dotRadius : 2.0};
  orbitMarks.Clear();
  orbitMarks.Add(frames, in.states[static_cast<std::size_t>(in.settings.centerIndex)], centreRadii);
  orbitMarks.DrawMarks(black, map, globe, zoom);

  ui.SetText(ui::kSearchWindow, ui::kReportText, SearchReportText(in.catalogue, in.states, in.settings.centerIndex, result));
  view.RefreshPicture();
  return result;
}

}  // namespace n4
