#pragma once
// The values of one drawing cycle that the orbit display reads: the instant, the turn of the
// Earth and the tilt, the sun and the landmark's daylight. Worked out first (UpdateSky), then
// drawn (OrbitDraw).

#include "app/Settings.h"
#include "display/Projection.h"
#include "display/Sun.h"
#include "orbit/Frames.h"
#include "orbit/Instant.h"

namespace n4::display {

struct CycleState {
  Instant now;        // the one clock reading of the cycle
  double nowJD = 0;   // its Julian date (UT)
  double startJD = 0;  // the instant tracking started, the Earth's turn is counted from it
  PreparedSky sky;    // the sidereal angle, the Earth's turn since the start and the tilt
  SunState sun;
  Vec3 landmarkView;  // the landmark on the globe's surface, view frame, km
  bool landmarkDay = false;
  Daylight daylight;
  bool firstDrawDone = false;  // false from each start of tracking until its first cycle is drawn
};

// The instant, sky, sun and daylight of a cycle at `now`, for the settings' tilt, landmark and
// Earth rotation.
void UpdateSky(CycleState& cycle, const Instant& now, const Settings& settings);

// The sky the globe wireframe is drawn with: the Earth's turn of the cycle before (the last
// one worked out) and the tilt set now.
PreparedSky WireframeSky(const CycleState& cycle, double tiltDeg);

}  // namespace n4::display
