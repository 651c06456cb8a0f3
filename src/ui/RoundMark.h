#pragma once
// The program's own drawing of round marks (satellites, search marks, the day/night boundary's
// dots) straight into a picture's pixels, without the window toolkit's painter: thousands of
// small discs a cycle cost a painter far more than the pixels they set.
//
// Pixel rule. Pixel (i, j) has its centre at the point (i, j) (a real coordinate rounds to the
// nearest pixel). A mark of radius r > 0 centred at (x, y) sets
//   - every pixel whose centre lies within r + kMarkSlack of (x, y), and
//   - the pixel nearest to (x, y) (the one (x, y) rounds to), so that no mark vanishes.
// Of the pixels it sets, those whose four neighbours (left, right, above, below) it also sets
// take the fill colour; the others, its one-pixel outline, take the outline colour. A mark of
// radius 0 or less, or with a coordinate or radius that is not finite or beyond a million pixels,
// sets nothing. Pixels outside the
// picture are left out. With a whole-pixel centre this gives the shapes of the usual aliased
// circles: radius 1 a plus of 5 pixels, radius 2 a 5x5 square without its corners (21), radius
// 3 rows of 3, 5, 7, 7, 7, 5, 3 pixels (37).

#include <cstddef>
#include <cstdint>

namespace ui {

// How far beyond its radius a mark reaches, pixels: chosen so that the marks cover as many
// pixels as the toolkit's aliased circles of the same radius.
inline constexpr double kMarkSlack = 0.3;

// A picture's pixels: width x height values, rows `stride` values apart, top row first.
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;
};

// Draws one round mark by the rule above.
void DrawRoundMark(const PixelBuffer& buffer, double x, double y, double r, std::uint32_t outline, std::uint32_t fill);

}  // namespace ui
