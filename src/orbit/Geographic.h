#pragma once
// Directions in space to points on the Earth.

namespace n4 {

// The shared values PositSet reads.
struct EquatorFrame {
  double obliquity = 23.45;           // deg
  double siderealPhase0 = -0.79375;   // rev at refEquinoxJD
  double refEquinoxJD = 2456737.20625;
  double nowJD = 0;                   // instant of the conversion
  double earthRate = 0;               // meanMotion of entry 0, rev/day
};

// Geocentric latitude (-90..90) and longitude (-180, 180] of an Earth-fixed vector, deg.
void LAT_LON_3D(double x, double y, double z, double& latitude, double& longitude);

// Ecliptic vector -> Earth-fixed vector at nowJD (written back into x, y, z) and its
// latitude and longitude.
void PositSet(const EquatorFrame& frame, double& x, double& y, double& z, double& latitude, double& longitude);

}  // namespace n4
