/*
 * Drives the logo window from timer ticks, then lets the result of verchk decide between the
 * frmTLEDL window and the panel. OpenPanel copies the catalogue's names into the list before it
 * shows the panel, so the catalogue has to be filled by then.
 */
#include "app/Splash.h"

#include "app/UpdateCheck.h"

namespace n4 {

void SplashTick(SharedState& s, ui::Toolkit& ui, const Environment& env) {
  s.logoTicks = static_cast<std::int16_t>(s.logoTicks + 1);
  // Nine ticks move the marker 9 * 12 = 108 units; the tenth falls through and closes the window.
  if (s.logoTicks <= 9) {
    ui::Marker& square = ui.Mark("frmLogo", "shaCDWN");
    square.PlaceMarker(square.Left() + 12, square.Top());
    if (s.logoTicks == 9) square.SetMarkerColour(ui::Palette16(12));
    return;
  }
  ui.SetTimerEnabled("frmLogo", "tmrLogo", false);
  ui.CloseWindow("frmLogo");
  if (verchk(ui, env, kProgramKey) == 1)
    ui.ShowWindow("frmTLEDL");
  else
    OpenPanel(s, ui);
}

void OpenPanel(SharedState& s, ui::Toolkit& ui) {
  if (s.catCount >= 1) {
    ui.AddListItem("frmParameter", "cmbNeighborhood", s.catalog[1].name);
    ui.SetListText("frmParameter", "cmbNeighborhood", s.catalog[1].name);
    std::vector<std::string> rest;
    rest.reserve(static_cast<size_t>(s.catCount));
    for (int i = 2; i <= s.catCount; ++i) rest.push_back(s.catalog[static_cast<size_t>(i)].name);
    ui.AddListItems("frmParameter", "cmbNeighborhood", rest);
  }
  ui.ShowWindow("frmParameter");
}

}  // namespace n4
