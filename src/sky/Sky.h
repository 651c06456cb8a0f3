#pragma once
// The landmark's sky: where a satellite stands for a person at the landmark (azimuth from
// north through east, geometric elevation without refraction, range), whether it is in
// sunlight, and when it passes over. The landmark lies on the WGS-84 ellipsoid at a height;
// satellite positions come from an orbit model (the program takes SGP4's, MakeSkyTrack) in
// the program's Earth-fixed axes (x = cos(lat) sin(lon), y = sin(lat) toward the north pole,
// z = cos(lat) cos(lon), km).

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "orbit/ElementSet.h"
#include "orbit/Frames.h"
#include "orbit/SatState.h"

namespace n4::sky {

// WGS-84 ellipsoid.
constexpr double kWgs84EquatorialKm = 6378.137;
constexpr double kWgs84Flattening = 1 / 298.257223563;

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

// The observer's position and local axes (east, north, up along the ellipsoid's normal),
// worked out once for many look-ups. At a pole north is the direction along the meridian of
// the landmark's longitude (away from it at the north pole, toward it at the south pole), the
// limit of the local north as the pole is approached along that meridian.
class Topocentric {
 public:
  explicit Topocentric(const Observer& observer);
  const EarthFixed& Position() const { return position_; }
  // Azimuth, elevation and range of an Earth-fixed point.
  Look LookAt(const EarthFixed& target) const;
  // Elevation (deg) and range (km) only.
  double ElevationDeg(const EarthFixed& target, double& rangeKm) const;
  // Elevation (deg) of a direction (e.g. the sun's), from the observer's horizon plane.
  double DirectionElevationDeg(const EarthFixed& direction) const;

 private:
  EarthFixed position_, east_, north_, up_;
};

// Azimuth, elevation and range of an Earth-fixed point for the observer.
Look LookAt(const Observer& observer, const EarthFixed& target);

// Seconds since 1970-01-01 00:00 UT as a Julian date (UT).
double UnixToJD(double unixSec);

// A state of the drawing cycle back in Earth-fixed axes (its space frame turned back by the
// Earth's turn since the tracking start): the same point the windows draw.
EarthFixed EarthFixedOf(const SatState& state, const PreparedSky& sky);

// A satellite's Earth-fixed position at any instant, from one orbit model prepared for one
// element set. Times are seconds since 1970-01-01 00:00 UT (fractions allowed).
class SatelliteTrack {
 public:
  virtual ~SatelliteTrack() = default;
  // False when the model gives no position at that instant (refused, decayed, or below the
  // Earth's surface).
  virtual bool EarthFixedAt(double unixSec, EarthFixed& out) const = 0;
  // The orbital period from the element set's mean motion, s (0 when it has none).
  virtual double PeriodSec() const = 0;
  // An upper bound of the satellite's speed relative to the Earth's surface, km/s, between two
  // instants: what the pass search's step is made from.
  virtual double SpeedBoundKmS(double fromUnix, double toUnix) const = 0;
  // Why the model gives no position at that instant: SGP4's error code (sgp4::Error), 0 when
  // it gives one or has no codes of its own.
  virtual int ModelErrorAt(double /*unixSec*/) const { return 0; }
};

// The track of one element set under the model: SGP4 turned into Earth-fixed axes with the
// Greenwich mean sidereal time of each instant, or the Keplerian model with the Earth's
// rotation `rotation`, its positions those drawn (the drawing's turn since the tracking start
// turns the landmark with them, so it does not change where a satellite stands in the sky).
// The two can be set against each other (bench_passes); the program's sky is SGP4's.
std::unique_ptr<SatelliteTrack> MakeTrack(OrbitModelKind model, const ElementSet& elements, EarthRotation rotation);

// The track of the landmark's sky: the sky window, its pass list, the map's track of the
// chosen satellite and the batch mode's passes all take SGP4/SDP4 with the true rotation,
// the model the element sets are made for, whatever model draws the map.
std::unique_ptr<SatelliteTrack> MakeSkyTrack(const ElementSet& elements);

// Why SGP4 gives no position, for people (the program's own language, to be translated):
// the text of one of its error codes.
const char* ModelErrorText(int code);

// The sun's direction (unit vector) in the Earth-fixed axes at an instant: the almanac's
// solar coordinates (SolarCoordinates.h, about 0.01 deg) turned with the Greenwich mean
// sidereal time. Not the map's model sun: whether a satellite can be seen depends on the
// real one.
EarthFixed SunDirection(double unixSec);

// True when the satellite is outside the Earth's shadow, taken as a cylinder of the Earth's
// equatorial radius (WGS-84) along the sun's direction (no penumbra).
bool Sunlit(const EarthFixed& satellite, const EarthFixed& sunDirection);

// A point on the ground: geocentric latitude and longitude (-180, 180], deg, as the map places
// satellites.
struct GroundPoint {
  double latitudeDeg = 0, longitudeDeg = 0;
};

// The ground point under an Earth-fixed position.
GroundPoint GroundPointOf(const EarthFixed& position);

// One point of a ground track; `has` false where the model gives no position.
struct TrackPoint {
  double unixSec = 0;
  bool has = false;
  GroundPoint ground;
};

// The ground track from revsBack revolutions before unixSec to revsAhead after it, pointsPerRev
// points a revolution, in time order.
std::vector<TrackPoint> GroundTrack(const SatelliteTrack& track, double unixSec, double revsBack = 1,
                                    double revsAhead = 2, int pointsPerRev = 180);

// The footprint: the circle of ground (on the program's spherical Earth of radius
// kEarthRadiusKm) from which a satellite at `position` stands at least minElevationDeg high,
// `points` points going round it (the first repeated at the end). Empty when no ground sees it
// that high (a satellite at or below the surface).
std::vector<GroundPoint> Footprint(const EarthFixed& position, double minElevationDeg, int points = 120);

// One pass over the landmark within the search window. A pass already in progress at the
// start has no AOS; one not over by the end (or when the model stops giving positions) has no
// LOS.
struct Pass {
  std::optional<double> aosUnix;  // rise above the minimum elevation, s
  double aosAzimuthDeg = 0;
  double culminationUnix = 0;     // highest point inside the window
  double culminationElevationDeg = 0, culminationAzimuthDeg = 0;
  std::optional<double> losUnix;  // set below the minimum elevation, s
  double losAzimuthDeg = 0;
  bool visible = false;  // sunlit at some moment above the minimum elevation while the sun is below -6 deg
};

constexpr double kMaxPassDays = 10;
constexpr double kDefaultPassDays = 2;
constexpr double kVisibleSunBelowDeg = -6;  // the sky is dark enough: civil twilight is over

struct PassQuery {
  double startUnix = 0;
  double days = kDefaultPassDays;  // (0, kMaxPassDays]
  double minElevationDeg = 0;      // [-90, 90)
};

// What came of a pass search besides the passes themselves.
enum class PassOutcome {
  Passes,        // zero or more passes (an empty list: it never rises in the window)
  AlwaysAbove,   // above the minimum elevation for the whole window (one pass, no AOS/LOS)
  NoPosition,    // the model gives no position during the window (decayed or refused);
                 // the passes found before that instant are kept
  Cancelled,     // asked to stop before the end of the window; the passes over by then are kept
};

struct PassSearch {
  PassOutcome outcome = PassOutcome::Passes;
  std::vector<Pass> passes;        // in time order
  std::optional<double> lostUnix;  // NoPosition: the first instant without a position
};

// Every pass within the window. Rises and sets are found by a scan whose steps are bounded by
// the fastest elevation change the satellite's speed allows at its range, so no moment above
// the minimum elevation is stepped over; times are refined to a few milliseconds. The search
// looks at `stop` at every step and ends at once when asked to (PassOutcome::Cancelled).
PassSearch FindPasses(const SatelliteTrack& track, const Observer& observer, const PassQuery& query,
                      std::stop_token stop = {});

}  // namespace n4::sky
