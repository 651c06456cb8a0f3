#pragma once
// Texts made from a clock reading, shared by the captions and the saved reports.

#include <string>
#include <string_view>

#include "orbit/Instant.h"

namespace n4 {

// "2022/7/20 9:5:7": the local clock reading, every number without leading zeros.
std::string ClockText(const Instant& now);

// "20220720090507": the same reading with four- and two-digit fields, for file names.
std::string ClockStamp(const Instant& now);

// A saved report: "日時  " and the clock text, an empty line, then the box text with CR LF
// line ends, each of the three ended by CR LF (so a box text ending with CR LF leaves an
// empty last line).
std::string ReportFileText(const Instant& now, std::string_view boxText);

}  // namespace n4
