#include "control/Winpos.h"

#include <algorithm>
#include <vector>

#include "control/ScreenFit.h"
#include "ui/Names.h"

namespace n4 {
namespace {

bool Normal(ui::Toolkit& ui, const char* window) {
  return ui.GetWindowState(window) == ui::WindowState::Normal;
}

// A window's place in the layout, before it is fitted to the screen.
struct Placing {
  const char* window;
  int left, top;
};

// On a free area smaller than the screen the layout was designed for, or with the windows
// drawn smaller to fit the screen, where the statistics
// window would overlap the orbit window, the first of these that fits the area as a whole:
// the statistics window right of the search window (a wide screen), below the orbit window (a
// tall one), or right of the orbit window with the zoom window below the panel (a small
// one). Where none does, the designed places stay.
bool AvoidOverlap(std::vector<Placing>& placings, ui::Toolkit& ui, const ui::Area& area, bool shrunk) {
  if (area.width <= 0 || area.height <= 0 ||
      (!shrunk && area.width >= kDesignScreenWidth * 15 && area.height >= kDesignScreenHeight * 15))
    return false;
  auto find = [&](const char* window) {
    return std::find_if(placings.begin(), placings.end(), [&](const Placing& p) { return p.window == window; });
  };
  const auto stats = find(ui::kStatsWindow), trace = find(ui::kOrbitWindow), search = find(ui::kSearchWindow),
             zoom = find(ui::kZoomWindow), panel = find(ui::kPanel);
  if (stats == placings.end() || trace == placings.end()) return false;
  auto box = [&](const Placing& p) { return ui::Area{p.left, p.top, ui.WindowWidth(p.window), ui.WindowHeight(p.window)}; };
  if (!Overlap(box(*stats), box(*trace))) return false;
  const ui::Area t = box(*trace);
  const int rightOfSearch = search != placings.end() ? search->left + ui.WindowWidth(search->window) : t.left + t.width;
  const std::vector<Placing> designed = placings;
  struct Arrangement {
    Placing stats;
    bool zoomBelowPanel;
  };
  const Arrangement arrangements[] = {{{ui::kStatsWindow, rightOfSearch + 60, t.top}, false},
                                      {{ui::kStatsWindow, stats->left, t.top + t.height + 60}, false},
                                      {{ui::kStatsWindow, t.left + t.width + 60, t.top}, true}};
  for (const Arrangement& a : arrangements) {
    placings = designed;
    *stats = a.stats;
    if (a.zoomBelowPanel) {
      if (zoom == placings.end() || panel == placings.end()) continue;
      *zoom = {ui::kZoomWindow, panel->left, panel->top + ui.WindowHeight(ui::kPanel) + 60};
    }
    // The windows the search window would cover in the small arrangement are shown at start;
    // it, shown only with the neighbourhood search, may overlap them.
    std::vector<ui::Area> boxes;
    for (const Placing& p : placings)
      if (!(a.zoomBelowPanel && p.window == ui::kSearchWindow)) boxes.push_back(box(p));
    int left = boxes.front().left, top = boxes.front().top, right = left, bottom = top;
    bool apart = true;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      left = std::min(left, boxes[i].left), top = std::min(top, boxes[i].top);
      right = std::max(right, boxes[i].left + boxes[i].width), bottom = std::max(bottom, boxes[i].top + boxes[i].height);
      for (std::size_t j = i + 1; j < boxes.size(); ++j) apart = apart && !Overlap(boxes[i], boxes[j]);
    }
    if (apart && right - left <= area.width && bottom - top <= area.height) return true;
  }
  placings = designed;
  return false;
}

}  // namespace

bool winpos(const WindowLayout& layout, ui::Toolkit& ui) {
  const int l0 = layout.left[0], t0 = layout.top[0], t1 = layout.top[1];
  std::vector<Placing> placings;
  if (ui.IsChecked(ui::kOrbitWindow, ui::kLayoutCheck) == 1) {
    const int wPanel = ui.WindowWidth(ui::kPanel), hPanel = ui.WindowHeight(ui::kPanel);
    const int wTrace = ui.WindowWidth(ui::kOrbitWindow), hTrace = ui.WindowHeight(ui::kOrbitWindow);
    placings = {{ui::kStatsWindow, l0, t0 + hPanel + 60},
                {ui::kSearchWindow, l0 + wPanel + wTrace + 120, t1},
                {ui::kZoomWindow, l0 + wPanel + wTrace - 4080, t1 + hTrace + 60},
                {ui::kOrbitWindow, l0 + wPanel + 60, t1}};
  } else {
    const char* windows[] = {ui::kStatsWindow, ui::kSearchWindow, ui::kZoomWindow, ui::kOrbitWindow};
    const int index[] = {4, 3, 2, 1};
    for (int k = 0; k < 4; ++k) placings.push_back({windows[k], layout.left[index[k]], layout.top[index[k]]});
  }
  placings.push_back({ui::kPanel, l0, t0});
  std::erase_if(placings, [&](const Placing& p) { return !Normal(ui, p.window); });
  const ui::Area area = ui.AvailableArea(ui::kPanel);
  bool moved = ui.IsChecked(ui::kOrbitWindow, ui::kLayoutCheck) == 1 && AvoidOverlap(placings, ui, area, layout.shrunk);

  // The layout as a whole, fitted to the screen the panel is on.
  std::vector<ui::Area> laidOut;
  for (const Placing& p : placings)
    laidOut.push_back({p.left, p.top, ui.WindowWidth(p.window), ui.WindowHeight(p.window)});
  const std::vector<ui::Area> fitted = FitToArea(laidOut, area);
  for (std::size_t k = 0; k < placings.size(); ++k) {
    ui.MoveWindow(placings[k].window, fitted[k].left, fitted[k].top);
    moved = moved || fitted[k] != laidOut[k];
  }
  if (ui.IsVisible(ui::kZoomWindow)) ui.SetFocus(ui::kZoomWindow);
  if (moved) ui.RaiseWindow(ui::kPanel);
  return moved;
}

}  // namespace n4
