#pragma once
// SGP4/SDP4 as one of the program's orbit models: every element set prepared once at the start
// of tracking, then propagated to the instant of each cycle and turned from TEME into the
// program's Earth-fixed, space and view frames with the Greenwich sidereal angle of the cycle.
// An element set SGP4 refuses, or a satellite that has decayed, has no position that cycle.

#include <vector>

#include "orbit/OrbitModel.h"
#include "orbit/Sgp4.h"
#include "orbit/UtcInstant.h"

namespace n4 {

// The SGP4 elements of an element set: its two lines as SGP4 reads them (ParseTwoLine). Lines
// it refuses give the catalogue's epoch and NaN for every other value, so that the propagator
// gives them kFieldOutOfRange at every instant.
sgp4::Elements Sgp4ElementsOf(const ElementSet& elements);

class Sgp4OrbitModel final : public OrbitModel {
 public:
  void Prepare(std::span<const ElementSet> elements) override;
  void Propagate(const Instant& now, double nowJD, const PreparedSky& sky, std::span<SatState> states) override;
  SpaceVec FlightChord(int i, double seconds, const PreparedSky& sky, const SatState& now) const override;
  // TEME position and velocity; the SGP4 error code when there is none.
  Inertial InertialState(int i, const SatState& now) const override;

 private:
  std::vector<sgp4::Propagator> propagators_;
  std::vector<sgp4::State> last_;  // TEME state of the last propagation
  UtcInstant now_;  // its instant
};

}  // namespace n4
