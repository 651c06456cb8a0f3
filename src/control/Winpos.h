#pragma once
// Window placement in one of two layouts: side by side for a 1280 x 1024 screen (the orbit
// window's "SXGA" box checked) or every window at its recorded start-up position.

#include "control/ProgramState.h"
#include "ui/Toolkit.h"

namespace n4 {

void winpos(const WindowLayout& layout, ui::Toolkit& ui);

}  // namespace n4
