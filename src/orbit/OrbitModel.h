#pragma once
// An orbit model: prepared once per element set at the start of tracking, then asked for the
// state of every satellite at the instant of each cycle. Drawing, counting, the search and the
// readouts read only the states it fills, so a model can be chosen without touching them.

#include <span>

#include "orbit/ElementSet.h"
#include "orbit/Frames.h"
#include "orbit/Instant.h"
#include "orbit/SatState.h"

namespace n4 {

class OrbitModel {
 public:
  virtual ~OrbitModel() = default;

  // The element sets of entries 1..n (entry 0 is not a satellite and is not read).
  virtual void Prepare(std::span<const ElementSet> elements) = 0;

  // Every entry 1..n at the instant now: states[i] for elements[i]. An entry without a position
  // at that instant stands at the Earth's centre (view and space 0, radius 0, altitude minus the
  // Earth's radius) and keeps its last latitude, longitude and speed.
  virtual void Propagate(const Instant& now, double nowJD, const PreparedSky& sky, std::span<SatState> states) = 0;

  // The model's own inertial position (km) and velocity (km/s) of entry i at the last
  // propagation, and why it has none (error 0: it has one).
  struct Inertial {
    double r[3] = {0, 0, 0};
    double v[3] = {0, 0, 0};
    bool hasVelocity = false;
    int error = 0;
  };
  virtual Inertial InertialState(int i, const SatState& now) const = 0;

  // The space-frame chord entry i flies from its last propagated position over the next
  // `seconds`; zero when it cannot be worked out.
  virtual SpaceVec FlightChord(int i, double seconds, const PreparedSky& sky, const SatState& now) const = 0;
};

}  // namespace n4
