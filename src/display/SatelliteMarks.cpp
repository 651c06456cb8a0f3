/*
 * Collects pixel positions for a run of satellites in three lists, one per picture, then draws
 * each list in one of three styles. Clear must come before each new run, or the earlier marks are
 * drawn again. Drawing leaves the three lists as they are.
 */
#include "display/SatelliteMarks.h"

#include "orbit/Constants.h"

namespace n4::display {

// Clearing a vector keeps its capacity, so a reused object seldom allocates.
void SatelliteMarks::Clear() {
  map_.clear();
  globe_.clear();
  zoom_.clear();
}

void SatelliteMarks::Add(const PictureFrames& frames, const SatState& sat, MarkRadii radii) {
  const PixelPoint onMap = frames.map.At(sat.latitude, sat.longitude);
  map_.push_back({onMap.x, onMap.y, radii.map});
  // The map mark is already stored here, so map_ can be longer than globe_ and zoom_, and an index
  // need not mean the same satellite in each.
  if (BehindGlobe(sat.viewX, sat.viewY, sat.viewZ, kEarthRadiusKm)) return;
  const PixelPoint onGlobe = frames.globe.At(sat.viewX, sat.viewY);
  const PixelPoint onZoom = frames.zoom.At(sat.viewX, sat.viewY);
  globe_.push_back({onGlobe.x, onGlobe.y, radii.globe});
  zoom_.push_back({onZoom.x, onZoom.y, radii.zoom});
}

void SatelliteMarks::DrawMarks(ui::Rgb colour, ui::Picture& map, ui::Picture& globe, ui::Picture& zoom) const {
  map.DrawMarks(map_, colour);
  globe.DrawMarks(globe_, colour);
  zoom.DrawMarks(zoom_, colour);
}

void SatelliteMarks::DrawSquares(ui::Rgb colour, ui::Picture& map, ui::Picture& globe, ui::Picture& zoom) const {
  const auto draw = [&](const std::vector<ui::Mark>& marks, ui::Picture& picture) {
    for (const ui::Mark& m : marks) {
      // A mark at (10, 20) with r = 3 gives a square from (7, 17) to (13, 23).
      const double l = m.x - m.r, r = m.x + m.r, t = m.y - m.r, b = m.y + m.r;
      picture.DrawLine(l, t, r, t, colour);
      picture.DrawLine(r, t, r, b, colour);
      picture.DrawLine(r, b, l, b, colour);
      picture.DrawLine(l, b, l, t, colour);
    }
  };
  draw(map_, map);
  draw(globe_, globe);
  draw(zoom_, zoom);
}

void SatelliteMarks::DrawDots(ui::Rgb colour, ui::Picture& map, ui::Picture& globe, ui::Picture& zoom) {
  const auto draw = [&](const std::vector<ui::Mark>& marks, ui::Picture& picture) {
    // dots_ is refilled for each picture, which is why this method is not const; the radii are
    // dropped.
    dots_.clear();
    for (const ui::Mark& m : marks) dots_.push_back({m.x, m.y});
    picture.DrawDots(dots_, colour);
  };
  draw(map_, map);
  draw(globe_, globe);
  draw(zoom_, zoom);
}

}  // namespace n4::display
