#pragma once
// The drawing cycle: reads the clock, places the sun, recomputes every tracking-set entry for
// the clock time, plots the selected satellites on the map, the globe view and the zoom view,
// places the reference markers, updates the daylight information and rebuilds the statistics.

#include "app/SharedState.h"
#include "orbit/Clock.h"
#include "ui/Toolkit.h"

namespace n4 {

// One drawing cycle. The caller has cleared picMap, pic3D and pic3DZoom and drawn the globe
// wireframe. Entries 0..catCount are recomputed; entry 0 (the Earth) first, since its turn
// since the tracking start places every other entry in the space and view frames.
//
// An entry whose element set has no orbit at the clock time (mean motion not above 0,
// eccentricity outside [0, 1), or any non-finite result) gets no position this cycle: it is
// handled like an entry below the surface (counted once as debris when selected, not drawn,
// latitude, longitude and speed unchanged), its orbit fields keep their last values, and its
// position is the Earth's centre (view and space 0, radius 0, altitude −earthRadius). So no
// value that is not finite reaches a drawing, a count or a field that others read.
void OrbitDraw(SharedState& state, ui::Toolkit& ui, const Clock& clock);

}  // namespace n4
