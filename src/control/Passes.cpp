/*
 * Turns a finished pass search into CSV rows, and into the one-line notes that explain its outcome
 * or the age of the elements. Decimal numbers go through Fixed and times through IsoUtcTenths,
 * which keeps the text independent of the locale and rounds a time before splitting it into day
 * and time of day. The functions keep no state and return strings; writing them out is left to the
 * caller.
 */
#include "control/Passes.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/Language.h"
#include "control/Positions.h"
#include "sky/ElementAge.h"

namespace n4 {
namespace {

// A number with `decimals` decimals, '.' as the decimal point whatever the locale.
std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Text made only of zeros, a point and a minus loses its sign, while -0.001 at three decimals
  // keeps it. Empty text, left by a failed conversion, passes too: text[0] is then the terminating
  // null.
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0.000"
  return text;
}

std::int64_t Tenths(double unixSec) { return std::llround(unixSec * 10); }

}  // namespace

std::string FixedDecimals(double value, int decimals) { return Fixed(value, decimals); }

std::string IsoUtcTenths(double unixSec) {
  const std::int64_t tenths = Tenths(unixSec);
  // Rounded down, so one tenth before 1970 is day -1 with 863999 tenths left, 23:59:59.9.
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
    // A missing AOS still writes two commas, one for its time and one for its azimuth, so the
    // later columns stay in place.
    out += p.aosUnix ? IsoUtcTenths(*p.aosUnix) + "," + Fixed(p.aosAzimuthDeg, 3) + "," : ",,";
    out += IsoUtcTenths(p.culminationUnix) + "," + Fixed(p.culminationElevationDeg, 3) + "," +
           Fixed(p.culminationAzimuthDeg, 3) + ",";
    out += p.losUnix ? IsoUtcTenths(*p.losUnix) + "," + Fixed(p.losAzimuthDeg, 3) + "," : ",,";
    // The duration between the times as written.
    if (p.aosUnix && p.losUnix) out += Fixed(static_cast<double>(Tenths(*p.losUnix) - Tenths(*p.aosUnix)) / 10, 1);
    // The comma here closes the duration field, whether or not a duration was written.
    out += p.visible ? ",1\n" : ",0\n";
  }
  return out;
}

std::string PassSearchNote(const std::string& satelliteName, const sky::PassSearch& search, const sky::PassQuery& query,
                           int modelError) {
  const std::string name = TrimmedName(satelliteName);
  const std::string above = "above " + Fixed(query.minElevationDeg, 1) + " deg";
  const std::string reason = Tr(sky::ModelErrorText(modelError));
  switch (search.outcome) {
    case sky::PassOutcome::AlwaysAbove:
      return name + ": always above: " + above + " for the whole window (no AOS or LOS)";
    // With no pass found and the position lost at or before the start, the note names no time; a
    // missing lostUnix counts as the start in that test.
    case sky::PassOutcome::NoPosition:
      if (search.passes.empty() && search.lostUnix.value_or(query.startUnix) <= query.startUnix)
        return name + ": SGP4 gives no position: " + reason;
      return name + ": SGP4 gives no position from " + IsoUtcTenths(search.lostUnix.value_or(0)) + ": " + reason +
             "; passes before that are listed";
    case sky::PassOutcome::Cancelled:
      return name + ": the search was stopped before the end of the window; passes before that are listed";
    case sky::PassOutcome::Passes:
      if (search.passes.empty()) return name + ": never rises " + above + " in the window";
      return "";
  }
  return "";
}

std::string ElementAgeNote(const std::string& satelliteName, double ageDays, double atUnix) {
  const double days = std::abs(ageDays);
  // One decimal below ten days, none from ten on: 3.27 gives "3.3" and 437.2 gives "437".
  const std::string count = Fixed(days, days >= 10 ? 0 : 1);
  // To the minute: "2026-12-14T00:00:00.0Z" -> "2026-12-14 00:00 UTC"
  std::string at = IsoUtcTenths(std::round(atUnix / 60) * 60).substr(0, 16) + " UTC";
  at[10] = ' ';
  std::string note = TrimmedName(satelliteName) + ": " +
                     (ageDays >= 0 ? "elements " + count + " days old at " + at
                                   : "elements dated " + count + " days after " + at);
  if (sky::AgeUnreliable(ageDays)) note += "; predictions beyond about two weeks are unreliable";
  return note;
}

}  // namespace n4
