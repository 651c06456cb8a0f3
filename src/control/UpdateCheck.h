#pragma once
// The update check at the end of the splash countdown and the download prompt.

#include <cstdint>
#include <string>

#include "app/Environment.h"
#include "app/Catalogue.h"
#include "ui/Toolkit.h"

namespace n4 {

// The key of this program in the update file dim.csv.
inline constexpr const char* kProgramKey = "人工衛星の軌道(n4-vex)";

// Reads dim.csv from the working directory (and deletes it), announces a newer version and
// compares the date of the newest element data with the date of TLE_comp.txt.
// 0 no newer data, 1 newer data exists, 7 the date of TLE_comp.txt fails to split,
// 8 dim.csv missing or not readable, 9 dim.csv failed to open otherwise.
std::int16_t verchk(ui::Toolkit& ui, const Environment& env, const std::string& programKey);

// frmTLEDL: its Load event, "yes" and "no".
void TleDownloadLoad(ui::Toolkit& ui);
void TleDownloadYes(ui::Toolkit& ui, const Environment& env);
void TleDownloadNo(const Catalogue& catalogue, ui::Toolkit& ui);

}  // namespace n4
