#pragma once
// Placing an orbit in space: orbit plane -> Earth-fixed -> space -> view frame.
// Every frame is right-handed with y the pole, z the reference direction, x 90 deg east of z.

#include <cstdint>

#include "orbit/EarthTurn.h"

namespace n4 {

// The shared angles the frame turns read.
struct SkyAngles {
  double siderealDeg = 0;   // Greenwich sidereal angle of the cycle, deg
  double earthTurnDeg = 0;  // Earth's rotation since the tracking start (meanAnomalyNow of entry 0), deg
  double tiltDeg = 0;       // tilt of the view frame about x, deg
};

// The sine and cosine of the Earth's turn and of the view tilt, worked out once per cycle as
// the frame turns would work them out (angle / 180 * pi, then sin and cos).
struct PreparedSky {
  double siderealDeg = 0;
  double earthTurnDeg = 0, tiltDeg = 0;
  PoleTurn turn;  // the Earth's turn since the start
  double sinTilt = 0, cosTilt = 1;
};

PreparedSky Prepare(const SkyAngles& sky);

// An Earth-fixed position (km) into the space frame (turned about y by the Earth's turn since
// the start) and the view frame (tilted about x), with the cycle's sines and cosines.
inline void EarthFixedToSpaceAndView(const PreparedSky& sky, double x, double y, double z, double& spaceX,
                                     double& spaceY, double& spaceZ, double& viewX, double& viewY, double& viewZ) {
  sky.turn.Apply(x, z);
  spaceX = x;
  spaceY = y;
  spaceZ = z;
  viewX = spaceX;
  viewY = spaceY * sky.cosTilt - spaceZ * sky.sinTilt;
  viewZ = spaceY * sky.sinTilt + spaceZ * sky.cosTilt;
}

// The angle (deg, [0, 360)) through which the Earth has turned relative to the stars from the
// start of tracking startJD to nowJD, at the model's rotation rate.
double EarthTurnDeg(double nowJD, double startJD);

// Satellite position for eccentric anomaly E. flag 1 also computes latitude/longitude
// (otherwise they keep their values). Angles in degrees, lengths in the unit of a and b.
void OrbitSet(const SkyAngles& sky, std::int16_t flag, double e, double a, double b, double E, double i,
              double node, double argp, double& viewX, double& viewY, double& viewZ, double& spaceX,
              double& spaceY, double& spaceZ, double& radius, double& latitude, double& longitude);

// The same placement in the elements' own frame (no Earth rotation, no view tilt).
void OrbitSetE(double e, double a, double b, double E, double i, double node, double argp, double& x,
               double& y, double& z, double& radius);

// Turns an Earth-fixed vector into the space frame (by earthTurnDeg about y) and then into
// the view frame (by tiltDeg about x).
void EarthFixedToView(const SkyAngles& sky, double x, double y, double z, double& viewX, double& viewY,
                      double& viewZ);

}  // namespace n4
