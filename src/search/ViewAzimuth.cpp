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

// A turn by deg about one axis, its sine and cosine worked out as the frame turns work them out.
ViewFrame::Turn MakeTurn(int axis, double deg) {
  const double r = detail::Radians(deg);
  return {axis, std::sin(r), std::cos(r)};
}

// The same operations as detail::TurnAboutY (the pole turn), TurnAboutX and TurnAboutZ.
void Apply(const ViewFrame::Turn& t, SpaceVec& v) {
  if (t.axis == 0) {
    PoleTurn{t.sin, t.cos}.Apply(v.x, v.z);
  } else if (t.axis == 1) {
    const double y1 = v.y * t.cos - v.z * t.sin;
    const double z1 = v.y * t.sin + v.z * t.cos;
    v.y = y1, v.z = z1;
  } else {
    const double x1 = v.x * t.cos - v.y * t.sin;
    const double y1 = v.x * t.sin + v.y * t.cos;
    v.x = x1, v.y = y1;
  }
}

void Add(ViewFrame& frame, const ViewFrame::Turn& t) { frame.turns[frame.turnCount++] = t; }

// The turns into the picture frame of the satellite style: the centre's radial direction c is
// brought onto +z, then the direction of flight f onto (0, 0, -1), so that the part of c
// perpendicular to f ends up on +y (up).
void SatelliteStyle(ViewFrame& frame, SpaceVec c, SpaceVec f) {
  const ViewFrame::Turn alpha = MakeTurn(0, -PairAngle(c.x, c.z));
  Apply(alpha, c);
  Apply(alpha, f);
  Add(frame, alpha);
  const ViewFrame::Turn beta = MakeTurn(1, PairAngle(c.y, c.z));
  Apply(beta, f);
  Add(frame, beta);
  const ViewFrame::Turn gamma = MakeTurn(2, PairAngle(f.x, f.y));
  Apply(gamma, f);
  Add(frame, gamma);
  Add(frame, MakeTurn(1, (f.y == 0 && f.z == 0) ? 0 : -90 - PairAngle(f.z, f.y)));
}

// The same for the observer style: f is turned about the pole into the y-z half-plane with
// z <= 0 and then onto (0, 0, -1), so that north (+y) ends up up.
void ObserverStyle(ViewFrame& frame, SpaceVec f) {
  const ViewFrame::Turn g = MakeTurn(0, (f.x == 0 && f.z == 0) ? 0 : 180 - PairAngle(f.x, f.z));
  Apply(g, f);
  Add(frame, g);
  Add(frame, MakeTurn(1, (f.y == 0 && f.z == 0) ? 0 : -90 - PairAngle(f.z, f.y)));
}

}  // namespace

ViewFrame PrepareViewFrame(std::int16_t satelliteStyle, const SpaceVec& centerPos, const SpaceVec& flightDir) {
  ViewFrame frame;
  const SpaceVec c = Unit(centerPos);
  const SpaceVec f = Unit(flightDir);
  frame.c = c;
  frame.f = f;
  // Orbit normal c x f; its angle from the pole is the inclination of the orbit plane.
  const SpaceVec n = Unit({c.y * f.z - c.z * f.y, c.z * f.x - c.x * f.z, c.x * f.y - c.y * f.x});
  frame.orbitInclDeg = Acos(n.y) * kDegPerRad;
  if (satelliteStyle != 0)
    SatelliteStyle(frame, c, f);
  else
    ObserverStyle(frame, f);
  return frame;
}

void ViewAngles(const ViewFrame& frame, const SpaceVec& centerPos, const SpaceVec& targetPos, double& offAxisDeg,
                double& azimuthDeg) {
  const SpaceVec d = Unit({targetPos.x - centerPos.x, targetPos.y - centerPos.y, targetPos.z - centerPos.z});
  const SpaceVec& f = frame.f;
  offAxisDeg = Acos(f.x * d.x + f.y * d.y + f.z * d.z) * kDegPerRad;
  if (!(offAxisDeg >= 0 && offAxisDeg <= 90)) return;  // behind the centre (or not a number)

  SpaceVec p = d;
  for (int k = 0; k < frame.turnCount; ++k) Apply(frame.turns[k], p);
  double rho = std::sqrt(p.x * p.x + p.y * p.y);
  if (rho < kRhoZero) rho = 0;
  if (rho == 0) {
    azimuthDeg = 0;
    return;
  }
  const double a = Acos(p.x / rho) * kDegPerRad;
  azimuthDeg = p.y >= 0 ? a : 360 - a;
}

void viewazimuthset(std::int16_t satelliteStyle, const SpaceVec& centerPos, const SpaceVec& targetPos,
                    const SpaceVec& flightDir, double& orbitInclDeg, double& offAxisDeg, double& azimuthDeg) {
  const ViewFrame frame = PrepareViewFrame(satelliteStyle, centerPos, flightDir);
  orbitInclDeg = frame.orbitInclDeg;
  ViewAngles(frame, centerPos, targetPos, offAxisDeg, azimuthDeg);
}

}  // namespace n4
