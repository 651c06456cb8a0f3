#pragma once
// Where things land on the pictures of the orbit display: one frame value per picture that
// knows its size and scale and turns a latitude/longitude or a view-frame position into a
// pixel. Plain numbers, no drawing; the map, the globe, the zoom view, the search and the
// pointer readouts all place points through these.

#include <cmath>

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
Vec3 SurfacePoint(double latitudeDeg, double longitudeDeg, double radiusKm);

// The equirectangular world map: longitude 0 at the centre, east to the right, every point
// shifted 2 px up.
struct MapFrame {
  double halfW = 0, halfH = 0;  // half the drawable width and height, px
  PixelPoint At(double latitudeDeg, double longitudeDeg) const {
    return {halfW + halfW / 180 * longitudeDeg, halfH - halfH / 90 * latitudeDeg - 2};
  }
};

// True when a view-frame point lies behind the globe's disc: inside the disc's outline and on
// the far side (z < 0). Such points are not drawn on the 3-D pictures.
inline bool BehindGlobe(double viewX, double viewY, double viewZ, double earthRadiusKm) {
  return std::sqrt(viewX * viewX + viewY * viewY) < earthRadiusKm && viewZ < 0;
}

// A 3-D view (the globe or the zoom view): the view frame seen along its z axis.
struct ViewFrame {
  double half = 0;   // half the drawable width, px
  double scale = 0;  // px per km
  PixelPoint At(double viewX, double viewY) const { return {half + viewX * scale, half - viewY * scale}; }
};

constexpr float kDotRadius = 3;
constexpr float kDotRadiusSmall = 2;

// The frames of the four pictures and the radii of the drawn satellites, measured once at
// start-up from the pictures' sizes.
struct PictureFrames {
  MapFrame map;
  ViewFrame globe;       // spans +-45000 km
  ViewFrame zoom;        // spans +-10000 km
  double searchHalf = 0;  // half the drawable width of the search picture, px
  float dotRadius = 0;       // a preset satellite on the map and the zoom view, and the pointer tolerance there, px
  float dotRadiusSmall = 0;  // the same on the globe view (both set at start-up: kDotRadius, kDotRadiusSmall)
};

// The frames for pictures of the given drawable sizes (px); the dot radii are left as they are.
PictureFrames FramesFor(int mapWidth, int mapHeight, int globeWidth, int zoomWidth, int searchWidth);

}  // namespace n4::display
