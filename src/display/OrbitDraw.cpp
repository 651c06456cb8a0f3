#include "display/OrbitDraw.h"

#include <algorithm>
#include <string>

#include "app/Language.h"
#include "app/ReportText.h"
#include "display/SatelliteMarks.h"
#include "display/Sun.h"
#include "orbit/Constants.h"
#include "ui/Names.h"

namespace n4 {

namespace {

using display::PixelPoint;
using display::Vec3;

// Centres a marker on a point, with its own size read back from it.
void CentreMarker(ui::Marker& marker, const PixelPoint& at) {
  marker.PlaceMarker(at.x - (marker.Width() - 1) / 2, at.y - (marker.Height() - 1) / 2);
}

struct ReferencePoint {
  int index;
  double latitude, longitude;
};

std::string MarkerName(const char* base, int index) { return std::string(base) + "(" + std::to_string(index) + ")"; }

void DrawSatellites(const Catalogue& catalogue, std::span<const SatState> states, bool preset,
                    const display::PictureFrames& frames, ui::Toolkit& ui) {
  const int count = std::min<int>(catalogue.count, static_cast<int>(states.size()) - 1);
  thread_local display::SatelliteMarks marks;  // kept from cycle to cycle: no fresh memory each time
  marks.Clear();
  // A preset satellite is a round mark; in the complete catalogue each is a single pixel.
  const display::MarkRadii radii{frames.dotRadius, frames.dotRadiusSmall, frames.dotRadius};
  for (int i = 1; i <= count; ++i) {
    const SatState& s = states[static_cast<std::size_t>(i)];
    if (preset && !catalogue[i].preset) continue;
    if (s.altitude < 0) continue;  // below the surface, or no position
    marks.Add(frames, s, radii);
  }
  ui::Picture& map = ui.Pic(ui::kOrbitWindow, ui::kMapPicture);
  ui::Picture& globe = ui.Pic(ui::kOrbitWindow, ui::kGlobePicture);
  ui::Picture& zoom = ui.Pic(ui::kZoomWindow, ui::kZoomPicture);
  const ui::Rgb red = ui::Palette16(12);
  if (preset)
    marks.DrawMarks(red, map, globe, zoom);
  else
    marks.DrawDots(red, map, globe, zoom);
}

// The equator/prime meridian crossing, the landmark, the vernal equinox and the sub-solar
// point on the map and, unless behind the globe, on the 3-D pictures.
void PlaceReferenceMarkers(const Settings& settings, const display::PictureFrames& frames,
                           const display::CycleState& cycle, ui::Toolkit& ui) {
  const ReferencePoint onMap[] = {{0, 0, 0},
                                  {6, settings.landmarkLatDeg, settings.landmarkLonDeg},
                                  {7, 0, cycle.sun.equinoxLon},
                                  {8, cycle.sun.subsolarLat, cycle.sun.subsolarLon}};
  for (const ReferencePoint& p : onMap) {
    ui::Marker& marker = ui.Mark(ui::kOrbitWindow, MarkerName("shaMap", p.index));
    CentreMarker(marker, frames.map.At(p.latitude, p.longitude));
    marker.ShowMarker(true);
  }
  // The same points on the 3-D pictures; the vernal equinox on the meridian -siderealDeg.
  const ReferencePoint inSpace[] = {{0, 0, 0},
                                    {7, 0, -cycle.sun.siderealDeg},
                                    {8, cycle.sun.subsolarLat, cycle.sun.subsolarLon},
                                    {6, settings.landmarkLatDeg, settings.landmarkLonDeg}};
  const SkyAngles angles{cycle.sky.siderealDeg, cycle.sky.earthTurnDeg, cycle.sky.tiltDeg};
  for (const ReferencePoint& p : inSpace) {
    const Vec3 e = display::SurfacePoint(p.latitude, p.longitude, kEarthRadiusKm);
    Vec3 v;
    EarthFixedToView(angles, e.x, e.y, e.z, v.x, v.y, v.z);
    ui::Marker& onGlobe = ui.Mark(ui::kOrbitWindow, MarkerName("sha3D", p.index));
    ui::Marker& onZoom = ui.Mark(ui::kZoomWindow, MarkerName("sha3Z", p.index));
    if (display::BehindGlobe(v.x, v.y, v.z, kEarthRadiusKm)) {
      onGlobe.ShowMarker(false);
      onZoom.ShowMarker(false);
    } else {
      CentreMarker(onGlobe, frames.globe.At(v.x, v.y));
      CentreMarker(onZoom, frames.zoom.At(v.x, v.y));
      onGlobe.ShowMarker(true);
      onZoom.ShowMarker(true);
    }
  }
}

}  // namespace

void OrbitDraw(const Catalogue& catalogue, std::span<const SatState> states, const Settings& settings,
               const display::PictureFrames& frames, display::CycleState& cycle, ui::Toolkit& ui) {
  const std::string clockText = ClockText(cycle.now);
  ui.SetCaption(ui::kOrbitWindow, "lblDT(1)", clockText);
  ui.SetCaption(ui::kSearchWindow, "lblDT", Tr("現在日時  %1", {clockText}));
  display::ShowSunInformation(cycle.sun, ui);
  DrawSatellites(catalogue, states, settings.presetOnly, frames, ui);
  PlaceReferenceMarkers(settings, frames, cycle, ui);
  display::UpdateDaylightLabels(cycle.daylight, cycle.firstDrawDone, cycle.now, ui, cycle.landmarkDay);
  display::DrawTerminator(cycle.sun, cycle.daylight.day, frames.map, ui.Pic(ui::kOrbitWindow, ui::kMapPicture));
  cycle.firstDrawDone = true;
}

}  // namespace n4
