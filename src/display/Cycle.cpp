/*
 * Derives one cycle's sky from a single clock reading, so that the sun, the Earth's turn and the
 * landmark agree with each other. startJD must be set before UpdateSky runs.
 */
#include "display/Cycle.h"

#include "orbit/Constants.h"

namespace n4::display {

void UpdateSky(CycleState& cycle, const Instant& now, const Settings& settings) {
  cycle.now = now;
  cycle.nowJD = now.JD();
  cycle.sun = PlaceSun(cycle.nowJD, settings.Rotation());
  const SkyAngles angles{cycle.sun.siderealDeg, EarthTurnDeg(cycle.nowJD, cycle.startJD), settings.tiltDeg};
  cycle.sky = Prepare(angles);
  // The sub-solar point and the landmark on the globe's surface, in the view frame.
  const Vec3 sun = SurfacePoint(cycle.sun.subsolarLat, cycle.sun.subsolarLon, kEarthRadiusKm);
  // Assigning cycle.sun above replaces the whole struct, so sunDirView can only be filled in after
  // it.
  EarthFixedToView(angles, sun.x, sun.y, sun.z, cycle.sun.sunDirView.x, cycle.sun.sunDirView.y,
                   cycle.sun.sunDirView.z);
  const Vec3 landmark = SurfacePoint(settings.landmarkLatDeg, settings.landmarkLonDeg, kEarthRadiusKm);
  EarthFixedToView(angles, landmark.x, landmark.y, landmark.z, cycle.landmarkView.x, cycle.landmarkView.y,
                   cycle.landmarkView.z);
  cycle.landmarkDay = LandmarkDaylight(cycle.landmarkView, cycle.sun.sunDirView, kEarthRadiusKm);
}

// Reads the angles the last UpdateSky left in cycle.sky, so a call after the new update gets the
// new turn.
PreparedSky WireframeSky(const CycleState& cycle, double tiltDeg) {
  return Prepare({cycle.sky.siderealDeg, cycle.sky.earthTurnDeg, tiltDeg});
}

}  // namespace n4::display
