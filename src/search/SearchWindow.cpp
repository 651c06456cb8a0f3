#include "search/SearchWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/NumberFormat.h"
#include "app/ReportText.h"
#include "app/TextFile.h"

namespace n4 {

namespace {

constexpr const char* kWindow = "frmSearch";
constexpr double kCentreBox = 3;  // half-size of the pointer box of the centre mark, pixels

bool Within(double pointer, double centre, double half) { return std::fabs(pointer - centre) <= half; }

const TrackedSatellite* Entry(const SharedState& state, double index) {
  if (!(index >= 0 && index < static_cast<double>(state.trackSet.size()))) return nullptr;
  return &state.trackSet[static_cast<std::size_t>(index)];
}

}  // namespace

std::string SearchReadoutText(std::string_view name, const TrackedSatellite& sat) {
  std::string out(name);
  out.append(" (赤緯: ").append(FormatNumber(sat.latitude, "#0.0"));
  out.append(" 赤経: ").append(FormatNumber(sat.longitude, "##0.0"));
  out.append(" 高度: ").append(FormatNumber(sat.altitude, "#####0.0km"));
  out.append(" 速度: ").append(FormatNumber(sat.speed, "#0.0km/s)"));
  return out;
}

std::string SearchPictureTip(const SharedState& state, double x, double y) {
  // The pointer position as the event delivers it, in single precision.
  const double px = static_cast<float>(x);
  const double py = static_cast<float>(y);
  std::string tip = kSearchPictureTip;
  const int rows = std::min<int>(state.foundInView, static_cast<int>(state.foundName.size()) - 1);
  for (int k = 1; k <= rows; ++k) {
    const auto row = static_cast<std::size_t>(k);
    const double r = state.foundData[3][row];
    if (!Within(px, state.foundData[1][row], r) || !Within(py, state.foundData[2][row], r)) continue;
    if (const TrackedSatellite* sat = Entry(state, state.foundData[0][row]))
      tip = SearchReadoutText(state.foundName[row], *sat);
    break;
  }
  if (Within(px, state.searchHalf, kCentreBox) && Within(py, state.searchHalf, kCentreBox)) {
    if (const TrackedSatellite* centre = Entry(state, state.centerIndex)) tip = SearchReadoutText(centre->name, *centre);
  }
  return tip;
}

void SearchPictureMouseMove(const SharedState& state, ui::Toolkit& ui, double x, double y) {
  ui.Pic(kWindow, "picSearch").SetToolTip(SearchPictureTip(state, x, y));
}

std::string SearchReportFileName(const SharedState& state) { return "n4vex#" + ClockStamp(state) + ".txt"; }

std::string SearchReportFileText(const SharedState& state, std::string_view boxText) {
  return ReportFileText(state, boxText);
}

bool SaveSearchReport(const SharedState& state, ui::Toolkit& ui, const std::filesystem::path& directory,
                      std::string& error) {
  return SaveReport(directory, SearchReportFileName(state), SearchReportFileText(state, ui.GetText(kWindow, "txtSearch")),
                    error);
}

void SearchClose(ui::Toolkit& ui) { ui.CloseWindow(kWindow); }

}  // namespace n4
