#include "display/Wireframe.h"

#include <algorithm>
#include <cmath>

#include "orbit/Constants.h"
#include "ui/Names.h"

namespace n4 {

namespace display {

Vec3 ModelToView(const Vec3& m, const PreparedSky& t) {
  // Earth-fixed to space frame: turn about y by the Earth's rotation.
  double x1 = m.x, z1 = m.z;
  const double y1 = m.y;
  t.turn.Apply(x1, z1);
  // Space to view frame: tilt about x.
  return {x1, y1 * t.cosTilt - z1 * t.sinTilt, y1 * t.sinTilt + z1 * t.cosTilt};
}

bool FaceShown(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  const double ax = p1.x - p2.x, ay = p1.y - p2.y, az = p1.z - p2.z;
  const double bx = p1.x - p3.x, by = p1.y - p3.y, bz = p1.z - p3.z;
  const double nx = ay * bz - az * by;
  const double ny = az * bx - ax * bz;
  const double nz = ax * by - ay * bx;
  if (nx == 0 && ny == 0 && nz == 0) return true;  // degenerate face: no direction to test
  // The angle between the normal and the view axis is at most 90 degrees exactly when Nz >= 0.
  return nz >= 0;
}

}  // namespace display

void wframe(GlobeModel& model, const PreparedSky& sky, const display::PictureFrames& frames, ui::Toolkit& ui) {
  using display::Vec3;
  const int vertexCount = std::clamp<int>(model.vertexCount, 0, kMaxModelRows);
  const int faceCount = std::clamp<int>(model.faceCount, 0, kMaxModelRows);
  if (faceCount == 0) return;

  Vec3 view[kMaxModelRows + 1];
  for (int k = 1; k <= vertexCount; ++k) {
    const auto& row = model.vertices[static_cast<std::size_t>(k)];
    view[k] = display::ModelToView({row[1], row[2], row[3]}, sky);
  }

  ui::Picture& globe = ui.Pic(ui::kOrbitWindow, ui::kGlobePicture);
  ui::Picture& zoom = ui.Pic(ui::kZoomWindow, ui::kZoomPicture);
  const ui::Rgb grey = ui::Palette16(8);
  // Model units to km (100 units are one Earth radius), then to pixels.
  auto onView = [](const display::ViewFrame& frame, const Vec3& p) {
    return frame.At(p.x / 100 * kEarthRadiusKm, p.y / 100 * kEarthRadiusKm);
  };

  for (int f = 1; f <= faceCount; ++f) {
    auto& face = model.faces[static_cast<std::size_t>(f)];
    // A face record outside the model format (size other than 3 or 4, a vertex number
    // outside the model) is not drawn rather than read out of bounds.
    const int n = face[1] == 3 ? 3 : face[1] == 4 ? 4 : 0;
    int rows[4] = {0, 0, 0, 0};
    bool wellFormed = n != 0;
    for (int j = 0; j < n && wellFormed; ++j) {
      const double number = face[2 + j];
      wellFormed = number >= 0 && number < vertexCount && number == std::floor(number);
      if (wellFormed) rows[j] = static_cast<int>(number) + 1;  // vertex number k is row k + 1
    }
    const bool shown = wellFormed && display::FaceShown(view[rows[0]], view[rows[1]], view[rows[2]]);
    face[6] = shown ? 0 : 1;
    if (!shown) continue;
    for (int j = 0; j < n; ++j) {
      const Vec3& a = view[rows[j]];
      const Vec3& b = view[rows[(j + 1) % n]];
      const display::PixelPoint ga = onView(frames.globe, a), gb = onView(frames.globe, b);
      const display::PixelPoint za = onView(frames.zoom, a), zb = onView(frames.zoom, b);
      globe.DrawLine(ga.x, ga.y, gb.x, gb.y, grey);
      zoom.DrawLine(za.x, za.y, zb.x, zb.y, grey);
    }
  }
}

}  // namespace n4
