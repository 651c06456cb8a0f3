/*
 * Turns the cycle's satellites into class counts and the counts into a fixed-width report.
 * CountSelected fills the inner cells and the debris cell, SumStatistics then derives the margins
 * at index 0, and StatisticsText prints what it finds there, so the sums must be filled before the
 * text is made. CountPopulation does the counting and summing in one call, while a caller can also
 * run the steps itself through CountSatellite. Saving takes the box text as given and hands it to
 * the shared report functions.
 */
#include "stats/Statistics.h"

#include <algorithm>
#include <cstdio>

#include "app/NumberFormat.h"
#include "app/ReportText.h"
#include "app/TextFile.h"

namespace n4 {

namespace {

constexpr int kRows = 7;     // classes per row dimension, 1..7
constexpr int kColumns = 6;  // classes per column dimension, 1..6

// Report texts: titles and row labels are 15 characters, each heading 7.
constexpr const char* kSpeedHeader = "velocity(km/s) 3.0=>  4.0=>  5.0=>  6.0=>  7.0=>  7.0 <  *sum*";
constexpr const char* kAltitudeTitle = "altitude(km)";
constexpr const char* kLongitudeHeader = "longitude(deg) -120=> -60=>    0 >   60=>  120=>  120 <  *sum*";
constexpr const char* kLatitudeTitle = "latitude(deg)";
constexpr const char* kSumLabel = "   *sum*       ";
constexpr const char* kDebrisLabel = "  *debris*     ";
constexpr const char* kTotalLabel = "  *sum*        ";
// Row classes start at 1, so entry 0 is a filler that lets a class serve as the index.
constexpr const char* kAltitudeLabels[kRows + 1] = {
    "",
    "  300.0km =>   ",
    "  600.0km =>   ",
    " 1000.0km =>   ",
    " 2000.0km =>   ",
    "35784.0km =>   ",
    "35788.0km =>   ",
    "35788.0km  <   ",
};
constexpr const char* kLatitudeLabels[kRows + 1] = {
    "",
    "-60.0deg =>    ",
    "-30.0deg =>    ",
    " -0.5deg =>    ",
    "  0.5deg =>    ",
    " 30.0deg =>    ",
    " 60.0deg =>    ",
    " 60.0deg  <    ",
};

constexpr const char* kCountPattern = "#####  ";  // a count and two blanks; 0 gives the blanks only
constexpr std::size_t kCellWidth = 7;
constexpr const char* kLineEnd = "\r\n";

// A count right-aligned in 7 characters (wider only if the count itself is).
void AppendCell(std::string& out, double count) {
  // 42 is formatted as four characters and gets three blanks in front; 0 becomes seven blanks.
  const std::string text = FormatNumber(count, kCountPattern);
  if (text.size() < kCellWidth) out.append(kCellWidth - text.size(), ' ');
  out.append(text);
}

// The margins at index 0 are read, not computed, and total fills the corner because SumStatistics
// does not write that cell.
void AppendTable(std::string& out, const StatCounts& all, int table, const char* header, const char* title,
                 const char* const* labels, double total) {
  const auto& counts = all.cells[table];
  out.append(header).append(kLineEnd);
  out.append(title).append(kLineEnd);
  for (int r = 1; r <= kRows; ++r) {
    out.append(labels[r]);
    for (int c = 1; c <= kColumns; ++c) AppendCell(out, counts[c][r]);
    AppendCell(out, counts[0][r]);
    out.append(kLineEnd);
  }
  out.append(kSumLabel);
  for (int c = 1; c <= kColumns; ++c) AppendCell(out, counts[c][0]);
  AppendCell(out, total);
  out.append(kLineEnd);
}

}  // namespace

void ClearStatistics(StatCounts& all) {
  for (int t = 1; t <= 2; ++t)
    for (int c = 0; c <= kColumns; ++c)
      for (int r = 0; r <= kRows; ++r) all.cells[t][c][r] = 0;
  all.cells[0][0][0] = 0;
}

void CountSatellite(StatCounts& counts, const Catalogue& catalogue, std::span<const SatState> states,
                    bool presetOnly, int i) {
  // The test for i < 1 comes first, so a negative index is never cast to the unsigned size.
  if (i < 1 || i > catalogue.count || static_cast<std::size_t>(i) >= states.size()) return;
  if (presetOnly && !catalogue[i].preset) return;
  CountSelected(counts, states[static_cast<std::size_t>(i)]);
}

StatCounts CountPopulation(const Catalogue& catalogue, std::span<const SatState> states, bool presetOnly) {
  // The member initialiser zeroes the cells, so no ClearStatistics is needed.
  StatCounts counts;
  // Empty states give -1, and no entry is counted.
  const int last = std::min<int>(catalogue.count, static_cast<int>(states.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    if (presetOnly && !catalogue[i].preset) continue;
    CountSelected(counts, states[static_cast<std::size_t>(i)]);
  }
  SumStatistics(counts);
  return counts;
}

void SumStatistics(StatCounts& all) {
  for (int t = 1; t <= 2; ++t) {
    auto& counts = all.cells[t];
    // The loops skip index 0, so a second call gives the same sums instead of adding the old ones.
    for (int r = 1; r <= kRows; ++r) {
      double sum = 0;
      for (int c = 1; c <= kColumns; ++c) sum += counts[c][r];
      counts[0][r] = sum;
    }
    for (int c = 1; c <= kColumns; ++c) {
      double sum = 0;
      for (int r = 1; r <= kRows; ++r) sum += counts[c][r];
      counts[c][0] = sum;
    }
  }
}

std::string StatisticsText(const StatCounts& counts, int selectedCount) {
  const double n = selectedCount;
  const double debris = counts.cells[0][0][0];
  std::string out;
  // 24 lines of 66 characters: a label of 15, seven cells of 7 and CR LF.
  out.reserve(24 * 66);
  AppendTable(out, counts, 1, kSpeedHeader, kAltitudeTitle, kAltitudeLabels, n - debris);
  out.append(kLineEnd);
  AppendTable(out, counts, 2, kLongitudeHeader, kLatitudeTitle, kLatitudeLabels, n - debris);
  out.append(kLineEnd);
  out.append(kDebrisLabel);
  AppendCell(out, debris);
  out.append(kLineEnd);
  out.append(kTotalLabel);
  AppendCell(out, n);
  out.append(kLineEnd);
  return out;
}

std::string StatisticsCaption(const Instant& now) { return "satellite data (at " + ClockText(now) + ")"; }

std::string StatisticsFileName(const Instant& now) { return "n4vex$" + ClockStamp(now) + ".txt"; }

// Three lines, each ended by CR LF: the date line, an empty line and the box text. The box
// text normally ends with CR LF itself, so the file then ends with an empty line.
std::string StatisticsFileText(const Instant& now, std::string_view boxText) { return ReportFileText(now, boxText); }

std::string StatisticsFileBytes(const Instant& now, std::string_view boxText) {
  return ToCp932(StatisticsFileText(now, boxText)).value_or(std::string());
}

bool SaveStatistics(const Instant& now, std::string_view boxText, const std::filesystem::path& directory,
                    std::string& error) {
  // The name and the date line take the same instant, so they agree.
  return SaveReport(directory, StatisticsFileName(now), StatisticsFileText(now, boxText), error);
}

}  // namespace n4
