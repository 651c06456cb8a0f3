/*
 * Counts the splash timer's ticks while moving a marker, then replaces the splash with either the
 * prompt window or the panel, its list filled from the catalogue.
 */
#include "control/Splash.h"

#include "control/UpdateCheck.h"
#include "ui/Names.h"

namespace n4 {

void SplashTick(int& logoTicks, const Catalogue& catalogue, ui::Toolkit& ui, const Environment& env) {
  logoTicks += 1;
  // Ticks 1 to 9 move the marker 12 each, 108 in all; the tenth falls through and ends the splash.
  if (logoTicks <= 9) {
    ui::Marker& square = ui.Mark(ui::kSplashWindow, "shaCDWN");
    square.PlaceMarker(square.Left() + 12, square.Top());
    if (logoTicks == 9) square.SetMarkerColour(ui::Palette16(12));
    return;
  }
  ui.SetTimerEnabled(ui::kSplashWindow, ui::kSplashTimer, false);
  ui.CloseWindow(ui::kSplashWindow);
  if (verchk(ui, env, kProgramKey) == 1)
    ui.ShowWindow(ui::kPromptWindow);
  else
    OpenPanel(catalogue, ui);
}

void OpenPanel(const Catalogue& catalogue, ui::Toolkit& ui) {
  // Catalogue entries count from 1; with none the list is left alone, yet the panel still opens.
  if (catalogue.count >= 1) {
    ui.AddListItem(ui::kPanel, ui::kCentreList, catalogue[1].name);
    ui.SetListText(ui::kPanel, ui::kCentreList, catalogue[1].name);
    std::vector<std::string> rest;
    rest.reserve(static_cast<size_t>(catalogue.count));
    for (int i = 2; i <= catalogue.count; ++i) rest.push_back(catalogue[i].name);
    ui.AddListItems(ui::kPanel, ui::kCentreList, rest);
  }
  ui.ShowWindow(ui::kPanel);
}

}  // namespace n4
