#pragma once
// The update file dim.csv that the program reads at the end of its splash countdown: one
// record "<key>,<yyyy/mm/dd>" naming the date of the newest element data, in code page 932.

#include <ctime>
#include <string>
#include <string_view>

#include "app/Catalogue.h"

namespace n4::companion {

// The key under which the program looks for the date of the newest element data.
inline constexpr std::string_view kElementDateKey = "人工衛星の軌道要素(TLE)";

// The latest epoch (Julian date, UT) of catalog[1..catCount]; 0 for an empty catalogue.
double NewestEpochJD(const Catalogue& catalogue);

// The calendar date "yyyy/mm/dd" of the instant epochJD (Julian date, UT) on the local clock
// (the zone of the TZ setting), the clock on which the program dates its catalogue file. An
// epoch later than now counts as now, so that no announced date lies ahead of the date a
// catalogue installed now will carry.
std::string LocalDateText(double epochJD, std::time_t now);

// The record of dim.csv in UTF-8: the key, ",", the date text and CR LF.
std::string UpdateRecord(std::string_view dateText);

}  // namespace n4::companion
