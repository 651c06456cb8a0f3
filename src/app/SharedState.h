#pragma once
// The program-wide state: every value that more than one subsystem touches.
// One instance lives for the whole process (see TheState()); operations receive it by
// reference and read or write its fields in place, always on the one UI thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace n4 {

constexpr int kMaxSatellites = 30000;  // catalogue capacity; indices 0..30000, 0 unused
constexpr int kMaxModelRows = 700;     // globe model rows after the header row 0

// Orbital elements of one satellite as read from a three-line record.
struct ElementSet {
  std::string name;        // name line as read (shorter than 25 characters)
  std::string presetFlag;  // "1" for a preset satellite, otherwise empty
  double epochJD = 0;      // epoch, Julian date (UT)
  double nDot = 0;         // mean-motion rate, rev/day^2 (line 1 field as written)
  double incl = 0;         // inclination, deg
  double raan = 0;         // right ascension of the ascending node at epoch, deg
  double ecc = 0;          // eccentricity
  double argp = 0;         // argument of perigee at epoch, deg
  double meanAnomaly = 0;  // mean anomaly at epoch, deg
  double meanMotion = 0;   // mean motion at epoch, rev/day
};

// An element set plus the state the drawing cycle derives for the clock time.
struct TrackedSatellite : ElementSet {
  double meanMotionNow = 0;   // rev/day
  double meanAnomalyNow = 0;  // deg in [0, 360); entry 0: Earth's turn since the start
  double eccAnomaly = 0;      // deg
  double semiMajor = 0;       // km
  double semiMinor = 0;       // km
  double raanNow = 0;         // deg, not reduced
  double argpNow = 0;         // deg, not reduced
  double viewX = 0, viewY = 0, viewZ = 0;     // view frame, km
  double spaceX = 0, spaceY = 0, spaceZ = 0;  // space frame, km
  double radius = 0;          // km from the Earth's centre
  double altitude = 0;        // km above the surface (negative: below)
  double latitude = 0;        // deg
  double longitude = 0;       // deg, (-180, 180]
  double speed = 0;           // km/s
};

struct SharedState {
  SharedState();

  // Constants, set once at start-up.
  double pi = 0;
  double earthRadius = 0;     // km
  double earthMu = 0;         // km^3/day^2
  double siderealDaySec = 0;  // s
  double solarDaySec = 0;     // s
  double siderealPhase0 = 0;  // rev, Earth rotation angle at refEquinoxJD
  double refEquinoxJD = 0;    // March equinox 2014
  double obliquity = 0;       // deg
  // Earth rotation: 0 the model's sidereal day and phase constant above, 1 the true rotation
  // angle (Greenwich mean sidereal time of the UT instant). Set from the command line.
  std::int16_t earthRotation = 0;

  // Catalogue (1..catCount) and tracking set (0..catCount), room for 0..30000.
  std::vector<ElementSet> catalog;
  std::vector<TrackedSatellite> trackSet;
  std::int16_t catCount = 0;
  std::int16_t presetCount = 0;  // records in TLE.txt

  // View geometry, pixels.
  double mapHalfW = 0, mapHalfH = 0;
  double globeHalf = 0, zoomHalf = 0, searchHalf = 0;
  double globeScale = 0;  // pixels per km on the globe view
  double zoomScale = 0;   // pixels per km on the zoom view
  float dotRadius = 0;
  float dotRadiusSmall = 0;

  // Settings.
  double tiltDeg = 0;
  double landmarkLon = 0, landmarkLat = 0;
  std::int16_t presetOnly = 0;
  std::int16_t firstDrawDone = 0;
  std::int16_t logoTicks = 0;

  // Clock: local wall-clock reading (elements 1..3), and the machine's UTC offset at
  // that reading, which turns the reading into a true UT instant.
  std::array<std::int16_t, 4> nowDate{};
  std::array<std::int16_t, 4> nowTime{};
  int nowUtcOffsetSec = 0;
  double nowJD = 0;
  double siderealDeg = 0;
  double equinoxLon = 0;
  std::array<double, 4> sunDir{};  // elements 1..3, view frame, km

  // Earth-orbit elements (the sun's direction follows from them).
  double earthEpochJD = 0, earthIncl = 0, earthNode = 0, earthEcc = 0, earthPeri = 0;
  double earthM0 = 0, tropicalYear = 0, earthA = 0, earthB = 0, earthMAtRef = 0;
  double earthMNow = 0, earthENow = 0;

  // Sun and daylight.
  double subsolarLat = 0, subsolarLon = 0;
  std::int16_t landmarkDaylight = 0;
  std::int16_t landmarkDaylightPrev = 0;

  // Globe model: row 0 the file header, rows 1..count the records.
  std::int16_t modelVertexCount = 0;
  double modelVertices[kMaxModelRows + 1][4] = {};
  std::int16_t modelFaceCount = 0;
  double modelFaces[kMaxModelRows + 1][8] = {};

  // Statistics counts (table, column, row).
  double statCounts[3][7][8] = {};

  // Neighbourhood search.
  std::int16_t searchEnabled = 0;
  double searchRadiusKm = 0;
  std::int16_t centerIndex = 0;
  std::int16_t foundInView = 0;
  std::int16_t foundInRange = 0;
  std::vector<std::string> foundName;
  std::vector<std::array<double, kMaxSatellites + 1>> foundData;  // columns 0..5

  // Window positions at start-up in twips: (1, k) left, (2, k) top; row 0 unused.
  std::int16_t winPos[3][5] = {};
};

// The process's one instance.
SharedState& TheState();

}  // namespace n4
