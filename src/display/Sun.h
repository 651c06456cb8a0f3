#pragma once
// The sun in the drawing cycle: the Earth's rotation angle and the vernal-equinox longitude,
// the sub-solar point from a Keplerian orbit of the Earth, the information labels, the
// daylight state of the landmark with its sunrise/sunset labels, and the day/night boundary
// on the world map.

#include <array>
#include <cstdint>

#include "app/SharedState.h"
#include "display/Projection.h"
#include "ui/Toolkit.h"

namespace n4::display {

// Distance of the sun used for the sunlit cap, km.
constexpr double kSunDistanceKm = 150000000;

// Longitude (deg, [-180, 180]) of the vernal-equinox direction for a sidereal angle in
// (-360, 360): the angle is brought into [-180, 180] (+-180 stay) and negated.
double EquinoxLongitude(double siderealDeg);

// The Earth's rotation angle east of the vernal equinox for nowJD, deg: from the rotation rate
// of entry 0 and the phase constant (-360..360), or, with earthRotation 1, the Greenwich mean
// sidereal time of nowJD ([0, 360)).
double SiderealAngleDeg(const SharedState& state);

// siderealDeg (SiderealAngleDeg) and equinoxLon for nowJD.
void SetSiderealAngle(SharedState& state);

// earthMNow, earthENow and the sub-solar point subsolarLat/subsolarLon for nowJD.
void PlaceSun(SharedState& state);

// lblInformation(0..2) on frmTrace: vernal-equinox longitude, sub-solar longitude and latitude.
void ShowSunInformation(const SharedState& state, ui::Toolkit& ui);

// Angular radius of the sunlit cap, deg (89.99756 for R = 6378 km).
double DayLimitDeg(double earthRadiusKm, double pi);

// 1 when the landmark (view-frame vector) lies in the sunlit cap around the sub-solar
// direction sunDir, else 0; exactly on the limit counts as daylight. A zero vector gives an
// angle of 90 deg, that is night.
std::int16_t LandmarkDaylight(const Vec3& landmark, const Vec3& sunDir, double earthRadiusKm, double pi);

// Records the daylight state: on the first cycle after a start both time labels are emptied;
// afterwards a change writes the clock hour and minute into the sunrise label (night to day,
// lblInformation(3)) or the sunset label (day to night, lblInformation(4)).
void UpdateDaylightLabels(SharedState& state, ui::Toolkit& ui, std::int16_t daylight);

struct GeoPoint {
  double latitude = 0, longitude = 0;  // deg
};

// The day/night boundary around the sub-solar point: points in directions k = 0, 3, ..., 360
// deg from it (0 local east, 90 local north), at the angular radius of the sunlit cap.
std::array<GeoPoint, 121> TerminatorRing(double subsolarLat, double subsolarLon, double earthRadiusKm, double pi);

// Draws the boundary as 121 one-pixel-radius circles on the map, red when the landmark is in
// daylight, blue otherwise; the picture's fill colour is left as it is.
void DrawTerminator(const SharedState& state, ui::Picture& map);

}  // namespace n4::display
