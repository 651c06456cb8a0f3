/*
 * Finds what lies under the pointer and sets the picture's tooltip to match. The text starts as
 * the picture's default, gives way to the first preset satellite hit, then to the first reference
 * marker hit. Satellite positions come from the projections in the frames, marker positions from
 * the toolkit's own controls, so both must use the same pixel coordinates as the pointer.
 */
#include "readout/Readouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Language.h"
#include "app/NumberFormat.h"
#include "ui/Names.h"

namespace n4 {
namespace {

// The names that lead to one picture and its markers; markerBase is completed with an index, as in
// "shaMap(6)".
struct PictureRef {
  const char* window;
  const char* picture;
  const char* markerBase;
  const char* defaultTip;
  bool markersMustBeShown;  // the globe views hide markers behind the globe
};

PictureRef RefOf(ReadoutPicture p) {
  switch (p) {
    case ReadoutPicture::Map: return {ui::kOrbitWindow, ui::kMapPicture, "shaMap", "赤(青)点線は太陽光の日照境界", false};
    case ReadoutPicture::Globe: return {ui::kOrbitWindow, ui::kGlobePicture, "sha3D", "", true};
    default: return {ui::kZoomWindow, ui::kZoomPicture, "sha3Z", "", true};
  }
}

// Where the picture draws a preset satellite, and the radius of its disc there.
void SatellitePoint(const display::PictureFrames& f, const SatState& t, ReadoutPicture p, double& X, double& Y,
                    double& r) {
  display::PixelPoint at;
  switch (p) {
    case ReadoutPicture::Map:
      // The map places a satellite by latitude and longitude, the two globe views by the state's
      // viewX and viewY.
      at = f.map.At(t.latitude, t.longitude);
      r = f.dotRadius;
      break;
    case ReadoutPicture::Globe:
      at = f.globe.At(t.viewX, t.viewY);
      r = f.dotRadiusSmall;
      break;
    case ReadoutPicture::Zoom:
      at = f.zoom.At(t.viewX, t.viewY);
      r = f.dotRadius;
      break;
  }
  X = at.x;
  Y = at.y;
}

std::string SatelliteText(const std::string& name, const SatState& t) {
  // The list must keep the order of the placeholders %1 to %5.
  return Tr("%1 (緯度: %2 経度: %3 高度: %4km 速度: %5km/s)",
            {name, FormatNumber(t.latitude, "#0.0"), FormatNumber(t.longitude, "##0.0"),
             FormatNumber(t.altitude, "#####0.0"), FormatNumber(t.speed, "#0.0")});
}

}  // namespace

void PointerReadout(const Catalogue& catalogue, std::span<const SatState> states, bool presetOnly,
                    const display::PictureFrames& frames, ui::Toolkit& ui, ReadoutPicture p, double x, double y) {
  const PictureRef ref = RefOf(p);
  std::string tip = Tr(ref.defaultTip);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);

  // Preset satellites, only while tracking runs with "preset" selected; the lowest index wins.
  if (presetOnly && ui.TimerEnabled(ui::kPanel, ui::kTraceTimer)) {
    // Index 0 is skipped, and the smaller of the two sizes bounds the loop: a count of 10 with 8
    // states stops at 7. Casting before subtracting makes empty states give -1, so the loop does
    // not run.
    const int last = std::min<int>(catalogue.count, static_cast<int>(states.size()) - 1);
    for (int i = 1; i <= last; ++i) {
      if (!catalogue[i].preset) continue;
      const SatState& t = states[static_cast<std::size_t>(i)];
      double X = 0, Y = 0, r = 0;
      SatellitePoint(frames, t, p, X, Y, r);
      const float fr = static_cast<float>(r);
      // The hit area is a square, edges included: with radius 3 around (100, 50), the corner (103,
      // 53) still counts.
      if (std::fabs(fx - static_cast<float>(X)) <= fr && std::fabs(fy - static_cast<float>(Y)) <= fr) {
        tip = SatelliteText(catalogue[i].name, t);
        break;
      }
    }
  }

  // Reference markers, edges included; a marker's text replaces a satellite's.
  static constexpr struct {
    int index;
    const char* text;
  } kMarkers[] = {{0, "赤道と子午線の交点"}, {6, "ランドマーク"}, {7, "春分点"}, {8, "南(北)中点"}};
  for (const auto& m : kMarkers) {
    ui::Marker& marker = ui.Mark(ref.window, std::string(ref.markerBase) + "(" + std::to_string(m.index) + ")");
    if (ref.markersMustBeShown && !marker.Visible()) continue;
    const float left = static_cast<float>(marker.Left()), top = static_cast<float>(marker.Top());
    if (left <= fx && fx <= left + static_cast<float>(marker.Width()) && top <= fy &&
        fy <= top + static_cast<float>(marker.Height())) {
      tip = Tr(m.text);
      break;
    }
  }
  // Set even when nothing was hit, so that the text of an earlier hit does not linger.
  ui.Pic(ref.window, ref.picture).SetToolTip(tip);
}

}  // namespace n4
