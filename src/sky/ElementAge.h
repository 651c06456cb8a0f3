#pragma once
// How old element sets are at the instant they are used for: an element set describes the
// orbit near its epoch, and SGP4's predictions drift from the truth by kilometres a day
// (seconds in a pass's times) as the instant moves away from it.

#include <optional>
#include <span>

#include "orbit/ElementSet.h"

namespace n4::sky {

// Beyond this many days from the epoch (either way) predictions are unreliable.
constexpr double kReliableAgeDays = 14;

// Days from the element set's epoch to the instant (seconds since 1970-01-01 00:00 UT);
// negative when the instant comes before the epoch.
double ElementAgeDays(const ElementSet& elements, double unixSec);

// The median epoch (Julian date, UT) of catalogue entries 1..n (entry 0 is not a satellite);
// nothing when there is none.
std::optional<double> MedianEpochJD(std::span<const ElementSet> entries);

// True when predictions this many days from the epoch are unreliable.
inline bool AgeUnreliable(double ageDays) { return !(ageDays <= kReliableAgeDays && ageDays >= -kReliableAgeDays); }

}  // namespace n4::sky
