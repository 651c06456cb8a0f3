#pragma once
// Population statistics: every drawing cycle counts the selected satellites into two cross
// tables, and writes them as a fixed-width report.
//
// StatCounts::cells[t][c][r]:
//   [0][0][0]            debris: selected entries (index >= 1) below the surface
//   [1][c][r] c,r >= 1   altitude row r against speed column c
//   [2][c][r] c,r >= 1   latitude row r against longitude column c
//   [t][0][r], [t][c][0] row and column sums of table t
//
// Use per cycle: ClearStatistics, CountSatellite for each entry, SumStatistics, then
// StatisticsCaption / StatisticsText for the statistics window.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "app/Catalogue.h"
#include "orbit/Instant.h"
#include "orbit/SatState.h"

namespace n4 {

struct StatCounts {
  double cells[3][7][8] = {};
};

// Classes: each holds the values up to and including its upper bound (1-based).
// Altitude rows (km):  300, 600, 1000, 2000, 35784, 35788, above.
// Speed columns (km/s): 3, 4, 5, 6, 7, above.
// Latitude rows (deg): -60, -30, -0.5, 0.5, 30, 60, above.
// Longitude columns (deg): -120, -60, below 0 (class 3 ends just below 0), 60, 120, above.
// A NaN falls into class 1.
// Each class is 1 plus the number of upper bounds the value lies above, so the upper bounds
// are inclusive and no branch is taken.
inline int AltitudeRow(double h) {
  return 1 + (h > 300.0) + (h > 600.0) + (h > 1000.0) + (h > 2000.0) + (h > 35784.0) + (h > 35788.0);
}
inline int SpeedColumn(double v) { return 1 + (v > 3.0) + (v > 4.0) + (v > 5.0) + (v > 6.0) + (v > 7.0); }
inline int LatitudeRow(double phi) {
  return 1 + (phi > -60.0) + (phi > -30.0) + (phi > -0.5) + (phi > 0.5) + (phi > 30.0) + (phi > 60.0);
}
// Class 3 is -60 < lon < 0 and class 4 is 0 <= lon <= 60: the bound at 0 belongs upward.
inline int LongitudeColumn(double lon) {
  return 1 + (lon > -120.0) + (lon > -60.0) + (lon >= 0.0) + (lon > 60.0) + (lon > 120.0);
}

// Sets every cell that the tables use to 0 (start of a cycle).
void ClearStatistics(StatCounts& counts);

// Counts a selected satellite from its altitude, speed, latitude and longitude of this cycle:
// below the surface (altitude < 0) only as debris, otherwise into both tables.
inline void CountSelected(StatCounts& counts, const SatState& s) {
  if (s.altitude < 0) {
    counts.cells[0][0][0] += 1;
    return;
  }
  counts.cells[1][SpeedColumn(s.speed)][AltitudeRow(s.altitude)] += 1;
  counts.cells[2][LongitudeColumn(s.longitude)][LatitudeRow(s.latitude)] += 1;
}

// Counts catalogue entry i (states[i]) when it is selected: every entry, or with presetOnly
// only the preset ones. Indices outside 1..count are ignored.
void CountSatellite(StatCounts& counts, const Catalogue& catalogue, std::span<const SatState> states,
                    bool presetOnly, int i);

// The whole cycle's counting: cleared, every selected entry counted in catalogue order, the
// sums filled.
StatCounts CountPopulation(const Catalogue& catalogue, std::span<const SatState> states, bool presetOnly);

// Fills the row and column sums of both tables.
void SumStatistics(StatCounts& counts);

// The number of selected catalogue entries the totals are based on.
inline int SelectedCount(const Catalogue& catalogue, bool presetOnly) {
  return presetOnly ? catalogue.presetCount : catalogue.count;
}

// The 24-line report (each line ended by CR LF) for the statistics text box; selectedCount
// entries were selected (SelectedCount).
std::string StatisticsText(const StatCounts& counts, int selectedCount);

// "satellite data (at 2022/7/20 9:5:7)" for the clock reading of the cycle.
std::string StatisticsCaption(const Instant& now);

// "n4vex$20220720090507.txt" for the clock reading of the cycle.
std::string StatisticsFileName(const Instant& now);

// The report file as UTF-8 text: "日時  " date and time, an empty line and the text of the
// box, each ended by CR LF. Line ends in the box text (lone LF, lone CR) become CR LF.
std::string StatisticsFileText(const Instant& now, std::string_view boxText);

// StatisticsFileText in code page 932, the bytes written to the file; empty when the
// system has no converter for code page 932.
std::string StatisticsFileBytes(const Instant& now, std::string_view boxText);

// Writes the report file StatisticsFileName(now) into directory, replacing a file of
// that name without ever leaving a half-written one. On failure returns false and sets
// error to "<file name>: <reason>".
bool SaveStatistics(const Instant& now, std::string_view boxText, const std::filesystem::path& directory,
                    std::string& error);


}  // namespace n4
