/*
 * Samples a satellite's ground track and footprint into plain points, then joins neighbouring
 * points with straight lines on the map, so drawing never calls the orbit model.
 */
#include "skyview/GroundTrack.h"

#include <cmath>

namespace n4::skyview {
namespace {

// A line between two ground points on the map, unless it would wrap round the date line.
void MapLine(const sky::GroundPoint& a, const sky::GroundPoint& b, const display::MapFrame& frame, ui::Picture& map,
             ui::Rgb colour) {
  // Longitudes 179 and -179 differ by 358, so that segment is dropped instead of being drawn
  // across the whole map.
  if (std::fabs(a.longitudeDeg - b.longitudeDeg) > 180) return;
  const display::PixelPoint p = frame.At(a.latitudeDeg, a.longitudeDeg);
  const display::PixelPoint q = frame.At(b.latitudeDeg, b.longitudeDeg);
  map.DrawLine(p.x, p.y, q.x, q.y, colour);
}

}  // namespace

MapTrack MapTrackAt(const sky::SatelliteTrack& track, double nowUnix, double minElevationDeg) {
  MapTrack out;
  out.track = sky::GroundTrack(track, nowUnix);
  sky::EarthFixed now;
  // Without a position now the footprint stays empty, though the track may still hold points from
  // other instants.
  if (track.EarthFixedAt(nowUnix, now)) out.footprint = sky::Footprint(now, minElevationDeg);
  return out;
}

void DrawMapTrack(const MapTrack& t, const display::MapFrame& frame, ui::Picture& map) {
  const ui::Rgb trackColour = ui::Palette16(11), footprintColour = ui::Palette16(14);
  // Each segment joins point k to the one before it, so an empty or one-point list draws nothing.
  for (std::size_t k = 1; k < t.track.size(); ++k)
    if (t.track[k - 1].has && t.track[k].has) MapLine(t.track[k - 1].ground, t.track[k].ground, frame, map, trackColour);
  for (std::size_t k = 1; k < t.footprint.size(); ++k) MapLine(t.footprint[k - 1], t.footprint[k], frame, map, footprintColour);
}

}  // namespace n4::skyview
