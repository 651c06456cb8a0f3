/*
 * Serves the drawing colours from one constant table.
 */
#include "ui/Colour.h"

namespace ui {

Rgb Palette16(int n) {
  static constexpr Rgb kPalette[16] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},  {0, 255, 0},   {0, 255, 255},
      {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
  };
  // Only the low four bits count: 16 gives black, -1 white.
  return kPalette[n & 15];
}

}  // namespace ui
