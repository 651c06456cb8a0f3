#pragma once
// The globe wireframe of the two 3-D views: the body model turned with the Earth's rotation
// and tilted into the view frame, faces turned away from the viewer dropped, the outlines of
// the others drawn in grey.

#include "app/GlobeModel.h"
#include "display/Projection.h"
#include "orbit/Frames.h"
#include "ui/Toolkit.h"

namespace n4 {

namespace display {

// A model vertex (100 = one Earth radius, Earth-fixed axes) in the view frame: turned about y
// by the Earth's turn, then tilted about x (the sines and cosines of the cycle's sky).
Vec3 ModelToView(const Vec3& model, const PreparedSky& sky);

// Whether a face with view-frame vertices p1, p2, p3 (outward counter-clockwise order) is
// shown: its normal (p1 − p2) × (p1 − p3) points toward the viewer or lies in the screen
// plane (Nz >= 0), or the face is degenerate (zero normal).
bool FaceShown(const Vec3& p1, const Vec3& p2, const Vec3& p3);

}  // namespace display

// Draws the body model on pic3D (frmTrace) and pic3DZoom (frm3DZoom) in Palette16(8), and
// writes the shown flag of every face into column 6 of its row (0 shown, 1 hidden). The sky
// holds the Earth's turn of the last drawing cycle and the tilt of this one. Draws nothing when
// the model is empty; does not clear the pictures.
void wframe(GlobeModel& model, const PreparedSky& sky, const display::PictureFrames& frames, ui::Toolkit& ui);

}  // namespace n4
