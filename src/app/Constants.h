#pragma once
// The physical and reference constants of the state, set once at start-up before anything
// else reads them.

#include "app/SharedState.h"

namespace n4 {

// Sets, in this order: pi, earthRadius (km), earthMu (km^3/day^2), siderealDaySec,
// solarDaySec (s), siderealPhase0 (rev), refEquinoxJD (the March equinox of 2014,
// 2014-03-20 16:57 UT) and obliquity (deg).
void SetConstants(SharedState& state);

}  // namespace n4
