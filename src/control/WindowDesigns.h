#pragma once
// The nine windows of the program with every control, caption, initial value and place.

#include <vector>

#include "ui/Design.h"

namespace n4 {

// frmParameter, frmTrace, frm3DZoom, frmSearch, frmSATData, frmTLEDL, frmLogo, frmSky,
// frmConjunction.
const std::vector<ui::WindowDesign>& WindowDesigns();

}  // namespace n4
