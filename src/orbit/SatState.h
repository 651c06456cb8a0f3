#pragma once
// Where one satellite is at the instant of a cycle: the values that drawing, counting, the
// neighbourhood search and the pointer readouts read. An orbit model fills one per catalogue
// entry; nothing is drawn or counted here.

namespace n4 {

// A vector in the space frame (y the pole toward the north; z and x span the equator), km or
// any length for a direction.
struct SpaceVec {
  double x = 0, y = 0, z = 0;
};

struct SatState {
  double viewX = 0, viewY = 0, viewZ = 0;     // view frame (after the tilt), km
  double spaceX = 0, spaceY = 0, spaceZ = 0;  // space frame (Earth-fixed at the tracking start), km
  double radius = 0;     // km from the Earth's centre
  double altitude = 0;   // km above the surface; negative: below it, or no position
  double latitude = 0;   // geocentric, deg
  double longitude = 0;  // deg, (-180, 180]
  double speed = 0;      // km/s
};

// A satellite is drawn and placed in the tables only when it stands above the surface.
inline bool AboveSurface(const SatState& s) { return !(s.altitude < 0); }

}  // namespace n4
