#pragma once
// Window placement in one of two layouts: side by side for a 1280 x 1024 screen (the orbit
// window's "SXGA" box checked) or every window at its recorded start-up position. On a free
// area smaller than the designed screen, the first layout puts the statistics window where it
// overlaps no other window (right of the search window, or below the orbit window) if the
// area holds it there. On a screen whose free area is smaller than the layout, the windows
// move up and left so that each starts
// on the screen (see FitToArea), and the panel is raised above the windows that may now
// overlap it. Returns whether the layout had to be fitted so; the caller raises the panel
// again after showing windows.

#include "control/ProgramState.h"
#include "ui/Toolkit.h"

namespace n4 {

bool winpos(const WindowLayout& layout, ui::Toolkit& ui);

}  // namespace n4
