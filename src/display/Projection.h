#pragma once
// Where things land on the three pictures of the orbit display: points on the Earth's surface,
// the equirectangular map, the globe view and the zoom view. Plain numbers, no drawing.

#include <cmath>

#include "app/SharedState.h"

namespace n4::display {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// Pixel coordinates on a picture: origin top left, y downward.
struct PixelPoint {
  double x = 0, y = 0;
};

// Earth-fixed point at latitude/longitude (deg) on the sphere of the given radius (km):
// (r·cos φ·sin λ, r·sin φ, r·cos φ·cos λ).
Vec3 SurfacePoint(double latitudeDeg, double longitudeDeg, double radiusKm, double pi);

// Map point: longitude 0 at the centre, east to the right, every point shifted 2 px up.
inline PixelPoint MapPoint(const SharedState& s, double latitudeDeg, double longitudeDeg) {
  return {s.mapHalfW + s.mapHalfW / 180 * longitudeDeg, s.mapHalfH - s.mapHalfH / 90 * latitudeDeg - 2};
}

// View-frame position (km) on the globe view pic3D.
inline PixelPoint GlobePoint(const SharedState& s, double viewX, double viewY) {
  return {s.globeHalf + viewX * s.globeScale, s.globeHalf - viewY * s.globeScale};
}

// View-frame position (km) on the zoom view pic3DZoom.
inline PixelPoint ZoomPoint(const SharedState& s, double viewX, double viewY) {
  return {s.zoomHalf + viewX * s.zoomScale, s.zoomHalf - viewY * s.zoomScale};
}

// True when a view-frame point lies behind the globe's disc: inside the disc's outline and on
// the far side (z < 0). Such points are not drawn on the 3-D pictures.
inline bool BehindGlobe(double viewX, double viewY, double viewZ, double earthRadiusKm) {
  return std::sqrt(viewX * viewX + viewY * viewY) < earthRadiusKm && viewZ < 0;
}

}  // namespace n4::display
