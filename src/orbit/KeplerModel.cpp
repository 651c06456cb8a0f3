/*
 * Keeps the element sets and the orbit of each entry, and fills the caller's satellite states for
 * one instant. Prepare loads the sets; Propagate runs kepler::EntryState on the entries from 1 up
 * and splits each result between the kept orbits and the states. FlightChord continues from a kept
 * orbit, so Propagate or SetOrbit must have filled that entry first.
 */
#include "orbit/KeplerModel.h"

#include <algorithm>
#include <cmath>

#include "orbit/Geographic.h"
#include "orbit/KeplerState.h"
#include "orbit/Parallel.h"

namespace n4 {

void KeplerModel::Prepare(std::span<const ElementSet> elements) {
  elements_.assign(elements.begin(), elements.end());
  orbits_.assign(elements.size(), KeplerOrbit{});
}

void KeplerModel::Propagate(const Instant&, double nowJD, const PreparedSky& sky, std::span<SatState> states) {
  const kepler::CycleValues c = kepler::CycleValuesFor(nowJD);
  const double R = c.R;
  // The shorter of the two lists sets the limit, and entry 0 is left untouched because the slices
  // start at 1.
  const std::size_t count = std::min(states.size(), elements_.size());
  // Each entry reads its own element set and writes its own orbit and state: the slices share
  // nothing but the cycle's values.
  ForEachSlice(1, count, [&](std::size_t first, std::size_t last) {
    kepler::Derived d;
    for (std::size_t i = first; i < last; ++i) {
      SatState& s = states[i];
      if (kepler::EntryState(c, sky, elements_[i], d)) {
        KeplerOrbit& o = orbits_[i];
        o.meanMotionNow = d.meanMotionNow;
        o.meanAnomalyNow = d.meanAnomalyNow;
        o.eccAnomaly = d.eccAnomaly;
        o.semiMajor = d.semiMajor;
        o.semiMinor = d.semiMinor;
        o.raanNow = d.raanNow;
        o.argpNow = d.argpNow;
        s.viewX = d.viewX, s.viewY = d.viewY, s.viewZ = d.viewZ;
        s.spaceX = d.spaceX, s.spaceY = d.spaceY, s.spaceZ = d.spaceZ;
        s.radius = d.radius;
        s.altitude = d.radius - R;
        // Below the surface the state's latitude, longitude and speed keep their earlier values,
        // while position, radius and altitude are still updated.
        if (!d.below) {
          s.latitude = d.latitude;
          s.longitude = d.longitude;
          s.speed = d.speed;
        }
      } else {
        // No orbit at this instant: at the Earth's centre, below the surface.
        s.viewX = s.viewY = s.viewZ = 0;
        s.spaceX = s.spaceY = s.spaceZ = 0;
        s.radius = 0;
        s.altitude = -R;
      }
    }
  });
}

OrbitModel::Inertial KeplerModel::InertialState(int, const SatState& now) const {
  Inertial out;
  out.r[0] = now.spaceX, out.r[1] = now.spaceY, out.r[2] = now.spaceZ;
  return out;
}

void KeplerModel::SetOrbit(int i, const ElementSet& elements, const KeplerOrbit& orbit) {
  const auto k = static_cast<std::size_t>(i);
  if (elements_.size() <= k) elements_.resize(k + 1), orbits_.resize(k + 1);
  elements_[k] = elements;
  orbits_[k] = orbit;
}

SpaceVec KeplerModel::FlightChord(int i, double seconds, const PreparedSky& sky, const SatState& now) const {
  const ElementSet& e = elements_[static_cast<std::size_t>(i)];
  const KeplerOrbit& o = orbits_[static_cast<std::size_t>(i)];
  const double dt = seconds / kSolarDaySec;  // days
  // Counted in revolutions: from 90 deg at 15 rev/day, 0.01 day ahead is 0.25 + 0.15 = 0.4, so M1
  // is 144 deg.
  const double u = o.meanAnomalyNow / 360 + o.meanMotionNow * dt;
  double M1 = (u - std::trunc(u)) * 360;
  const double E1 = M2E_set(M1, e.ecc);
  // The sky angles are not advanced by the flight time, so the chord leaves out the Earth's turn
  // during it.
  const SkyAngles angles{sky.siderealDeg, sky.earthTurnDeg, sky.tiltDeg};
  double viewX = 0, viewY = 0, viewZ = 0, x = 0, y = 0, z = 0, radius = 0, latitude = 0, longitude = 0;
  OrbitSet(angles, 1, e.ecc, o.semiMajor, o.semiMinor, E1, e.incl, o.raanNow, o.argpNow, viewX, viewY, viewZ, x, y,
           z, radius, latitude, longitude);
  const SpaceVec f{x - now.spaceX, y - now.spaceY, z - now.spaceZ};
  if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) return {};
  return f;
}

}  // namespace n4
