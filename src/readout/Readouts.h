#pragma once
// Pointer readouts over the map and the two globe views: the tooltip names the preset
// satellite or the reference marker under the pointer.

#include "app/SharedState.h"
#include "ui/Toolkit.h"

namespace n4 {

enum class ReadoutPicture { Map, Globe, Zoom };

// MouseMove over picMap (frmTrace), pic3D (frmTrace) or pic3DZoom (frm3DZoom); x, y in pixels.
void PointerReadout(const SharedState& state, ui::Toolkit& ui, ReadoutPicture picture, double x, double y);

}  // namespace n4
