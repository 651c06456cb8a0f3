#include "control/Passes.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "control/Positions.h"

namespace n4 {
namespace {

// A number with `decimals` decimals, '.' as the decimal point whatever the locale.
std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0.000"
  return text;
}

std::int64_t Tenths(double unixSec) { return std::llround(unixSec * 10); }

}  // namespace

std::string FixedDecimals(double value, int decimals) { return Fixed(value, decimals); }

std::string IsoUtcTenths(double unixSec) {
  const std::int64_t tenths = Tenths(unixSec);
  const std::int64_t days = tenths >= 0 ? tenths / 864000 : -((-tenths + 863999) / 864000);
  const std::string millis = IsoUtcMillis(2440587.5 + static_cast<double>(days),
                                          static_cast<double>(tenths - days * 864000) / 864000.0);
  // "...:05.300Z" -> "...:05.3Z"
  return millis.substr(0, millis.size() - 3) + "Z";
}

std::string PassesCsv(const std::string& satelliteName, const sky::PassSearch& search) {
  std::string out =
      "satellite,aos_utc,aos_azimuth_deg,culmination_utc,culmination_elevation_deg,culmination_azimuth_deg,"
      "los_utc,los_azimuth_deg,duration_s,visible\n";
  const std::string name = CsvField(TrimmedName(satelliteName));
  for (const sky::Pass& p : search.passes) {
    out += name + ",";
    out += p.aosUnix ? IsoUtcTenths(*p.aosUnix) + "," + Fixed(p.aosAzimuthDeg, 3) + "," : ",,";
    out += IsoUtcTenths(p.culminationUnix) + "," + Fixed(p.culminationElevationDeg, 3) + "," +
           Fixed(p.culminationAzimuthDeg, 3) + ",";
    out += p.losUnix ? IsoUtcTenths(*p.losUnix) + "," + Fixed(p.losAzimuthDeg, 3) + "," : ",,";
    // The duration between the times as written.
    if (p.aosUnix && p.losUnix) out += Fixed(static_cast<double>(Tenths(*p.losUnix) - Tenths(*p.aosUnix)) / 10, 1);
    out += p.visible ? ",1\n" : ",0\n";
  }
  return out;
}

std::string PassSearchNote(const std::string& satelliteName, const sky::PassSearch& search, double minElevationDeg) {
  const std::string name = TrimmedName(satelliteName);
  const std::string above = "above " + Fixed(minElevationDeg, 1) + " deg";
  switch (search.outcome) {
    case sky::PassOutcome::AlwaysAbove:
      return name + ": always above: " + above + " for the whole window (no AOS or LOS)";
    case sky::PassOutcome::NoPosition:
      return name + ": the model gives no position from " + IsoUtcTenths(search.lostUnix.value_or(0)) +
             " (decayed, or its elements refused); passes before that are listed";
    case sky::PassOutcome::Cancelled:
      return name + ": the search was stopped before the end of the window; passes before that are listed";
    case sky::PassOutcome::Passes:
      if (search.passes.empty()) return name + ": never rises " + above + " in the window";
      return "";
  }
  return "";
}

}  // namespace n4
