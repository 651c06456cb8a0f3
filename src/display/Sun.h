#pragma once
// The sun in the drawing cycle: the Earth's rotation angle and the vernal-equinox longitude,
// the sub-solar point from a Keplerian orbit of the Earth, the information labels, the
// daylight state of the landmark with its sunrise/sunset labels, and the day/night boundary
// on the world map.

#include <array>
#include <cstdint>

#include "app/Settings.h"
#include "display/Projection.h"
#include "orbit/Instant.h"
#include "sky/SunPlace.h"
#include "ui/Toolkit.h"

namespace n4::display {

// The sun's arithmetic lives with the landmark's sky; the cycle reads it under these names.
using sky::EarthOrbit;
using sky::EarthOrbitElements;
using sky::EquinoxLongitude;
using sky::SiderealAngleDeg;

// The sun of one cycle: its place, and where the sub-solar point is drawn.
struct SunState : sky::SunPlace {
  Vec3 sunDirView;  // view-frame position of the sub-solar point on the globe's surface, km
};

// The landmark's daylight and whether a sunrise or sunset has been seen since the start.
struct Daylight {
  bool day = false;
  bool previous = false;
};

// Distance of the sun used for the sunlit cap, km.
constexpr double kSunDistanceKm = 150000000;

// The sidereal angle, the equinox longitude, the Earth's anomalies and the sub-solar point for
// nowJD (sunDirView is left 0: it is placed with the reference markers).
SunState PlaceSun(double nowJD, EarthRotation rotation);

// lblInformation(0..2) on frmTrace: vernal-equinox longitude, sub-solar longitude and latitude.
void ShowSunInformation(const SunState& sun, ui::Toolkit& ui);

// Angular radius of the sunlit cap, deg (89.99756 for R = 6378 km).
double DayLimitDeg(double earthRadiusKm);

// 1 when the landmark (view-frame vector) lies in the sunlit cap around the sub-solar
// direction sunDir, else 0; exactly on the limit counts as daylight. A zero vector gives an
// angle of 90 deg, that is night.
bool LandmarkDaylight(const Vec3& landmark, const Vec3& sunDir, double earthRadiusKm);

// Records the daylight state: on the first cycle after a start both time labels are emptied;
// afterwards a change writes the clock hour and minute into the sunrise label (night to day,
// lblInformation(3)) or the sunset label (day to night, lblInformation(4)).
void UpdateDaylightLabels(Daylight& daylight, bool firstDrawDone, const Instant& now, ui::Toolkit& ui, bool day);

struct GeoPoint {
  double latitude = 0, longitude = 0;  // deg
};

// The day/night boundary around the sub-solar point: points in directions k = 0, 3, ..., 360
// deg from it (0 local east, 90 local north), at the angular radius of the sunlit cap.
std::array<GeoPoint, 121> TerminatorRing(double subsolarLat, double subsolarLon, double earthRadiusKm);

// Draws the boundary as 121 one-pixel-radius circles on the map, red when the landmark is in
// daylight, blue otherwise; the picture's fill colour is left as it is.
void DrawTerminator(const SunState& sun, bool day, const MapFrame& frame, ui::Picture& map);

}  // namespace n4::display
