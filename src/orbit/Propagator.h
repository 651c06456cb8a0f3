#pragma once
// The one way to ask an orbit model where a satellite is: a propagator prepared once for one
// element set, then asked for any instant in any order. It keeps no memory of earlier calls,
// so one propagator may serve several threads. MakePropagator chooses the model.
//
// States are in the model's inertial frame with X toward the equinox and Z toward the north
// pole: TEME for SGP4/SDP4, the equator and equinox the Keplerian elements are measured in for
// the Keplerian model. Positions in km, velocities in km/s.

#include <memory>

#include "orbit/ElementSet.h"
#include "orbit/ModelKind.h"
#include "orbit/Sgp4.h"
#include "orbit/UtcInstant.h"

namespace n4 {

struct OrbitState {
  double r[3] = {0, 0, 0};  // km
  double v[3] = {0, 0, 0};  // km/s
  int error = 0;  // 0: a state; otherwise why there is none, an SGP4 code (sgp4::Error)
};

class Propagator {
 public:
  virtual ~Propagator() = default;
  virtual OrbitState At(const UtcInstant& t) const = 0;
};

// The Keplerian model: the two-body orbit with the mean motion changing at the element set's
// rate and the node and perigee drifting with the Earth's oblateness, as the drawing places
// it; the velocity is the time derivative of that position. An instant where the elements give
// no orbit (mean motion not above 0: sgp4::kMeanMotion; eccentricity outside [0, 1):
// sgp4::kMeanEccentricity; a value not finite: sgp4::kFieldOutOfRange) has no state.
class KeplerPropagator final : public Propagator {
 public:
  explicit KeplerPropagator(const ElementSet& elements) : elements_(elements) {}
  OrbitState At(const UtcInstant& t) const override;

 private:
  ElementSet elements_;
};

// SGP4/SDP4 of the element set's two lines (Sgp4ElementsOf).
class Sgp4Propagator final : public Propagator {
 public:
  explicit Sgp4Propagator(const ElementSet& elements);
  OrbitState At(const UtcInstant& t) const override;
  // The model's own state, with its error code.
  sgp4::State StateAt(const UtcInstant& t) const { return model_.AtJD(t.jdWhole, t.jdFraction); }
  const sgp4::Propagator& Model() const { return model_; }

 private:
  sgp4::Propagator model_;
};

std::unique_ptr<Propagator> MakePropagator(OrbitModelKind model, const ElementSet& elements);

}  // namespace n4
