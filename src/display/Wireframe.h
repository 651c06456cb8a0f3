#pragma once
// The globe wireframe of the two 3-D views: the body model turned with the Earth's rotation
// and tilted into the view frame, faces turned away from the viewer dropped, the outlines of
// the others drawn in grey.

#include "app/SharedState.h"
#include "display/Projection.h"
#include "ui/Toolkit.h"

namespace n4 {

namespace display {

// Sine and cosine of the two angles every model vertex is turned by (computed once a drawing).
struct ModelTurn {
  double sinRho = 0, cosRho = 1;  // Earth's turn since the tracking start
  double sinTau = 0, cosTau = 1;  // tilt of the view
};
ModelTurn ModelTurnFor(double earthTurnDeg, double tiltDeg, double pi);

// A model vertex (100 = one Earth radius, Earth-fixed axes) in the view frame: turned about y
// by the Earth's turn, then tilted about x.
Vec3 ModelToView(const Vec3& model, const ModelTurn& turn);

// Whether a face with view-frame vertices p1, p2, p3 (outward counter-clockwise order) is
// shown: its normal (p1 − p2) × (p1 − p3) points toward the viewer or lies in the screen
// plane (Nz >= 0), or the face is degenerate (zero normal).
bool FaceShown(const Vec3& p1, const Vec3& p2, const Vec3& p3);

}  // namespace display

// Draws the body model on pic3D (frmTrace) and pic3DZoom (frm3DZoom) in Palette16(8), and
// writes the shown flag of every face into column 6 of its modelFaces row (0 shown,
// 1 hidden). Uses the Earth's turn of the last drawing cycle (meanAnomalyNow of entry 0).
// Draws nothing when the model is empty; does not clear the pictures.
void wframe(SharedState& state, ui::Toolkit& ui);

}  // namespace n4
