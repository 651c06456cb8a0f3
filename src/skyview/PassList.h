#pragma once
// The sky window's pass list: the passes of the chosen satellite with local times written in
// full (zero-padded, with the zone), and the pass whose track the plot shows.

#include <optional>
#include <string>

#include "sky/Sky.h"

namespace n4::skyview {

// What the list's head tells besides the satellite's name.
struct PassListHead {
  double days = sky::kDefaultPassDays;
  double minElevationDeg = 0;
  double startUnix = 0;        // the search's start, the instant the elements' age is told at
  double elementAgeDays = 0;   // of the satellite's element set at startUnix
};

// The list's text (lines ended by CR LF): the satellite's name, the days and the minimum
// elevation; the model (SGP4) and the age of the element set at the search's start
// ("SGP4, 軌道要素 437日前 (2026-12-14 09:00 JST)"), with a warning on a line of its own when
// it is beyond two weeks; then one line per pass: AOS date,
// time and azimuth, culmination time, elevation and azimuth, LOS time and azimuth, duration,
// and "可視" for a pass visible to the eye. A pass in progress at the start shows "(通過中)" for
// its AOS, one not over by the end "(予報期間後)" for its LOS. A satellite above the minimum
// elevation all the time: "always above"; none: "通過なし"; the model without a position: the
// instant from which it has none and why (modelError: SGP4's error code there; from the start
// on, only why: an element set SGP4 refuses, or a satellite already decayed).
std::string PassListText(const std::string& name, const sky::PassSearch& search, const PassListHead& head,
                         int modelError);

// "軌道要素 437日前" ("elements 437 days old"): the age of element sets, in whole days from ten
// on and in tenths below; "軌道要素 3日後" ("elements dated 3 days ahead") for an instant
// before their epoch.
std::string ElementAgeText(double ageDays);

// The text while the search runs.
std::string PassListWaitingText(const std::string& name);

// How much of a local time is written.
enum class TimeForm {
  DateAndTime,    // "2026-12-15 00:46:09 JST"
  TimeOnly,       // "00:46:09 JST"
  DateAndMinute,  // "2026-12-15 00:46 JST"
};

// The local wall clock of the machine's zone at an instant (rounded to the second, or to the
// minute), with the zone's abbreviation, or its offset ("UTC+09:00") where the zone has no
// abbreviation of letters.
std::string LocalTimeText(double unixSec, TimeForm form = TimeForm::DateAndTime);

// The pass the plot draws at nowUnix: the one in progress, else the next; none when every
// pass is over.
std::optional<sky::Pass> CurrentOrNextPass(const sky::PassSearch& search, double nowUnix);

}  // namespace n4::skyview
