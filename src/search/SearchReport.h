#pragma once
// The text report of a neighbourhood scan: the centre satellite's line, one line per found
// satellite (nearest first, at most 500), and the two counts. Line ends are CR LF.

#include <cstddef>
#include <string>
#include <string_view>

#include <span>

#include "app/Catalogue.h"
#include "orbit/SatState.h"

namespace n4 {
struct SearchResult;
}

namespace n4 {

constexpr int kReportMaxLines = 500;  // found satellites listed; the rest are only counted

// The first 20 characters of name, filled with spaces to 20 characters.
std::string ReportNamePiece(std::string_view name);

// value written with pattern (see FormatNumber) and right-aligned with spaces to width
// characters; a text longer than width is written whole (the field widens).
std::string ReportNumberPiece(double value, std::string_view pattern, std::size_t width);

// "中心衛星= " name, latitude, longitude, altitude and speed of the centre satellite and the
// two angles of its direction of flight (deg); no line end.
std::string CentreLine(std::string_view name, const SatState& centre, double flightDecDeg, double flightRaDeg);

// "探索衛星= " name, latitude, longitude, altitude and speed of a found satellite and its
// distance from the centre satellite (km); no line end.
std::string FoundLine(std::string_view name, const SatState& sat, double distanceKm);

// The whole report of a scan from the centre entry centerIndex: the centre line, an empty line,
// the found lines, the omission line when more than 500 are in view, an empty line and the two
// counts.
std::string SearchReportText(const Catalogue& catalogue, std::span<const SatState> states, int centerIndex,
                             const SearchResult& result);

}  // namespace n4
