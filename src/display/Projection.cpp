/*
 * Converts angles to points on a sphere and picture sizes to drawing scales.
 */
#include "display/Projection.h"

#include <cmath>

#include "orbit/Constants.h"

namespace n4::display {

Vec3 SurfacePoint(double latitudeDeg, double longitudeDeg, double radiusKm) {
  const double phi = latitudeDeg / 180 * kPi;
  const double lambda = longitudeDeg / 180 * kPi;
  const double cosPhi = std::cos(phi);
  // Latitude 0, longitude 90 gives (r, 0, 0); the north pole gives (0, r, 0).
  return {radiusKm * cosPhi * std::sin(lambda), radiusKm * std::sin(phi), radiusKm * cosPhi * std::cos(lambda)};
}

PictureFrames FramesFor(int mapWidth, int mapHeight, int globeWidth, int zoomWidth, int searchWidth) {
  PictureFrames f;
  f.map = {mapWidth / 2.0, mapHeight / 2.0};
  f.globe.half = globeWidth / 2.0;
  f.zoom.half = zoomWidth / 2.0;
  f.searchHalf = searchWidth / 2.0;
  // A globe picture 300 px wide has half 150 and scale 1/300, so x = 45000 km lands on its right
  // edge, 300.
  f.globe.scale = f.globe.half / 45000;
  f.zoom.scale = f.zoom.half / 10000;
  return f;
}

}  // namespace n4::display
