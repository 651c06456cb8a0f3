#pragma once
// Reading one two-line element set (the two 69-column data lines) into SGP4 elements. Used by
// the tests and tools; the catalogue loader keeps its own reader.

#include <string>
#include <string_view>

#include "orbit/Sgp4.h"

namespace n4::sgp4 {

// Parses line1 and line2 (columns past 69 are ignored, the checksum is not checked) into
// elements. Returns an empty text on success, otherwise what is wrong (elements then
// unspecified).
std::string ParseTwoLine(std::string_view line1, std::string_view line2, Elements& elements);

}  // namespace n4::sgp4
