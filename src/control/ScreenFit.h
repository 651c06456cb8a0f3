#pragma once
// Windows on a screen that may be smaller than the layout: the scale they are drawn at, and the
// start places of laid-out windows.

#include <vector>

#include "ui/Toolkit.h"

namespace n4 {

// The screen the layout was designed for, in design pixels (15 twips each).
inline constexpr int kDesignScreenWidth = 1280, kDesignScreenHeight = 1024;
// The least scale windows are drawn at, in screen pixels per design pixel: below it their
// texts stop being legible.
inline constexpr double kLeastWindowScale = 0.6;

// Screen pixels per design pixel to draw the windows at, on a screen whose free area (less
// panels and docks) is `areaWidth` x `areaHeight` screen pixels and whose desktop draws
// `desktopScale` screen pixels per design pixel. Where the designed layout fits the area at
// the desktop's scale, that scale. Otherwise the largest scale at which one of the layouts for
// small screens (see winpos) fits with its windows' frames, never above the desktop's scale
// nor below kLeastWindowScale. An empty area (the toolkit cannot tell) keeps the desktop's.
double WindowScale(int areaWidth, int areaHeight, double desktopScale);

// Places for the windows `laidOut` (outer frames, twips) so that each starts inside `area`
// (the screen's area free of panels and docks, twips). The layout moves up and left as one,
// keeping its gaps, as far as it must to end inside the area and no further than its own top
// left corner allows; a window that still reaches past the area's right or bottom edge then
// moves up or left on its own just enough. A window larger than the area starts at the
// area's top or left edge, so its title bar and top left corner are on the screen. An empty
// area (the toolkit cannot tell) leaves every place as it is.
std::vector<ui::Area> FitToArea(const std::vector<ui::Area>& laidOut, const ui::Area& area);

// Whether two windows' outer frames share any pixel.
bool Overlap(const ui::Area& a, const ui::Area& b);

// A place for a window opened over laid-out ones: of its own place fitted to `area` (see
// FitToArea) and the area's bottom right, top right and bottom left corners, the one where it
// covers the least of `others` (in all, the first such); its own place when it covers none
// there, or when the area is empty.
ui::Area LeastCoveringPlace(const ui::Area& window, const std::vector<ui::Area>& others, const ui::Area& area);

}  // namespace n4
