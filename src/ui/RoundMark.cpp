#include "ui/RoundMark.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

namespace {

// Coordinates and radii beyond this many pixels are taken for faults and draw nothing.
constexpr double kMarkLimit = 1e6;

// Marks up to this radius find their rows' ends by trying each pixel between the columns they
// may reach, which for the small marks drawn by the ten thousand is quicker than a square root.
constexpr double kTriedRadius = 4;

// Whole-number floor and ceiling of values within kMarkLimit (plus a mark's reach), without a
// call into the mathematics library.
long FloorOf(double v) {
  const auto t = static_cast<long>(v);
  return t - (static_cast<double>(t) > v ? 1 : 0);
}
long CeilOf(double v) {
  const auto t = static_cast<long>(v);
  return t + (static_cast<double>(t) < v ? 1 : 0);
}

// The pixels of one row a mark sets: first..last, none when first > last.
struct Span {
  long first = 1, last = 0;
};

class MarkRows {
 public:
  MarkRows(double x, double y, double r)
      : x_(x), y_(y), reach2_((r + kMarkSlack) * (r + kMarkSlack)), nearX_(FloorOf(x + 0.5)),
        nearY_(FloorOf(y + 0.5)), tried_(r <= kTriedRadius), left_(FloorOf(x - r - kMarkSlack)),
        right_(CeilOf(x + r + kMarkSlack)) {}

  Span Row(long j) const {
    const double dy = static_cast<double>(j) - y_;
    const double room = reach2_ - dy * dy;
    Span s;
    if (room >= 0 && tried_) {
      for (long i = left_; i <= right_; ++i)
        if (Inside(i, dy)) {
          if (s.first > s.last) s.first = i;
          s.last = i;
        }
    } else if (room >= 0) {
      // The square root only places the ends; the rule's own test settles each end pixel.
      const double half = std::sqrt(room);
      s.first = CeilOf(x_ - half);
      s.last = FloorOf(x_ + half);
      while (Inside(s.first - 1, dy)) --s.first;
      while (s.first <= s.last && !Inside(s.first, dy)) ++s.first;
      while (Inside(s.last + 1, dy)) ++s.last;
      while (s.last >= s.first && !Inside(s.last, dy)) --s.last;
    }
    // The nearest pixel lies inside whenever any pixel does; alone, it is the whole mark.
    if (s.first > s.last && j == nearY_) s.first = s.last = nearX_;
    return s;
  }

 private:
  bool Inside(long i, double dy) const {
    const double dx = static_cast<double>(i) - x_;
    return dx * dx + dy * dy <= reach2_;
  }
  double x_, y_, reach2_;
  long nearX_, nearY_;
  bool tried_;
  long left_, right_;  // columns a small mark may reach
};

// A one-colour mark whose pixels all lie within `Around` columns and rows of its nearest pixel
// (cx, cy): a pixel whose centre is further than the reach from (x, y) lies more than
// reach + 0.5 from the nearest pixel's centre. Every pixel of that square is set or kept
// through a mask rather than a branch (which pixels a mark sets is no pattern a CPU can guess),
// in a loop of fixed length the compiler lays out straight.
template <long Around>
void SmallMark(const PixelBuffer& buffer, double x, double y, double reach2, long cx, long cy, std::uint32_t value) {
  constexpr long kSide = 2 * Around + 1;
  std::array<double, kSide> dx2{}, dy2{};
  for (long k = 0; k < kSide; ++k) {
    const double dx = static_cast<double>(cx - Around + k) - x;
    const double dy = static_cast<double>(cy - Around + k) - y;
    dx2[static_cast<std::size_t>(k)] = dx * dx;
    dy2[static_cast<std::size_t>(k)] = dy * dy;
  }
  std::uint32_t* line = buffer.pixels + (cy - Around) * buffer.stride + (cx - Around);
  for (long j = 0; j < kSide; ++j, line += buffer.stride)
    for (long i = 0; i < kSide; ++i) {
      const auto set = 0u - static_cast<std::uint32_t>(dx2[static_cast<std::size_t>(i)] + dy2[static_cast<std::size_t>(j)] <= reach2);
      line[i] = (value & set) | (line[i] & ~set);
    }
  buffer.pixels[cy * buffer.stride + cx] = value;  // the nearest pixel, whatever the reach
}

}  // namespace

void DrawRoundMark(const PixelBuffer& buffer, double x, double y, double r, std::uint32_t outline, std::uint32_t fill) {
  if (!(r > 0 && r <= kMarkLimit && std::fabs(x) <= kMarkLimit && std::fabs(y) <= kMarkLimit)) return;
  const double reach = r + kMarkSlack;
  if (outline == fill && r <= kTriedRadius) {
    // A small one-colour mark wholly inside the picture (the thousands of marks of a cycle go
    // this way): only the square of pixels around the nearest one that the reach can touch.
    const long cx = FloorOf(x + 0.5), cy = FloorOf(y + 0.5);
    const long around = FloorOf(reach + 0.5 + 1e-9);
    if (cx - around >= 0 && cy - around >= 0 && cx + around < buffer.width && cy + around < buffer.height) {
      switch (around) {
        case 0: return SmallMark<0>(buffer, x, y, reach * reach, cx, cy, fill);
        case 1: return SmallMark<1>(buffer, x, y, reach * reach, cx, cy, fill);
        case 2: return SmallMark<2>(buffer, x, y, reach * reach, cx, cy, fill);
        case 3: return SmallMark<3>(buffer, x, y, reach * reach, cx, cy, fill);
        case 4: return SmallMark<4>(buffer, x, y, reach * reach, cx, cy, fill);
        default: break;
      }
    }
  }
  if (x + reach < -1 || x - reach > buffer.width) return;  // wholly left or right of the picture
  // Rows the mark may touch, within the picture (the nearest pixel's row is always among them).
  const long top = std::max(FloorOf(y - reach) - 1, -1L);
  const long bottom = std::min(CeilOf(y + reach) + 1, static_cast<long>(buffer.height));
  if (top > bottom) return;
  const MarkRows rows(x, y, r);
  const long lastColumn = buffer.width - 1;
  const auto paint = [&](long j, const Span& s, const Span* above, const Span* below) {
    const long from = std::max(s.first, 0L), to = std::min(s.last, lastColumn);
    if (from > to) return;  // the row's pixels all lie left or right of the picture
    std::uint32_t* line = buffer.pixels + j * buffer.stride;
    if (above == nullptr) {
      std::fill(line + from, line + to + 1, fill);
      return;
    }
    // The inner pixels (set here and in the rows above and below, and not the row's ends) are
    // one run, since every span is: the fill there, the outline on either side.
    const long innerFrom = std::max({s.first + 1, above->first, below->first, from});
    const long innerTo = std::min({s.last - 1, above->last, below->last, to});
    if (innerFrom > innerTo) {
      std::fill(line + from, line + to + 1, outline);
      return;
    }
    std::fill(line + from, line + innerFrom, outline);
    std::fill(line + innerFrom, line + innerTo + 1, fill);
    std::fill(line + innerTo + 1, line + to + 1, outline);
  };
  if (outline == fill) {
    // One colour: each row on its own, only the rows the mark may set.
    const long first = std::max(top + 1, 0L);
    const long last = bottom - 1;
    for (long j = first; j <= last; ++j) paint(j, rows.Row(j), nullptr, nullptr);
    return;
  }
  Span above = rows.Row(top);
  Span here = rows.Row(top + 1);
  for (long j = top + 1; j < bottom; ++j) {
    const Span below = rows.Row(j + 1);
    if (j >= 0) paint(j, here, &above, &below);
    above = here;
    here = below;
  }
}

}  // namespace ui
