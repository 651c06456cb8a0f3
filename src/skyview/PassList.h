#pragma once
// The sky window's pass list: the passes of the chosen satellite with local times written as
// the program's captions write them, and the pass whose track the plot shows.

#include <optional>
#include <string>

#include "sky/Sky.h"

namespace n4::skyview {

// The list's text (lines ended by CR LF): the satellite's name and the minimum elevation,
// then one line per pass: AOS date and time and azimuth, culmination time, elevation and
// azimuth, LOS time and azimuth, duration, and "可視" for a pass visible to the eye. A pass in
// progress at the start shows "(通過中)" for its AOS, one not over by the end "(予報期間後)"
// for its LOS. A satellite above the minimum elevation all the time: "always above"; none:
// "通過なし"; the model without a position: the instant from which it has none.
std::string PassListText(const std::string& name, const sky::PassSearch& search, double days,
                         double minElevationDeg);

// The text while the search runs.
std::string PassListWaitingText(const std::string& name);

// The pass the plot draws at nowUnix: the one in progress, else the next; none when every
// pass is over.
std::optional<sky::Pass> CurrentOrNextPass(const sky::PassSearch& search, double nowUnix);

}  // namespace n4::skyview
