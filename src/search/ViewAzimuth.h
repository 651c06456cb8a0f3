#pragma once
// Where a target satellite lies in the view from a centre satellite that looks along its
// direction of flight.

#include <cstdint>

#include "orbit/SatState.h"

namespace n4 {

// Places targetPos in the view from centerPos looking along flightDir.
//   satelliteStyle: non-zero (1) = up on the picture is away from the Earth (the centre's radial
//     direction), 0 = up is toward the north pole (+y of the space frame).
//   orbitInclDeg: inclination of the centre's orbit plane (centre x flight), 0..180 deg;
//     90 when the plane is undefined.
//   offAxisDeg: angle between the direction of flight and the direction to the target,
//     0..180 deg; 90 for a target at the centre's own position.
//   azimuthDeg: 0..360 deg counter-clockwise from the picture's right, written only when
//     0 <= offAxisDeg <= 90 (the target lies ahead); otherwise left as it was.
// The picture is the onlooker's own view (not a mirror image): right = flight x up.
// Zero vectors count as zero unit vectors and an angle of a pair of zeros as 0, so every
// input gives defined outputs.
void viewazimuthset(std::int16_t satelliteStyle, const SpaceVec& centerPos, const SpaceVec& targetPos,
                    const SpaceVec& flightDir, double& orbitInclDeg, double& offAxisDeg, double& azimuthDeg);

// What viewazimuthset works out from the centre and the direction of flight alone: the unit
// vectors, the orbit inclination and the turns into the picture frame (their sines and
// cosines). A scan prepares it once and places every target with ViewAngles, which gives
// the same results as viewazimuthset bit for bit.
struct ViewFrame {
  struct Turn {
    int axis = 0;  // 0 about y (x, z), 1 about x (y, z), 2 about z (x, y)
    double sin = 0, cos = 1;
  };
  SpaceVec c, f;  // unit vectors of the centre's position and of the direction of flight
  double orbitInclDeg = 0;
  Turn turns[4];
  int turnCount = 0;
};

ViewFrame PrepareViewFrame(std::int16_t satelliteStyle, const SpaceVec& centerPos, const SpaceVec& flightDir);

// offAxisDeg and azimuthDeg of viewazimuthset for one target.
void ViewAngles(const ViewFrame& frame, const SpaceVec& centerPos, const SpaceVec& targetPos, double& offAxisDeg,
                double& azimuthDeg);

}  // namespace n4
