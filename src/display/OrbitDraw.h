#pragma once
// The orbit display of one cycle: the clock captions, the sun's information labels, the
// selected satellites on the map, the globe view and the zoom view, the reference markers, the
// landmark's sunrise/sunset labels and the day/night boundary. Everything it draws has been
// worked out before (the cycle's sky and the satellites' states); nothing is computed or
// counted here.

#include <span>

#include "app/Catalogue.h"
#include "display/Cycle.h"
#include "display/Projection.h"
#include "orbit/SatState.h"
#include "ui/Toolkit.h"

namespace n4 {

// Draws the cycle. The caller has cleared picMap, pic3D and pic3DZoom and drawn the globe
// wireframe. states[i] is catalogue entry i (1..count). "complete" draws every entry above the
// surface as single pixels; "preset" draws the preset entries as discs. Marks the cycle's first
// drawing done.
void OrbitDraw(const Catalogue& catalogue, std::span<const SatState> states, const Settings& settings,
               const display::PictureFrames& frames, display::CycleState& cycle, ui::Toolkit& ui);

}  // namespace n4
