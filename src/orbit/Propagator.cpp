#include "orbit/Propagator.h"

#include <cmath>

#include "orbit/KeplerState.h"
#include "orbit/Sgp4OrbitModel.h"

namespace n4 {
namespace {

// Why the Keplerian model has no orbit at an instant where MeanState refuses it.
int KeplerError(const ElementSet& s, const kepler::Derived& d) {
  if (!std::isfinite(d.meanMotionNow) || !std::isfinite(s.ecc)) return sgp4::kFieldOutOfRange;
  if (!(d.meanMotionNow > 0)) return sgp4::kMeanMotion;
  if (!(s.ecc >= 0 && s.ecc < 1)) return sgp4::kMeanEccentricity;
  return sgp4::kFieldOutOfRange;
}

}  // namespace

OrbitState KeplerPropagator::At(const UtcInstant& t) const {
  OrbitState out;
  const kepler::CycleValues c = kepler::CycleValuesFor(t.JD());
  kepler::Derived d;
  if (!kepler::MeanState(elements_, c.nowJD, d)) {
    out.error = KeplerError(elements_, d);
    return out;
  }
  double r[3] = {0, 0, 0}, v[3] = {0, 0, 0};
  kepler::EquinoxState(c, elements_, d, r, v);
  // The program's axes (y the pole, z the equinox) into X the equinox, Z the pole; km/day
  // into km/s.
  const int axis[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    out.r[k] = r[axis[k]];
    out.v[k] = v[axis[k]] / c.solarDaySec;
    if (!std::isfinite(out.r[k]) || !std::isfinite(out.v[k])) out.error = sgp4::kFieldOutOfRange;
  }
  return out;
}

Sgp4Propagator::Sgp4Propagator(const ElementSet& elements) : model_(Sgp4ElementsOf(elements)) {}

OrbitState Sgp4Propagator::At(const UtcInstant& t) const {
  const sgp4::State s = StateAt(t);
  OrbitState out;
  out.error = s.error;
  for (int k = 0; k < 3; ++k) out.r[k] = s.r[k], out.v[k] = s.v[k];
  return out;
}

std::unique_ptr<Propagator> MakePropagator(OrbitModelKind model, const ElementSet& elements) {
  if (model == OrbitModelKind::Sgp4) return std::make_unique<Sgp4Propagator>(elements);
  return std::make_unique<KeplerPropagator>(elements);
}

}  // namespace n4
