#pragma once
// Where the sun stands for the landmark's sky: the Astronomical Almanac's low-precision
// solar coordinates, good to about 0.01 deg from 1950 to 2050. The map's day and night keep
// the program's own model sun (SunPlace.h); the sky window and the passes' visibility, which
// decide whether a person can see a satellite, take this one.

namespace n4::sky {

// The sun's right ascension and declination (equator and equinox of date), deg.
struct SolarCoordinates {
  double rightAscensionDeg = 0;  // [0, 360)
  double declinationDeg = 0;
};

// At the Julian date jdUT (UT; the difference to dynamical time, about a minute, moves the
// sun by under 0.001 deg and is left out).
SolarCoordinates SolarCoordinatesAt(double jdUT);

}  // namespace n4::sky
