#pragma once
// The landmark's sky as a polar plot: the zenith at the centre, the horizon as the rim, north
// up and east to the right (as on the map), elevation falling off linearly toward the rim.
// The cycle's satellites above the minimum elevation are worked out first (UpdateSkyDots),
// then drawn (DrawSkyScene); the pointer readout reads the same dots.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "display/Projection.h"
#include "orbit/Frames.h"
#include "orbit/SatState.h"
#include "sky/Sky.h"
#include "ui/Toolkit.h"

namespace n4::skyview {

// The plot's tooltip when the pointer is on no satellite.
inline constexpr const char* kSkyPlotTip = "中心が天頂、外周が地平線 (黄: 夜間に日照中の衛星, 青: 通過の軌跡)";

// The plot on a picture: its centre and the radius of the horizon, px.
struct PlotFrame {
  double cx = 0, cy = 0, radius = 0;
  // The point of a direction in the sky; elevation 90 is the centre, 0 the rim, below it
  // outside the rim.
  display::PixelPoint At(double azimuthDeg, double elevationDeg) const;
};

// The plot for a picture of the given drawable size: centred, with room for the cardinal
// points' labels between the rim and the picture's edge.
PlotFrame PlotFrameFor(int width, int height);

// The landmark and its horizon axes (east, north, up) turned into the space frame of one
// cycle, so that every satellite's space-frame position is looked at without a turn of its own.
struct LocalFrame {
  display::Vec3 observer;         // km
  display::Vec3 east, north, up;  // unit vectors
};

LocalFrame LocalFrameAt(const sky::Observer& observer, const PreparedSky& sky);

// An Earth-fixed vector turned into the space frame of the cycle.
display::Vec3 ToSpace(const sky::EarthFixed& v, const PreparedSky& sky);

// Azimuth, elevation and range of a space-frame position (km) for the landmark.
sky::Look LookFromSpace(const LocalFrame& local, const display::Vec3& satellite);

// A satellite in the landmark's sky at the cycle's instant.
struct SkyDot {
  int index = 0;  // catalogue entry
  sky::Look look;
  bool sunlit = false;  // worked out only while the landmark is dark
};

struct SkyScene {
  std::vector<SkyDot> dots;  // in catalogue order
  bool presetOnly = false;   // discs for the preset entries; otherwise single pixels
  bool dark = false;         // the sun more than 6 deg below the landmark's horizon
  int chosen = 0;            // the satellite of the pass list (0: none)
  std::vector<sky::Look> passTrack;  // its current or next pass, from AOS (or now) to LOS
  bool passHasAos = false, passHasLos = false;
};

// The cycle's satellites above minElevationDeg. Preset entries only when presetOnly; entries
// without a position above the surface are left out. sunInSpace: the sun's direction in the
// space frame; the landmark is dark when it stands more than 6 deg below the horizon, and only
// then is each satellite's sunlight worked out (cylindrical shadow).
void UpdateSkyDots(SkyScene& scene, const Catalogue& catalogue, std::span<const SatState> states, bool presetOnly,
                   const LocalFrame& local, double minElevationDeg, const display::Vec3& sunInSpace);

// Draws the scene on a cleared picture: the elevation rings every 30 deg and the north-south
// and east-west lines in grey, the pass track in light blue with its AOS (green) and LOS
// (magenta) marks, then the satellites: red, yellow when sunlit in the dark, the chosen one
// circled in light blue.
void DrawSkyScene(const SkyScene& scene, const PlotFrame& frame, float dotRadius, ui::Picture& picture);

// The pointer readout over the plot: the satellite under the pointer (within tolerance px, the
// nearest one) with azimuth, elevation and range; empty when there is none.
std::string SkyReadout(const SkyScene& scene, const Catalogue& catalogue, const PlotFrame& frame, double x,
                       double y, double tolerance);

}  // namespace n4::skyview
