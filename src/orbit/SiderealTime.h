#pragma once
// The Earth's true rotation angle: Greenwich mean sidereal time of a UT instant.

namespace n4 {

// Greenwich mean sidereal time (IAU 1982 expression) of the Julian date jdUT (UT, taken as
// UT1), as an angle in degrees, [0, 360).
double GreenwichSiderealDeg(double jdUT);

}  // namespace n4
