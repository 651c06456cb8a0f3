#pragma once
// Process start-up: constants, globe model, catalogue and presets, picture measures, panel
// defaults, window positions, layout, and the splash countdown.

#include "app/Environment.h"
#include "app/SharedState.h"
#include "ui/Toolkit.h"

namespace n4 {

// Half sizes and scales of the drawing pictures, from their drawable sizes.
void MeasurePictures(SharedState& state, ui::Toolkit& ui);

// Runs the start-up steps in order. Returns false after a failure has been reported to the
// user: no window has been shown and the process is to end.
bool Main(SharedState& state, ui::Toolkit& ui, const Environment& env);

}  // namespace n4
