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

// The extents of the layouts, in design pixels from the screen's top left corner, with the
// windows at their designed sizes: the designed one (the panel, the orbit window with the
// zoom window below it, the search window; the statistics window below the panel), the one
// for wide screens (the statistics window right of the search window) and the one for tall
// screens (the statistics window below the orbit window).
struct Extent {
  double width, height;
};
constexpr Extent kDesigned{1215, 918}, kWide{1692, 894}, kTall{1215, 1086};
// What the window manager's frames add to a layout beyond the designed sizes, screen pixels:
// the borders of four windows side by side, the title bars of two windows one above the other.
constexpr double kFramesAcross = 32, kFramesDown = 64;

double ScaleFitting(const Extent& e, int areaWidth, int areaHeight) {
  return std::min((areaWidth - kFramesAcross) / e.width, (areaHeight - kFramesDown) / e.height);
}

}  // namespace

double WindowScale(int areaWidth, int areaHeight, double desktopScale) {
  if (areaWidth <= 0 || areaHeight <= 0 || desktopScale <= 0) return desktopScale;
  if (ScaleFitting(kDesigned, areaWidth, areaHeight) >= desktopScale) return desktopScale;
  const double largest = std::max(ScaleFitting(kWide, areaWidth, areaHeight), ScaleFitting(kTall, areaWidth, areaHeight));
  return std::clamp(largest, kLeastWindowScale, std::max(desktopScale, kLeastWindowScale));
}

bool Overlap(const ui::Area& a, const ui::Area& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

ui::Area LeastCoveringPlace(const ui::Area& window, const std::vector<ui::Area>& others, const ui::Area& area) {
  const ui::Area own = FitToArea({window}, area).front();
  if (area.width <= 0 || area.height <= 0) return own;
  const auto covered = [&](const ui::Area& at) {
    long long sum = 0;
    for (const ui::Area& o : others) {
      const long long w = std::min(at.left + at.width, o.left + o.width) - std::max(at.left, o.left);
      const long long h = std::min(at.top + at.height, o.top + o.height) - std::max(at.top, o.top);
      if (w > 0 && h > 0) sum += w * h;
    }
    return sum;
  };
  const int right = std::max(area.left, area.left + area.width - window.width);
  const int bottom = std::max(area.top, area.top + area.height - window.height);
  const ui::Area candidates[] = {own,
                                 {right, bottom, window.width, window.height},
                                 {right, area.top, window.width, window.height},
                                 {area.left, bottom, window.width, window.height}};
  ui::Area best = own;
  long long least = covered(own);
  for (const ui::Area& at : candidates)
    if (const long long c = covered(at); c < least) best = at, least = c;
  return best;
}

std::vector<ui::Area> FitToArea(const std::vector<ui::Area>& laidOut, const ui::Area& area) {
  std::vector<ui::Area> placed = laidOut;
  if (area.width <= 0 || area.height <= 0 || placed.empty()) return placed;
  FitAxis(placed, {&ui::Area::left, &ui::Area::width, area.left, area.left + area.width});
  FitAxis(placed, {&ui::Area::top, &ui::Area::height, area.top, area.top + area.height});
  return placed;
}

}  // namespace n4
