#pragma once
// Reading one two-line element set (the two 69-column data lines) into SGP4 elements. Used by
// the tests and tools; the catalogue loader keeps its own reader.

#include <optional>
#include <string>
#include <string_view>

#include "orbit/Sgp4.h"

namespace n4::sgp4 {

// Parses line1 and line2 (columns past 69 are ignored, the checksum is not checked) into
// elements. Returns an empty text on success, otherwise what is wrong (elements then
// unspecified): a field that cannot be read, lines of two satellites, or values that break
// the rule of OutOfRangeField (Sgp4.h).
std::string ParseTwoLine(std::string_view line1, std::string_view line2, Elements& elements);

// The epoch field of line 1 (columns 19-32, "yyddd.dddddddd": years 57..99 in the 1900s, the
// others in the 2000s) as a Julian date (UTC) in whole days and the day's fraction; nothing
// when the field is not an epoch.
struct SplitJD {
  double whole = 0;     // ends in .5 (0 h UT)
  double fraction = 0;  // of the day, [0, 1)
};
std::optional<SplitJD> EpochField(std::string_view field);

// An eight-column field "sddddd±e" (sign, five digits after an implied point, the exponent of
// ten), as the second derivative of the mean motion and the drag term are written; blank is 0.
std::optional<double> ExponentField(std::string_view field);

}  // namespace n4::sgp4
