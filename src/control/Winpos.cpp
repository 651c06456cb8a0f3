#include "control/Winpos.h"
#include "ui/Names.h"

namespace n4 {
namespace {

bool Normal(ui::Toolkit& ui, const char* window) {
  return ui.GetWindowState(window) == ui::WindowState::Normal;
}

}  // namespace

void winpos(const WindowLayout& layout, ui::Toolkit& ui) {
  const int l0 = layout.left[0], t0 = layout.top[0], t1 = layout.top[1];
  if (ui.IsChecked(ui::kOrbitWindow, ui::kLayoutCheck) == 1) {
    const int wPanel = ui.WindowWidth(ui::kPanel), hPanel = ui.WindowHeight(ui::kPanel);
    const int wTrace = ui.WindowWidth(ui::kOrbitWindow), hTrace = ui.WindowHeight(ui::kOrbitWindow);
    if (Normal(ui, ui::kStatsWindow)) ui.MoveWindow(ui::kStatsWindow, l0, t0 + hPanel + 60);
    if (Normal(ui, ui::kSearchWindow)) ui.MoveWindow(ui::kSearchWindow, l0 + wPanel + wTrace + 120, t1);
    if (Normal(ui, ui::kZoomWindow)) ui.MoveWindow(ui::kZoomWindow, l0 + wPanel + wTrace - 4080, t1 + hTrace + 60);
    if (Normal(ui, ui::kOrbitWindow)) ui.MoveWindow(ui::kOrbitWindow, l0 + wPanel + 60, t1);
  } else {
    const char* windows[] = {ui::kStatsWindow, ui::kSearchWindow, ui::kZoomWindow, ui::kOrbitWindow};
    const int index[] = {4, 3, 2, 1};
    for (int k = 0; k < 4; ++k)
      if (Normal(ui, windows[k])) ui.MoveWindow(windows[k], layout.left[index[k]], layout.top[index[k]]);
  }
  if (Normal(ui, ui::kPanel)) ui.MoveWindow(ui::kPanel, l0, t0);
  if (ui.IsVisible(ui::kZoomWindow)) ui.SetFocus(ui::kZoomWindow);
}

}  // namespace n4
