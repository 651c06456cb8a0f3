#pragma once
// The plane rotations shared by the frame conversions. Angles in degrees, turned into radians
// at each evaluation as angle / 180 * pi.

#include <cmath>

#include "orbit/EarthTurn.h"

namespace n4::detail {

// Turn about the y axis (the pole), the y coordinate unchanged: z toward x.
inline void TurnAboutY(double deg, double& x, double& z) { PoleTurn::Degrees(deg).Apply(x, z); }

// Turn about the z axis, the z coordinate unchanged: x toward y.
inline void TurnAboutZ(double deg, double& x, double& y) {
  const double r = Radians(deg);
  const double s = std::sin(r);
  const double c = std::cos(r);
  const double x1 = x * c - y * s;
  const double y1 = x * s + y * c;
  x = x1;
  y = y1;
}

// Turn about the x axis, the x coordinate unchanged: y toward z.
inline void TurnAboutX(double deg, double& y, double& z) {
  const double r = Radians(deg);
  const double s = std::sin(r);
  const double c = std::cos(r);
  const double y1 = y * c - z * s;
  const double z1 = y * s + z * c;
  y = y1;
  z = z1;
}

}  // namespace n4::detail
