#include "display/Wireframe.h"

#include <algorithm>
#include <cmath>

namespace n4 {

namespace display {

ModelTurn ModelTurnFor(double earthTurnDeg, double tiltDeg, double pi) {
  const double rho = earthTurnDeg / 180 * pi;
  const double tau = tiltDeg / 180 * pi;
  return {std::sin(rho), std::cos(rho), std::sin(tau), std::cos(tau)};
}

Vec3 ModelToView(const Vec3& m, const ModelTurn& t) {
  // Earth-fixed to space frame: turn about y by the Earth's rotation.
  const double x1 = m.z * t.sinRho + m.x * t.cosRho;
  const double y1 = m.y;
  const double z1 = m.z * t.cosRho - m.x * t.sinRho;
  // Space to view frame: tilt about x.
  return {x1, y1 * t.cosTau - z1 * t.sinTau, y1 * t.sinTau + z1 * t.cosTau};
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

void wframe(SharedState& state, ui::Toolkit& ui) {
  using display::Vec3;
  const int vertexCount = std::clamp<int>(state.modelVertexCount, 0, kMaxModelRows);
  const int faceCount = std::clamp<int>(state.modelFaceCount, 0, kMaxModelRows);
  if (faceCount == 0) return;

  const display::ModelTurn turn =
      display::ModelTurnFor(state.trackSet[0].meanAnomalyNow, state.tiltDeg, state.pi);
  Vec3 view[kMaxModelRows + 1];
  for (int k = 1; k <= vertexCount; ++k) {
    const double* row = state.modelVertices[k];
    view[k] = display::ModelToView({row[1], row[2], row[3]}, turn);
  }

  ui::Picture& globe = ui.Pic("frmTrace", "pic3D");
  ui::Picture& zoom = ui.Pic("frm3DZoom", "pic3DZoom");
  const ui::Rgb grey = ui::Palette16(8);
  // Model units to pixels: 100 units are one Earth radius.
  const double R = state.earthRadius;
  auto globeX = [&](const Vec3& p) { return state.globeHalf + p.x / 100 * R * state.globeScale; };
  auto globeY = [&](const Vec3& p) { return state.globeHalf - p.y / 100 * R * state.globeScale; };
  auto zoomX = [&](const Vec3& p) { return state.zoomHalf + p.x / 100 * R * state.zoomScale; };
  auto zoomY = [&](const Vec3& p) { return state.zoomHalf - p.y / 100 * R * state.zoomScale; };

  for (int f = 1; f <= faceCount; ++f) {
    double* face = state.modelFaces[f];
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
      globe.DrawLine(globeX(a), globeY(a), globeX(b), globeY(b), grey);
      zoom.DrawLine(zoomX(a), zoomY(a), zoomX(b), zoomY(b), grey);
    }
  }
}

}  // namespace n4
