#pragma once
// The chosen satellite on the world map: its ground track (one revolution back, two ahead)
// and its footprint, the circle of ground from which it stands above the minimum elevation.
// Worked out once per cycle from the chosen orbit model, drawn after the map's satellites.

#include <vector>

#include "display/Projection.h"
#include "sky/Sky.h"
#include "ui/Toolkit.h"

namespace n4::skyview {

struct MapTrack {
  std::vector<sky::TrackPoint> track;       // in time order; gaps where the model has no position
  std::vector<sky::GroundPoint> footprint;  // the rim, closed; empty without a position now
};

// The track around nowUnix and the footprint at nowUnix.
MapTrack MapTrackAt(const sky::SatelliteTrack& track, double nowUnix, double minElevationDeg);

// Draws the track (light cyan) and the footprint (yellow) on the map; a line that would cross
// the map's left or right edge (the date line) is left out, and so is one across a gap.
void DrawMapTrack(const MapTrack& track, const display::MapFrame& frame, ui::Picture& map);

}  // namespace n4::skyview
