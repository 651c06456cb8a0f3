/*
 * Turns a finished scan into plain text laid out in fixed columns. The centre's line and the found
 * lines go through the same padding helpers and the same state formatter, so their shared fields
 * line up under one another. SearchReportText joins the lines, taking a found satellite's name and
 * distance from its scan row and its state from the states by catalogue index.
 */
#include "search/SearchReport.h"

#include "search/NeighborhoodScan.h"

#include <algorithm>

#include "app/NumberFormat.h"
#include "app/TextEncoding.h"

namespace n4 {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kNameChars = 20;

constexpr const char* kLatitudePattern = "#0.0度";
constexpr const char* kLongitudePattern = "##0.0度";
constexpr const char* kAltitudePattern = "####0.0km";
constexpr const char* kSpeedPattern = "#0.000km/s";
constexpr const char* kDistancePattern = "###0.0km";

// Latitude, longitude, altitude and speed pieces, the same for the centre and a found line.
void AppendState(std::string& out, const SatState& sat) {
  out.append(", 赤緯= ").append(ReportNumberPiece(sat.latitude, kLatitudePattern, 6));
  out.append(", 赤経= ").append(ReportNumberPiece(sat.longitude, kLongitudePattern, 7));
  out.append(", 高度= ").append(ReportNumberPiece(sat.altitude, kAltitudePattern, 9));
  out.append(", 速度= ").append(ReportNumberPiece(sat.speed, kSpeedPattern, 10));
}

}  // namespace

std::string ReportNamePiece(std::string_view name) {
  std::string out(Utf8Columns(name, 1, kNameChars));
  const std::size_t length = Utf8Length(out);
  // The test guards the subtraction: both values are unsigned, so a length above 20 would wrap to
  // a huge count.
  if (length < kNameChars) out.append(kNameChars - length, ' ');
  return out;
}

std::string ReportNumberPiece(double value, std::string_view pattern, std::size_t width) {
  const std::string text = FormatNumber(value, pattern);
  const std::size_t length = Utf8Length(text);
  // Latitude 35.2 gives 35.2度, five characters, so width 6 adds one space; 度 counts as one
  // character, not as its UTF-8 bytes.
  if (length >= width) return text;
  return std::string(width - length, ' ') + text;
}

std::string CentreLine(std::string_view name, const SatState& centre, double flightDecDeg, double flightRaDeg) {
  std::string out = "中心衛星= ";
  out.append(ReportNamePiece(name));
  AppendState(out, centre);
  out.append(", 飛行方向(赤緯)= ").append(ReportNumberPiece(flightDecDeg, kLatitudePattern, 6));
  out.append(", 飛行方向(赤経)= ").append(ReportNumberPiece(flightRaDeg, kLongitudePattern, 7));
  return out;
}

std::string FoundLine(std::string_view name, const SatState& sat, double distanceKm) {
  std::string out = "探索衛星= ";
  out.append(ReportNamePiece(name));
  AppendState(out, sat);
  out.append(", 距離= ").append(ReportNumberPiece(distanceKm, kDistancePattern, 8));
  return out;
}

// centerIndex must be valid in both catalogue and states, and each row.index in states; the caller
// ensures this.
std::string SearchReportText(const Catalogue& catalogue, std::span<const SatState> states, int centerIndex,
                             const SearchResult& result) {
  const int inView = static_cast<int>(result.found.size());
  const int listed = std::min<int>(inView, kReportMaxLines);
  std::string out;
  // Only an estimate to spare regrowth: 10 listed rows reserve 16 * 180 = 2880 bytes, and longer
  // text still fits.
  out.reserve(static_cast<std::size_t>(listed + 6) * 180);
  out.append(CentreLine(catalogue[centerIndex].name, states[static_cast<std::size_t>(centerIndex)],
                        result.flightDecDeg, result.flightRaDeg));
  out.append(kLineEnd).append(kLineEnd);
  for (int k = 0; k < listed; ++k) {
    const Found& row = result.found[static_cast<std::size_t>(k)];
    out.append(FoundLine(row.name, states[static_cast<std::size_t>(row.index)], row.distanceKm)).append(kLineEnd);
  }
  // Exactly 500 rows give no omission line; 501 list 500 and add it. The message spells out its
  // 500, so it must change together with kReportMaxLines.
  if (inView > kReportMaxLines) {
    out.append(kLineEnd).append("*** 探索衛星数＞500につき、以降省略 ***").append(kLineEnd);
  }
  out.append(kLineEnd);
  out.append("探索衛星数(視野)= ").append(std::to_string(inView)).append(kLineEnd);
  out.append("探索衛星数(距離)= ").append(std::to_string(result.inRange)).append(kLineEnd);
  return out;
}

}  // namespace n4
