#pragma once
// Process start-up: constants, globe model, catalogue and presets, picture measures, panel
// defaults, window positions, layout, and the splash countdown.

#include <filesystem>

#include "app/Catalogue.h"
#include "app/Environment.h"
#include "control/ProgramState.h"
#include "ui/Toolkit.h"

namespace n4 {

// Half sizes and scales of the drawing pictures, from their drawable sizes.
display::PictureFrames MeasurePictures(ui::Toolkit& ui);

// Start-up steps 2 to 12 (constants, globe model, the satellite files given, picture measures,
// interval, tilt, dot radii, window positions, layout): everything but the update download
// and the splash. False after a failure has been reported through a message box. origin: the
// catalogue is the working directory's own or one the user named (see LoadSatelliteFiles).
bool PrepareStartUp(ProgramState& state, ui::Toolkit& ui, const Environment& env,
                    const std::filesystem::path& catalogue, const std::filesystem::path& presets,
                    CatalogueOrigin origin = CatalogueOrigin::WorkingDirectory);

// Runs the start-up steps in order. Returns false after a failure has been reported to the
// user: no window has been shown and the process is to end.
bool Main(ProgramState& state, ui::Toolkit& ui, const Environment& env);

}  // namespace n4
