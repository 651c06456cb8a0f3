#pragma once
// Pointer readouts over the map and the two globe views: the tooltip names the preset
// satellite or the reference marker under the pointer.

#include <span>

#include "app/Catalogue.h"
#include "display/Projection.h"
#include "orbit/SatState.h"
#include "ui/Toolkit.h"

namespace n4 {

enum class ReadoutPicture { Map, Globe, Zoom };

// MouseMove over picMap (frmTrace), pic3D (frmTrace) or pic3DZoom (frm3DZoom); x, y in pixels.
// Preset satellites are named only while tracking runs with "preset" selected (presetOnly).
void PointerReadout(const Catalogue& catalogue, std::span<const SatState> states, bool presetOnly,
                    const display::PictureFrames& frames, ui::Toolkit& ui, ReadoutPicture picture, double x,
                    double y);

}  // namespace n4
