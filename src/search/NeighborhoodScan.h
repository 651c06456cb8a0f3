#pragma once
// The neighbourhood scan run on every refresh while the search is on: the satellites within
// searchRadiusKm of the centre satellite, drawn as the centre satellite sees them ahead of it,
// marked on the map and the 3-D views, listed nearest first.

#include "app/SharedState.h"
#include "search/ViewAzimuth.h"
#include "ui/Toolkit.h"

namespace n4 {

// Direction of flight of tracking-set entry c (space frame, km): the chord from its
// position of this cycle to its position intervalMs later on the same orbit (node, perigee
// and the Earth angles of this cycle, only the mean anomaly moved ahead). A zero vector when
// the result is not finite.
SpaceVec FlightDirection(const SharedState& state, int c, double intervalMs);

// One scan, after OrbitDraw of the same refresh. Reads centerIndex, searchRadiusKm,
// presetOnly, the tracking set, the timer interval of tmrTrace and the check boxes chkFarNeer
// (perspective) and chkVierwStyle (satellite style) of frmSearch. Writes foundInRange,
// foundInView, foundName and foundData rows 1..foundInView (ascending distance, ties in
// tracking-set order), the picture picSearch and the report in txtSearch of frmSearch, and
// blue marks of the satellites in view and black marks of the centre on picMap, pic3D and
// pic3DZoom. A centre index outside 1..catCount finds nothing and writes no report.
void NeighborhoodScan(SharedState& state, ui::Toolkit& ui);

}  // namespace n4
