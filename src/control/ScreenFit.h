#pragma once
// Start places of laid-out windows on a screen that may be smaller than the layout.

#include <vector>

#include "ui/Toolkit.h"

namespace n4 {

// Places for the windows `laidOut` (outer frames, twips) so that each starts inside `area`
// (the screen's area free of panels and docks, twips). The layout moves up and left as one,
// keeping its gaps, as far as it must to end inside the area and no further than its own top
// left corner allows; a window that still reaches past the area's right or bottom edge then
// moves up or left on its own just enough. A window larger than the area starts at the
// area's top or left edge, so its title bar and top left corner are on the screen. An empty
// area (the toolkit cannot tell) leaves every place as it is.
std::vector<ui::Area> FitToArea(const std::vector<ui::Area>& laidOut, const ui::Area& area);

}  // namespace n4
