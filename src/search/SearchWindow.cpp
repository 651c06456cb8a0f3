/*
 * Answers the search window's events from what the last scan left, without scanning again. A
 * pointer move is tested against the found marks and then the centre mark, and the resulting text
 * becomes the picture's tooltip. Saving takes the text the report box holds at that moment, not
 * the scan result.
 */
#include "search/SearchWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Language.h"
#include "app/NumberFormat.h"
#include "app/ReportText.h"
#include "app/TextFile.h"
#include "ui/Names.h"

namespace n4 {

namespace {

constexpr double kCentreBox = 3;  // half-size of the pointer box of the centre mark, pixels

bool Within(double pointer, double centre, double half) { return std::fabs(pointer - centre) <= half; }

// Gives null for entry 0, for an index past the catalogue and for one the states do not reach. The
// lower bound is tested before the cast, which would turn a negative index into a huge one.
const SatState* Entry(const SearchView& view, int index) {
  if (!(index >= 1 && index <= view.catalogue.count && static_cast<std::size_t>(index) < view.states.size()))
    return nullptr;
  return &view.states[static_cast<std::size_t>(index)];
}

}  // namespace

std::string SearchReadoutText(std::string_view name, const SatState& sat) {
  return Tr("%1 (赤緯: %2 赤経: %3 高度: %4km 速度: %5km/s)",
            {name, FormatNumber(sat.latitude, "#0.0"), FormatNumber(sat.longitude, "##0.0"),
             FormatNumber(sat.altitude, "#####0.0"), FormatNumber(sat.speed, "#0.0")});
}

std::string SearchPictureTip(const SearchView& view, double x, double y) {
  // The pointer position as the event delivers it, in single precision.
  const double px = static_cast<float>(x);
  const double py = static_cast<float>(y);
  std::string tip = Tr(kSearchPictureTip);
  // Rows are nearest first, so where marks overlap the first hit wins. The loop ends there even if
  // the row has no state, leaving the default tip.
  for (const Found& row : view.result.found) {
    const double r = row.markRadius;
    if (!Within(px, row.picX, r) || !Within(py, row.picY, r)) continue;
    if (const SatState* sat = Entry(view, row.index)) tip = SearchReadoutText(row.name, *sat);
    break;
  }
  // Tested last so that the centre overrides a found mark lying over it. With searchHalf 200 the
  // box runs from 197 to 203 on both axes.
  if (Within(px, view.searchHalf, kCentreBox) && Within(py, view.searchHalf, kCentreBox)) {
    if (const SatState* centre = Entry(view, view.centerIndex))
      tip = SearchReadoutText(view.catalogue[view.centerIndex].name, *centre);
  }
  return tip;
}

void SearchPictureMouseMove(const SearchView& view, ui::Toolkit& ui, double x, double y) {
  ui.Pic(ui::kSearchWindow, ui::kSearchPicture).SetToolTip(SearchPictureTip(view, x, y));
}

std::string SearchReportFileName(const Instant& now) { return "n4vex#" + ClockStamp(now) + ".txt"; }

std::string SearchReportFileText(const Instant& now, std::string_view boxText) {
  return ReportFileText(now, boxText);
}

bool SaveSearchReport(const Instant& now, ui::Toolkit& ui, const std::filesystem::path& directory,
                      std::string& error) {
  // One instant serves both the name and the heading, so they agree.
  return SaveReport(directory, SearchReportFileName(now), SearchReportFileText(now, ui.GetText(ui::kSearchWindow, ui::kReportText)),
                    error);
}

void SearchClose(ui::Toolkit& ui) { ui.CloseWindow(ui::kSearchWindow); }

}  // namespace n4
