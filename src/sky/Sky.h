#pragma once
// The landmark's sky: where a satellite stands for a person at the landmark (azimuth from
// north through east, geometric elevation without refraction, range), whether it is in
// sunlight, and when it passes over. The landmark lies on the WGS-84 ellipsoid at a height;
// satellite positions come from the chosen orbit model in the program's Earth-fixed axes
// (x = cos(lat) sin(lon), y = sin(lat) toward the north pole, z = cos(lat) cos(lon), km).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "orbit/ElementSet.h"

namespace n4::sky {

// A vector in the program's Earth-fixed axes, km (or any length for a direction).
struct EarthFixed {
  double x = 0, y = 0, z = 0;
};

// A person at the landmark: geodetic latitude and longitude (deg) and height above the
// ellipsoid (m).
struct Observer {
  double latitudeDeg = 0, longitudeDeg = 0, heightM = 0;
};

// Where something stands in the observer's sky.
struct Look {
  double azimuthDeg = 0;    // [0, 360), from north through east
  double elevationDeg = 0;  // geometric, above the observer's horizon plane
  double rangeKm = 0;
};

// The observer's position on the ellipsoid, km.
EarthFixed ObserverPosition(const Observer& observer);

// Azimuth, elevation and range of an Earth-fixed point for the observer.
Look LookAt(const Observer& observer, const EarthFixed& target);

// A satellite's Earth-fixed position at any instant, from one orbit model prepared for one
// element set. Times are seconds since 1970-01-01 00:00 UT (fractions allowed).
class SatelliteTrack {
 public:
  virtual ~SatelliteTrack() = default;
  // False when the model gives no position at that instant (refused, or decayed).
  virtual bool EarthFixedAt(double unixSec, EarthFixed& out) const = 0;
};

// The track of one element set under the model: SGP4 with the true rotation of the Earth, or
// the Keplerian model turning with `rotation` from the tracking start trackingStartJD, so
// that its positions are those drawn.
std::unique_ptr<SatelliteTrack> MakeTrack(OrbitModelKind model, const ElementSet& elements,
                                          EarthRotation rotation, double trackingStartJD);

// The sun's direction (unit vector) in the Earth-fixed axes at an instant, from the same sun
// the program places the day/night boundary with.
EarthFixed SunDirection(double unixSec, EarthRotation rotation);

// True when the satellite is outside the Earth's shadow, taken as a cylinder of the Earth's
// equatorial radius along the sun's direction.
bool Sunlit(const EarthFixed& satellite, const EarthFixed& sunDirection);

// One pass over the landmark within the search window. A pass already in progress at the
// start has no AOS; one not over by the end has no LOS.
struct Pass {
  std::optional<double> aosUnix;  // rise above the minimum elevation, s
  double aosAzimuthDeg = 0;
  double culminationUnix = 0;     // highest point inside the window
  double culminationElevationDeg = 0, culminationAzimuthDeg = 0;
  std::optional<double> losUnix;  // set below the minimum elevation, s
  double losAzimuthDeg = 0;
  bool visible = false;  // sunlit at some moment above the minimum elevation while the sun is below -6 deg
};

struct PassQuery {
  double startUnix = 0;
  double days = 2;              // (0, 10]
  double minElevationDeg = 0;   // [-? , 90)
};

// What came of a pass search besides the passes themselves.
enum class PassOutcome {
  Passes,        // zero or more passes (an empty list: it never rises in the window)
  AlwaysAbove,   // above the minimum elevation for the whole window (one pass, no AOS/LOS)
  NoPosition,    // the model gives no position during the window (decayed or refused);
                 // the passes found before that instant are kept
};

struct PassSearch {
  PassOutcome outcome = PassOutcome::Passes;
  std::vector<Pass> passes;        // in time order
  std::optional<double> lostUnix;  // NoPosition: the first instant without a position
};

PassSearch FindPasses(const SatelliteTrack& track, const Observer& observer, const PassQuery& query,
                      EarthRotation sunRotation);

}  // namespace n4::sky
