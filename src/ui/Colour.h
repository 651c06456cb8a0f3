#pragma once
// Colours as RGB values, and the 16-colour palette the drawing uses.

#include <cstdint>

namespace ui {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Entry n of the 16-colour palette: 0 black, 8 grey, 9 light blue, 12 light red, ...
Rgb Palette16(int n);

}  // namespace ui
