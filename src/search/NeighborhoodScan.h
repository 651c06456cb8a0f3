#pragma once
// The neighbourhood scan run on every refresh while the search is on: the satellites within
// the search distance of the centre satellite, as the centre satellite sees them ahead of it,
// listed nearest first; then drawn on the search picture and marked on the map and the 3-D
// views.

#include <span>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "display/Projection.h"
#include "orbit/OrbitModel.h"
#include "search/ViewAzimuth.h"
#include "ui/Toolkit.h"

namespace n4 {

// A satellite in view of the centre satellite.
struct Found {
  int index = 0;  // catalogue index
  std::string name;
  double picX = 0, picY = 0;  // on the search picture, px
  double markRadius = 0;      // px
  double distanceKm = 0;      // from the centre satellite
};

// The result of one scan.
struct SearchResult {
  bool hasCentre = false;  // the centre index named a catalogue entry
  int inRange = 0;         // satellites within the search distance
  std::vector<Found> found;  // those in view, nearest first (ties in catalogue order)
  SpaceVec flight;           // the centre's direction of flight, space frame
  double flightDecDeg = 0, flightRaDeg = 0;  // its two angles for the report
};

// What a scan reads besides the satellites' states.
struct ScanInput {
  const Catalogue& catalogue;
  std::span<const SatState> states;
  const OrbitModel& model;  // the centre's direction of flight
  const PreparedSky& sky;
  const Settings& settings;  // centre, distance, preset-only, refresh interval
  double searchHalf = 0;     // half the search picture's drawable width, px
  bool perspective = false;  // chkFarNeer: marks shrink with distance
  bool satelliteStyle = false;  // chkVierwStyle: up on the picture is away from the Earth
};

// Direction of flight of entry c (space frame, km): the chord from its position of this cycle
// to its position one refresh interval later. A zero vector when it cannot be worked out.
SpaceVec FlightDirection(const ScanInput& in, int c);

// The scan alone: nothing drawn. `storage` may be the previous scan's result: its memory (the
// rows and their names) is used again, its values are not read.
SearchResult ScanNeighbourhood(const ScanInput& in, SearchResult storage = {});

// One refresh of the search, after OrbitDraw of the same cycle: the scan, then the picture
// picSearch, blue marks of the satellites in view and black marks of the centre on picMap,
// pic3D and pic3DZoom, and the report in txtSearch. A centre index outside 1..count finds
// nothing and writes no report. `storage` as for ScanNeighbourhood.
SearchResult NeighborhoodScan(const ScanInput& in, const display::PictureFrames& frames, ui::Toolkit& ui,
                              SearchResult storage = {});

}  // namespace n4
