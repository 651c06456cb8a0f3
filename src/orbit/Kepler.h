#pragma once
// Kepler's equation and the clamped arc cosine.

namespace n4 {

constexpr double kPi = 3.14159265358979323846;  // equals 4*atan(1) in double

// Eccentric anomaly (deg) for the mean anomaly M (deg) and eccentricity e by 30 Newton
// steps. A negative M has 360 added, written back into the caller's variable.
double M2E_set(double& M, double e);

// Arc cosine in radians, 0..pi; arguments beyond +-1 are clamped.
double Acos(const double& x);

}  // namespace n4
