#include "search/SearchWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/NumberFormat.h"
#include "app/ReportText.h"
#include "app/TextFile.h"
#include "ui/Names.h"

namespace n4 {

namespace {

constexpr double kCentreBox = 3;  // half-size of the pointer box of the centre mark, pixels

bool Within(double pointer, double centre, double half) { return std::fabs(pointer - centre) <= half; }

const SatState* Entry(const SearchView& view, int index) {
  if (!(index >= 1 && index <= view.catalogue.count && static_cast<std::size_t>(index) < view.states.size()))
    return nullptr;
  return &view.states[static_cast<std::size_t>(index)];
}

}  // namespace

std::string SearchReadoutText(std::string_view name, const SatState& sat) {
  std::string out(name);
  out.append(" (赤緯: ").append(FormatNumber(sat.latitude, "#0.0"));
  out.append(" 赤経: ").append(FormatNumber(sat.longitude, "##0.0"));
  out.append(" 高度: ").append(FormatNumber(sat.altitude, "#####0.0km"));
  out.append(" 速度: ").append(FormatNumber(sat.speed, "#0.0km/s)"));
  return out;
}

std::string SearchPictureTip(const SearchView& view, double x, double y) {
  // The pointer position as the event delivers it, in single precision.
  const double px = static_cast<float>(x);
  const double py = static_cast<float>(y);
  std::string tip = kSearchPictureTip;
  for (const Found& row : view.result.found) {
    const double r = row.markRadius;
    if (!Within(px, row.picX, r) || !Within(py, row.picY, r)) continue;
    if (const SatState* sat = Entry(view, row.index)) tip = SearchReadoutText(row.name, *sat);
    break;
  }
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
  return SaveReport(directory, SearchReportFileName(now), SearchReportFileText(now, ui.GetText(ui::kSearchWindow, ui::kReportText)),
                    error);
}

void SearchClose(ui::Toolkit& ui) { ui.CloseWindow(ui::kSearchWindow); }

}  // namespace n4
