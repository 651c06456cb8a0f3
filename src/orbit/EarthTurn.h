#pragma once
// The Earth's turn about its pole, written once for every frame conversion that needs it: the
// Earth-fixed frame into the space frame by the turn since the tracking start, the equinox
// frame into the Earth-fixed one by the sidereal angle, and TEME into the Earth-fixed frame by
// the Greenwich sidereal angle. The pole is the y axis; z and x span the equator, x 90 deg east
// of z.

#include <cmath>

#include "orbit/Kepler.h"

namespace n4 {

namespace detail {
inline double Radians(double deg) { return deg / 180 * kPi; }
}  // namespace detail

// A turn about the pole, z toward x, as the sine and cosine of its angle.
struct PoleTurn {
  double sin = 0, cos = 1;

  // The angle in degrees, turned into radians as angle / 180 * pi.
  static PoleTurn Degrees(double deg) {
    const double r = detail::Radians(deg);
    return {std::sin(r), std::cos(r)};
  }

  // Turns (x, z) by the angle; y is unchanged.
  void Apply(double& x, double& z) const {
    const double x1 = z * sin + x * cos;
    const double z1 = z * cos - x * sin;
    x = x1;
    z = z1;
  }

  // Turns (x, z) back by the angle: the inverse of Apply.
  void Undo(double& x, double& z) const {
    const double x1 = x * cos - z * sin;
    const double z1 = x * sin + z * cos;
    x = x1;
    z = z1;
  }
};

// A TEME vector into the program's Earth-fixed axes, x = cos(lat) sin(lon), y = sin(lat)
// (north), z = cos(lat) cos(lon): TEME's x, y and z are the program's z, x and y, turned back
// about the pole by the Greenwich sidereal angle. Polar motion is left out.
inline void TemeToEarthFixed(const PoleTurn& sidereal, const double teme[3], double& x, double& y, double& z) {
  x = teme[1];
  y = teme[2];
  z = teme[0];
  sidereal.Undo(x, z);
}

}  // namespace n4
