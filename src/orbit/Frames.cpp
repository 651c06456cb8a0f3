#include "orbit/Frames.h"

#include <cmath>

#include "orbit/Constants.h"
#include "orbit/Geographic.h"
#include "orbit/Turns.h"

namespace n4 {
namespace {

// Position in the orbit plane (z toward perigee, y the orbit normal), then turned by the
// argument of perigee and the inclination so that y is the pole of the elements' reference
// plane and z points to the ascending node.
void PlaceInOrbitPlane(double e, double a, double b, double E, double i, double argp, double& x,
                       double& y, double& z) {
  const double Er = detail::Radians(E);
  x = b * std::sin(Er);
  y = 0;
  z = a * (std::cos(Er) - e);
  detail::TurnAboutY(argp, x, z);
  detail::TurnAboutZ(i, x, y);
}

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

PreparedSky Prepare(const SkyAngles& sky) {
  const double tilt = detail::Radians(sky.tiltDeg);
  return {sky.siderealDeg, sky.earthTurnDeg, sky.tiltDeg, PoleTurn::Degrees(sky.earthTurnDeg), std::sin(tilt),
          std::cos(tilt)};
}

double EarthTurnDeg(double nowJD, double startJD) {
  // The mean anomaly of a body turning at the Earth's rate from 0 at the start: the fraction
  // of the revolutions, into [0, 360).
  const double m = kEarthRotationRevPerDay * (nowJD - startJD);
  double M = (m - std::trunc(m)) * 360;
  if (M < 0) M += 360;
  if (M >= 360) M -= 360;
  return M;
}

void OrbitSet(const SkyAngles& sky, std::int16_t flag, double e, double a, double b, double E, double i,
              double node, double argp, double& viewX, double& viewY, double& viewZ, double& spaceX,
              double& spaceY, double& spaceZ, double& radius, double& latitude, double& longitude) {
  double x = 0;
  double y = 0;
  double z = 0;
  PlaceInOrbitPlane(e, a, b, E, i, argp, x, y, z);
  // The node measured from the vernal equinox, made Earth-fixed by the sidereal angle.
  detail::TurnAboutY(node - sky.siderealDeg, x, z);
  if (flag == 1) {
    LAT_LON_3D(x, y, z, latitude, longitude);
  }
  detail::TurnAboutY(sky.earthTurnDeg, x, z);  // Earth-fixed -> space
  spaceX = x;
  spaceY = y;
  spaceZ = z;
  radius = Length(x, y, z);
  detail::TurnAboutX(sky.tiltDeg, y, z);  // space -> view
  viewX = x;
  viewY = y;
  viewZ = z;
}

void OrbitSetE(double e, double a, double b, double E, double i, double node, double argp, double& x,
               double& y, double& z, double& radius) {
  double px = 0;
  double py = 0;
  double pz = 0;
  PlaceInOrbitPlane(e, a, b, E, i, argp, px, py, pz);
  detail::TurnAboutY(node, px, pz);
  x = px;
  y = py;
  z = pz;
  radius = Length(px, py, pz);
}

void EarthFixedToView(const SkyAngles& sky, double x, double y, double z, double& viewX, double& viewY,
                      double& viewZ) {
  // The same two turns as the end of OrbitSet.
  detail::TurnAboutY(sky.earthTurnDeg, x, z);  // Earth-fixed -> space
  detail::TurnAboutX(sky.tiltDeg, y, z);       // space -> view
  viewX = x;
  viewY = y;
  viewZ = z;
}

}  // namespace n4
