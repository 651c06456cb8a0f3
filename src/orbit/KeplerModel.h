#pragma once
// The Keplerian model: a two-body orbit with a mean motion changing at the element set's
// mean-motion rate and the node and perigee drifting as the Earth's oblateness turns them.

#include <vector>

#include "orbit/OrbitModel.h"

namespace n4 {

// The orbit of one satellite at the instant of the last propagation.
struct KeplerOrbit {
  double meanMotionNow = 0;   // rev/day
  double meanAnomalyNow = 0;  // deg in [0, 360)
  double eccAnomaly = 0;      // deg
  double semiMajor = 0;       // km
  double semiMinor = 0;       // km
  double raanNow = 0;         // deg, not reduced
  double argpNow = 0;         // deg, not reduced
};

class KeplerModel final : public OrbitModel {
 public:
  void Prepare(std::span<const ElementSet> elements) override;
  void Propagate(const Instant& now, double nowJD, const PreparedSky& sky, std::span<SatState> states) override;
  SpaceVec FlightChord(int i, double seconds, const PreparedSky& sky, const SatState& now) const override;
  // The space frame's position; no velocity.
  Inertial InertialState(int i, const SatState& now) const override;

  // The orbit of entry i at the last propagation (the fields keep their last values for an entry
  // that had no orbit then).
  const KeplerOrbit& Orbit(int i) const { return orbits_[static_cast<std::size_t>(i)]; }

  // Puts entry i where a propagation would have left it (pictures and benchmarks built by hand);
  // entries up to i are added as needed.
  void SetOrbit(int i, const ElementSet& elements, const KeplerOrbit& orbit);

 private:
  std::vector<ElementSet> elements_;
  std::vector<KeplerOrbit> orbits_;
};

}  // namespace n4
