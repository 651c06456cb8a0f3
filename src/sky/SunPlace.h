#pragma once
// The program's sun: the Earth's rotation angle, the vernal-equinox longitude and the
// sub-solar point from a Keplerian orbit of the Earth around the sun. Pure arithmetic: the
// drawing cycle shows it (display/Sun.h) and the landmark's sky reads the sun's direction
// from the same numbers.

#include "app/Settings.h"

namespace n4::sky {

// The Earth's orbit around the sun, from which the sun's direction follows.
struct EarthOrbit {
  double epochJD = 0, incl = 0, node = 0, ecc = 0, peri = 0;  // deg for angles
  double M0 = 0, tropicalYear = 0, a = 0, b = 0;              // deg, days, AU
  double MAtRef = 0;  // mean anomaly at the reference equinox, deg
};

// The elements the sun is placed from (the same at every start of tracking).
EarthOrbit EarthOrbitElements();

// Longitude (deg, [-180, 180]) of the vernal-equinox direction for a sidereal angle in
// (-360, 360): the angle is brought into [-180, 180] (+-180 stay) and negated.
double EquinoxLongitude(double siderealDeg);

// The Earth's rotation angle east of the vernal equinox for nowJD, deg: from the model's
// rotation rate and phase constant (-360..360), or, with the true rotation, the Greenwich mean
// sidereal time of nowJD ([0, 360)).
double SiderealAngleDeg(double nowJD, EarthRotation rotation);

// The sun at one instant.
struct SunPlace {
  double siderealDeg = 0;  // Earth's rotation angle, deg
  double equinoxLon = 0;   // longitude of the vernal-equinox direction, deg
  double earthMNow = 0, earthENow = 0;      // the Earth's mean and eccentric anomaly, deg
  double subsolarLat = 0, subsolarLon = 0;  // deg
  // The sub-solar point on the sphere of the Earth's radius in the program's Earth-fixed axes
  // (x = cos(lat) sin(lon), y = sin(lat), z = cos(lat) cos(lon)), km.
  double earthFixedX = 0, earthFixedY = 0, earthFixedZ = 0;
};

SunPlace PlaceSunAt(double nowJD, EarthRotation rotation);

}  // namespace n4::sky
