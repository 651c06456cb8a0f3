#pragma once
// Where a run of satellites lands on the map and the two 3-D pictures, collected in the order
// the satellites come and then drawn a picture at a time: the map always, the globe and the
// zoom view unless the satellite is behind the globe.

#include <vector>

#include "display/Projection.h"
#include "orbit/SatState.h"
#include "ui/Colour.h"
#include "ui/Toolkit.h"

namespace n4::display {

// Radii of one satellite's marks on the three pictures, px.
struct MarkRadii {
  double map = 0, globe = 0, zoom = 0;
};

class SatelliteMarks {
 public:
  void Clear();
  void Add(const PictureFrames& frames, const SatState& sat, MarkRadii radii);
  // Round marks of the radii given to Add.
  void DrawMarks(ui::Rgb colour, ui::Picture& map, ui::Picture& globe, ui::Picture& zoom) const;
  // Square outlines at the same places, each the size of its round mark's circle: marks that
  // stand out from the round ones.
  void DrawSquares(ui::Rgb colour, ui::Picture& map, ui::Picture& globe, ui::Picture& zoom) const;
  // Single pixels at the same places.
  void DrawDots(ui::Rgb colour, ui::Picture& map, ui::Picture& globe, ui::Picture& zoom);

 private:
  std::vector<ui::Mark> map_, globe_, zoom_;
  std::vector<ui::Dot> dots_;  // the places of one picture as dots, while they are drawn
};

}  // namespace n4::display
