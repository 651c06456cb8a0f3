#include "control/ScreenFit.h"

#include <algorithm>

namespace n4 {
namespace {

// One axis: the windows' near edges `start` with their extents `size` into [lo, hi).
struct Axis {
  int ui::Area::*start;
  int ui::Area::*size;
  int lo, hi;
};

void FitAxis(std::vector<ui::Area>& windows, const Axis& a) {
  int first = a.hi, last = a.lo;
  for (const ui::Area& w : windows) {
    first = std::min(first, w.*a.start);
    last = std::max(last, w.*a.start + w.*a.size);
  }
  const int shift = std::max(0, std::min(last - a.hi, first - a.lo));
  for (ui::Area& w : windows) {
    const int moved = std::min(w.*a.start - shift, a.hi - w.*a.size);
    w.*a.start = std::max(a.lo, moved);
  }
}

}  // namespace

std::vector<ui::Area> FitToArea(const std::vector<ui::Area>& laidOut, const ui::Area& area) {
  std::vector<ui::Area> placed = laidOut;
  if (area.width <= 0 || area.height <= 0 || placed.empty()) return placed;
  FitAxis(placed, {&ui::Area::left, &ui::Area::width, area.left, area.left + area.width});
  FitAxis(placed, {&ui::Area::top, &ui::Area::height, area.top, area.top + area.height});
  return placed;
}

}  // namespace n4
