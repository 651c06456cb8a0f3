#include "search/ViewAzimuth.h"

#include <cmath>

#include "orbit/Kepler.h"
#include "orbit/Turns.h"

namespace n4 {

namespace {

constexpr double kDegPerRad = 180 / kPi;
constexpr double kRhoZero = 1e-12;  // picture-plane length below which the azimuth is 0

SpaceVec Unit(const SpaceVec& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0) return {};
  return {v.x / length, v.y / length, v.z / length};
}

// The angle from the q axis toward the p axis, deg in (-180, 180]; 0 for (0, 0).
double PairAngle(double p, double q) {
  if (p == 0 && q == 0) return 0;
  const double a = std::atan2(p, q) * kDegPerRad;
  return a <= -180 ? 180 : a;  // atan2 of (-0, negative) gives -180: the same direction as 180
}

void TurnY(double deg, SpaceVec& v) { detail::TurnAboutY(deg, v.x, v.z); }
void TurnX(double deg, SpaceVec& v) { detail::TurnAboutX(deg, v.y, v.z); }
void TurnZ(double deg, SpaceVec& v) { detail::TurnAboutZ(deg, v.x, v.y); }

// Turns d into the picture frame of the satellite style: the centre's radial direction c is
// brought onto +z, then the direction of flight f onto (0, 0, -1), so that the part of c
// perpendicular to f ends up on +y (up).
SpaceVec SatelliteStyle(SpaceVec c, SpaceVec f, SpaceVec d) {
  const double alpha = -PairAngle(c.x, c.z);
  TurnY(alpha, c);
  TurnY(alpha, f);
  TurnY(alpha, d);
  const double beta = PairAngle(c.y, c.z);
  TurnX(beta, f);
  TurnX(beta, d);
  const double gamma = PairAngle(f.x, f.y);
  TurnZ(gamma, f);
  TurnZ(gamma, d);
  const double delta = (f.y == 0 && f.z == 0) ? 0 : -90 - PairAngle(f.z, f.y);
  TurnX(delta, d);
  return d;
}

// The same for the observer style: f is turned about the pole into the y-z half-plane with
// z <= 0 and then onto (0, 0, -1), so that north (+y) ends up up.
SpaceVec ObserverStyle(SpaceVec f, SpaceVec d) {
  const double g = (f.x == 0 && f.z == 0) ? 0 : 180 - PairAngle(f.x, f.z);
  TurnY(g, f);
  TurnY(g, d);
  const double beta = (f.y == 0 && f.z == 0) ? 0 : -90 - PairAngle(f.z, f.y);
  TurnX(beta, d);
  return d;
}

}  // namespace

void viewazimuthset(std::int16_t satelliteStyle, const SpaceVec& centerPos, const SpaceVec& targetPos,
                    const SpaceVec& flightDir, double& orbitInclDeg, double& offAxisDeg, double& azimuthDeg) {
  const SpaceVec c = Unit(centerPos);
  const SpaceVec d = Unit({targetPos.x - centerPos.x, targetPos.y - centerPos.y, targetPos.z - centerPos.z});
  const SpaceVec f = Unit(flightDir);

  // Orbit normal c x f; its angle from the pole is the inclination of the orbit plane.
  const SpaceVec n = Unit({c.y * f.z - c.z * f.y, c.z * f.x - c.x * f.z, c.x * f.y - c.y * f.x});
  orbitInclDeg = Acos(n.y) * kDegPerRad;

  offAxisDeg = Acos(f.x * d.x + f.y * d.y + f.z * d.z) * kDegPerRad;
  if (!(offAxisDeg >= 0 && offAxisDeg <= 90)) return;  // behind the centre (or not a number)

  const SpaceVec p = satelliteStyle != 0 ? SatelliteStyle(c, f, d) : ObserverStyle(f, d);
  double rho = std::sqrt(p.x * p.x + p.y * p.y);
  if (rho < kRhoZero) rho = 0;
  if (rho == 0) {
    azimuthDeg = 0;
    return;
  }
  const double a = Acos(p.x / rho) * kDegPerRad;
  azimuthDeg = p.y >= 0 ? a : 360 - a;
}

}  // namespace n4
