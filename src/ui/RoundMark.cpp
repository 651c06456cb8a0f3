#include "ui/RoundMark.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Coordinates and radii beyond this many pixels are taken for faults and draw nothing.
constexpr double kMarkLimit = 1e6;

// The pixels of one row a mark sets: first..last, none when first > last.
struct Span {
  long first = 1, last = 0;
  bool Holds(long i) const { return first <= i && i <= last; }
};

class MarkRows {
 public:
  MarkRows(double x, double y, double r)
      : x_(x), y_(y), reach2_((r + kMarkSlack) * (r + kMarkSlack)), nearX_(std::floor(x + 0.5)),
        nearY_(std::floor(y + 0.5)) {}

  Span Row(long j) const {
    const double dy = static_cast<double>(j) - y_;
    const double room = reach2_ - dy * dy;
    Span s;
    if (room >= 0) {
      // The square root only places the ends; the rule's own test settles each end pixel.
      const double half = std::sqrt(room);
      s.first = static_cast<long>(std::ceil(x_ - half));
      s.last = static_cast<long>(std::floor(x_ + half));
      while (Inside(s.first - 1, dy)) --s.first;
      while (s.first <= s.last && !Inside(s.first, dy)) ++s.first;
      while (Inside(s.last + 1, dy)) ++s.last;
      while (s.last >= s.first && !Inside(s.last, dy)) --s.last;
    }
    // The nearest pixel lies inside whenever any pixel does; alone, it is the whole mark.
    if (s.first > s.last && static_cast<double>(j) == nearY_) s.first = s.last = static_cast<long>(nearX_);
    return s;
  }

 private:
  bool Inside(long i, double dy) const {
    const double dx = static_cast<double>(i) - x_;
    return dx * dx + dy * dy <= reach2_;
  }
  double x_, y_, reach2_, nearX_, nearY_;
};

}  // namespace

void DrawRoundMark(const PixelBuffer& buffer, double x, double y, double r, std::uint32_t outline, std::uint32_t fill) {
  if (!(r > 0 && r <= kMarkLimit && std::fabs(x) <= kMarkLimit && std::fabs(y) <= kMarkLimit)) return;
  const double reach = r + kMarkSlack;
  if (x + reach < -1 || x - reach > buffer.width) return;  // wholly left or right of the picture
  // Rows the mark may touch, within the picture (the nearest pixel's row is always among them).
  const double top = std::max(std::floor(y - reach) - 1, -1.0);
  const double bottom = std::min(std::ceil(y + reach) + 1, static_cast<double>(buffer.height));
  if (top > bottom) return;
  const MarkRows rows(x, y, r);
  const long lastColumn = buffer.width - 1;
  Span above = rows.Row(static_cast<long>(top));
  Span here = rows.Row(static_cast<long>(top) + 1);
  for (long j = static_cast<long>(top) + 1; j < static_cast<long>(bottom); ++j) {
    const Span below = rows.Row(j + 1);
    if (j >= 0 && here.first <= here.last) {
      std::uint32_t* line = buffer.pixels + j * buffer.stride;
      const long from = std::max(here.first, 0L), to = std::min(here.last, lastColumn);
      if (from > to) {
        // the row's pixels all lie left or right of the picture
      } else if (outline == fill) {
        std::fill(line + from, line + to + 1, fill);
      } else {
        for (long i = from; i <= to; ++i) {
          const bool inner = i > here.first && i < here.last && above.Holds(i) && below.Holds(i);
          line[i] = inner ? fill : outline;
        }
      }
    }
    above = here;
    here = below;
  }
}

}  // namespace ui
