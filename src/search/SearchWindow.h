#pragma once
// The search window's own events: the pointer readout over picSearch, saving the report and
// closing the window. They only read what the last scan left.

#include <filesystem>
#include <string>
#include <string_view>

#include <span>

#include "search/NeighborhoodScan.h"
#include "orbit/Instant.h"
#include "ui/Toolkit.h"

namespace n4 {

// Tooltip of picSearch where no satellite is under the pointer.
inline constexpr const char* kSearchPictureTip = "赤●は中心衛星の視点";

// "N (赤緯: 35.2 赤経: -139.7 高度: 420.3km 速度: 7.7km/s)" for the state of a satellite named N.
std::string SearchReadoutText(std::string_view name, const SatState& sat);

// What the search window's readout reads: the last scan and the satellites' states.
struct SearchView {
  const Catalogue& catalogue;
  std::span<const SatState> states;
  const SearchResult& result;
  int centerIndex = 0;
  double searchHalf = 0;  // half the search picture's drawable width, px
};

// The tooltip for the pointer at (x, y) pixels of picSearch: the nearest found satellite whose
// square box (half-size markRadius, edges included) holds the pointer, but the centre
// satellite within 3 pixels of the picture's centre, otherwise kSearchPictureTip.
std::string SearchPictureTip(const SearchView& view, double x, double y);

// MouseMove on picSearch of frmSearch: sets its tooltip to SearchPictureTip.
void SearchPictureMouseMove(const SearchView& view, ui::Toolkit& ui, double x, double y);

// "n4vex#20240705090307.txt" for the clock reading of the last refresh.
std::string SearchReportFileName(const Instant& now);

// The report file as UTF-8 text: "日時  " date and time, an empty line and the text of the
// box, each ended by CR LF. Line ends in the box text (lone LF, lone CR) become CR LF.
std::string SearchReportFileText(const Instant& now, std::string_view boxText);

// Click on cmdSave of frmSearch: writes SearchReportFileText for the text of txtSearch of
// frmSearch, in code page 932, to SearchReportFileName in directory, replacing a file of
// that name without ever leaving a half-written one. On failure returns false and sets
// error to "<file name>: <reason>" for the caller's message box.
bool SaveSearchReport(const Instant& now, ui::Toolkit& ui, const std::filesystem::path& directory,
                      std::string& error);

// Click on cmdClose of frmSearch: closes the window (it comes back in its initial state).
void SearchClose(ui::Toolkit& ui);

}  // namespace n4
