#include "control/Winpos.h"

namespace n4 {
namespace {

bool Normal(ui::Toolkit& ui, const char* window) {
  return ui.GetWindowState(window) == ui::WindowState::Normal;
}

}  // namespace

void winpos(const WindowLayout& layout, ui::Toolkit& ui) {
  const int l0 = layout.left[0], t0 = layout.top[0], t1 = layout.top[1];
  if (ui.IsChecked("frmTrace", "chkMonSize") == 1) {
    const int wPanel = ui.WindowWidth("frmParameter"), hPanel = ui.WindowHeight("frmParameter");
    const int wTrace = ui.WindowWidth("frmTrace"), hTrace = ui.WindowHeight("frmTrace");
    if (Normal(ui, "frmSATData")) ui.MoveWindow("frmSATData", l0, t0 + hPanel + 60);
    if (Normal(ui, "frmSearch")) ui.MoveWindow("frmSearch", l0 + wPanel + wTrace + 120, t1);
    if (Normal(ui, "frm3DZoom")) ui.MoveWindow("frm3DZoom", l0 + wPanel + wTrace - 4080, t1 + hTrace + 60);
    if (Normal(ui, "frmTrace")) ui.MoveWindow("frmTrace", l0 + wPanel + 60, t1);
  } else {
    const char* windows[] = {"frmSATData", "frmSearch", "frm3DZoom", "frmTrace"};
    const int index[] = {4, 3, 2, 1};
    for (int k = 0; k < 4; ++k)
      if (Normal(ui, windows[k])) ui.MoveWindow(windows[k], layout.left[index[k]], layout.top[index[k]]);
  }
  if (Normal(ui, "frmParameter")) ui.MoveWindow("frmParameter", l0, t0);
  if (ui.IsVisible("frm3DZoom")) ui.SetFocus("frm3DZoom");
}

}  // namespace n4
