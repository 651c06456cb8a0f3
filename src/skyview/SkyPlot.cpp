/*
 * Places satellites in an observer's sky and draws them on a round plot. LocalFrameAt carries the
 * observer and the horizon axes into the space frame once, and UpdateSkyDots then measures the
 * cycle's satellites against them and stores those high enough in the scene. DrawSkyScene and
 * SkyReadout work from these stored dots, so UpdateSkyDots must run first, and both must be given
 * the same PlotFrame for the pointer to match the picture.
 */
#include "skyview/SkyPlot.h"

#include "app/Language.h"

#include <algorithm>
#include <cmath>

#include "app/NumberFormat.h"
#include "orbit/Constants.h"

namespace n4::skyview {
namespace {

constexpr double kRad = kPi / 180;
// The landmark is dark while the sun stands lower than this (civil twilight), deg.
constexpr double kDarkSunElevationDeg = -6;
// Room between the rim and the picture's edge for the cardinal points' labels, px.
constexpr double kLabelRoom = 16;

double Dot(const display::Vec3& a, const display::Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The turn changes x and z only, since y lies along the Earth's axis; all three are copies, so the
// caller's vector stays as it was.
display::Vec3 Turned(double x, double y, double z, const PreparedSky& sky) {
  sky.turn.Apply(x, z);
  return {x, y, z};
}

// Colours of the plot (the 16-colour palette).
ui::Rgb Grey() { return ui::Palette16(8); }
ui::Rgb Red() { return ui::Palette16(12); }
ui::Rgb Yellow() { return ui::Palette16(14); }
ui::Rgb Green() { return ui::Palette16(10); }
ui::Rgb Magenta() { return ui::Palette16(13); }
ui::Rgb TrackColour(bool dark) { return ui::Palette16(dark ? 11 : 9); }  // cyan on the night sky, blue by day
ui::Rgb SkyColour(bool dark) { return dark ? ui::Palette16(4) : ui::Palette16(15); }

void Ring(ui::Picture& picture, const PlotFrame& frame, double elevationDeg, ui::Rgb colour) {
  constexpr int kSegments = 90;
  display::PixelPoint last = frame.At(0, elevationDeg);
  for (int k = 1; k <= kSegments; ++k) {
    const display::PixelPoint next = frame.At(360.0 * k / kSegments, elevationDeg);
    picture.DrawLine(last.x, last.y, next.x, next.y, colour);
    last = next;
  }
}

void Disc(ui::Picture& picture, const display::PixelPoint& at, double r, ui::Rgb fill, ui::Rgb outline) {
  picture.SetFillColour(fill);
  picture.DrawCircle(at.x, at.y, r, outline);
}

}  // namespace

display::PixelPoint PlotFrame::At(double azimuthDeg, double elevationDeg) const {
  // With a radius of 90 px, elevation 30 lies 60 px from the centre. Pixel rows grow downward, so
  // north takes the minus sign.
  const double r = radius * (90 - elevationDeg) / 90;
  return {cx + r * std::sin(azimuthDeg * kRad), cy - r * std::cos(azimuthDeg * kRad)};
}

PlotFrame PlotFrameFor(int width, int height) {
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  // A picture 201 px square has its centre at 100 and a radius of 84; the floor of 1 keeps the
  // radius positive in a tiny picture.
  return {cx, cy, std::max(1.0, std::min(cx, cy) - kLabelRoom)};
}

display::Vec3 ToSpace(const sky::EarthFixed& v, const PreparedSky& sky) { return Turned(v.x, v.y, v.z, sky); }

LocalFrame LocalFrameAt(const sky::Observer& observer, const PreparedSky& sky) {
  // The horizon axes at geodetic latitude phi and longitude lambda, in the Earth-fixed axes
  // (x = cos(lat) sin(lon), y = sin(lat), z = cos(lat) cos(lon)).
  const double phi = observer.latitudeDeg * kRad, lambda = observer.longitudeDeg * kRad;
  const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lambda), cl = std::cos(lambda);
  LocalFrame f;
  f.observer = ToSpace(sky::ObserverPosition(observer), sky);
  // At latitude and longitude 0, up is z, east is x and north is y before the turn.
  f.up = Turned(cp * sl, sp, cp * cl, sky);
  f.east = Turned(cl, 0, -sl, sky);
  f.north = Turned(-sp * sl, cp, -sp * cl, sky);
  return f;
}

sky::Look LookFromSpace(const LocalFrame& local, const display::Vec3& s) {
  const display::Vec3 d{s.x - local.observer.x, s.y - local.observer.y, s.z - local.observer.z};
  sky::Look look;
  look.rangeKm = std::sqrt(Dot(d, d));
  const double e = Dot(d, local.east), n = Dot(d, local.north), u = Dot(d, local.up);
  // Rounding can carry the ratio just past 1, where asin would give NaN; a range of 0 has no
  // direction and counts as overhead.
  look.elevationDeg = look.rangeKm > 0 ? std::asin(std::clamp(u / look.rangeKm, -1.0, 1.0)) / kRad : 90;
  double az = std::atan2(e, n) / kRad;
  if (az < 0) az += 360;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (az >= 360) az -= 360;
  look.azimuthDeg = az;
  return look;
}

void UpdateSkyDots(SkyScene& scene, const Catalogue& catalogue, std::span<const SatState> states, bool presetOnly,
                   const LocalFrame& local, double minElevationDeg, const display::Vec3& sunInSpace) {
  // The chosen satellite and its pass track stay untouched here; only the dots and the two flags
  // are renewed.
  scene.dots.clear();
  scene.presetOnly = presetOnly;
  // For unit vectors the dot product is the sine of the sun's elevation, so sunInSpace must have
  // length 1; the bound is about -0.105.
  scene.dark = Dot(sunInSpace, local.up) < std::sin(kDarkSunElevationDeg * kRad);
  const sky::EarthFixed sun{sunInSpace.x, sunInSpace.y, sunInSpace.z};
  const double sinMin = std::sin(minElevationDeg * kRad);
  // Entries count from 1; with empty states the count is -1 and the loop does not run.
  const int count = std::min<int>(catalogue.count, static_cast<int>(states.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    const SatState& s = states[static_cast<std::size_t>(i)];
    if (presetOnly && !catalogue[i].preset) continue;
    if (!AboveSurface(s)) continue;
    // Below the minimum elevation, told without a square root or an arcsine: most of the
    // catalogue is below the horizon of any one place.
    const display::Vec3 d{s.spaceX - local.observer.x, s.spaceY - local.observer.y, s.spaceZ - local.observer.z};
    const double u = Dot(d, local.up);
    if (u < 0 && sinMin >= 0) continue;
    // This is u / range < sinMin, squared with the signs kept so that a negative minimum works
    // too. At a minimum of 30 deg and a range of 1000 km the bound is 250000: u = 400 gives 160000
    // and is dropped, u = 600 gives 360000 and stays.
    if (u * std::fabs(u) < sinMin * std::fabs(sinMin) * Dot(d, d)) continue;
    SkyDot dot;
    dot.index = i;
    dot.look = LookFromSpace(local, {s.spaceX, s.spaceY, s.spaceZ});
    if (scene.dark) dot.sunlit = sky::Sunlit({s.spaceX, s.spaceY, s.spaceZ}, sun);
    scene.dots.push_back(dot);
  }
}

void DrawSkyScene(const SkyScene& scene, const PlotFrame& frame, float dotRadius, ui::Picture& picture) {
  const display::PixelPoint centre{frame.cx, frame.cy};
  // The filled sky disc comes first, or it would cover the rings and lines.
  Disc(picture, centre, frame.radius, SkyColour(scene.dark), Grey());
  for (double el : {30.0, 60.0}) Ring(picture, frame, el, Grey());
  for (double az : {0.0, 90.0}) {
    const display::PixelPoint a = frame.At(az, 0), b = frame.At(az + 180, 0);
    picture.DrawLine(a.x, a.y, b.x, b.y, Grey());
  }
  const ui::Rgb track = TrackColour(scene.dark);
  for (std::size_t k = 1; k < scene.passTrack.size(); ++k) {
    const display::PixelPoint a = frame.At(scene.passTrack[k - 1].azimuthDeg, scene.passTrack[k - 1].elevationDeg);
    const display::PixelPoint b = frame.At(scene.passTrack[k].azimuthDeg, scene.passTrack[k].elevationDeg);
    picture.DrawLine(a.x, a.y, b.x, b.y, track);
  }
  if (!scene.passTrack.empty()) {
    const sky::Look& first = scene.passTrack.front();
    const sky::Look& last = scene.passTrack.back();
    if (scene.passHasAos) Disc(picture, frame.At(first.azimuthDeg, first.elevationDeg), dotRadius, Green(), Grey());
    if (scene.passHasLos) Disc(picture, frame.At(last.azimuthDeg, last.elevationDeg), dotRadius, Magenta(), Grey());
  }
  for (const SkyDot& dot : scene.dots) {
    const display::PixelPoint at = frame.At(dot.look.azimuthDeg, dot.look.elevationDeg);
    const ui::Rgb colour = dot.sunlit ? Yellow() : Red();
    if (dot.index == scene.chosen) {
      Disc(picture, at, dotRadius + 2, track, track);
      Disc(picture, at, dotRadius, colour, colour);
    } else if (scene.presetOnly) {
      Disc(picture, at, dotRadius, colour, colour);
    } else {
      picture.DrawDot(at.x, at.y, colour);
    }
  }
}

std::string SkyReadout(const SkyScene& scene, const Catalogue& catalogue, const PlotFrame& frame, double x, double y,
                       double tolerance) {
  const SkyDot* nearest = nullptr;
  double best = tolerance * tolerance;
  for (const SkyDot& dot : scene.dots) {
    const display::PixelPoint at = frame.At(dot.look.azimuthDeg, dot.look.elevationDeg);
    const double d2 = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
    // On a tie the later dot wins, the one drawn on top; starting from the squared tolerance makes
    // its edge count as a hit.
    if (d2 <= best) best = d2, nearest = &dot;
  }
  if (nearest == nullptr) return {};
  const sky::Look& l = nearest->look;
  return catalogue[nearest->index].name + " " +
         Tr("(方位: %1 仰角: %2 距離: %3km)", {FormatNumber(l.azimuthDeg, "##0.0"), FormatNumber(l.elevationDeg, "#0.0"),
                                               FormatNumber(l.rangeKm, "#####0.0")}) +
         (nearest->sunlit ? " " + Tr("日照") : "");
}

}  // namespace n4::skyview
