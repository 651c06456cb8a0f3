#include "orbit/Sgp4OrbitModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orbit/Constants.h"
#include "orbit/Geographic.h"
#include "orbit/Parallel.h"
#include "orbit/TwoLine.h"

namespace n4 {
namespace {

// Where a satellite without a position stands: the Earth's centre, below the surface; its
// ground point and speed stay as they were.
void NoPosition(SatState& s) {
  s.viewX = s.viewY = s.viewZ = 0;
  s.spaceX = s.spaceY = s.spaceZ = 0;
  s.radius = 0;
  s.altitude = -kEarthRadiusKm;
}

}  // namespace

sgp4::Elements Sgp4ElementsOf(const ElementSet& e) {
  sgp4::Elements out;
  if (sgp4::ParseTwoLine(e.line1, e.line2, out).empty()) return out;
  // Lines SGP4 cannot read: the catalogue's epoch (for the reports) and no other value, which
  // the propagator refuses as out of range. No values of another reading stand in for them.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  out = {};
  out.epochJDWhole = std::floor(e.epochJD - 0.5) + 0.5;
  out.epochJDFraction = e.epochJD - out.epochJDWhole;
  out.nDot = out.nDDot = out.bstar = kNone;
  out.inclDeg = out.raanDeg = out.ecc = out.argpDeg = out.meanAnomalyDeg = out.meanMotion = kNone;
  return out;
}

void Sgp4OrbitModel::Prepare(std::span<const ElementSet> elements) {
  propagators_.clear();
  propagators_.reserve(elements.size());
  for (const ElementSet& e : elements) propagators_.emplace_back(Sgp4ElementsOf(e));
  last_.assign(elements.size(), sgp4::State{});
}

void Sgp4OrbitModel::Propagate(const Instant& now, double, const PreparedSky& sky, std::span<SatState> states) {
  now_ = UtcInstant::FromUnix(static_cast<double>(now.UnixSec()));
  const sgp4::EarthRotation earth(sky.siderealDeg);
  const std::size_t count = std::min(states.size(), propagators_.size());
  const double jdWhole = now_.jdWhole, jdFraction = now_.jdFraction;
  // Each entry reads its own propagator and writes its own last state and state.
  ForEachSlice(1, count, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      SatState& s = states[i];
      const sgp4::State& t = last_[i] = propagators_[i].AtJD(jdWhole, jdFraction);
      if (t.error != sgp4::kOk) {
        NoPosition(s);
        continue;
      }
      double x = 0, y = 0, z = 0;
      earth.ToEarthFixed(t.r, x, y, z);
      EarthFixedToSpaceAndView(sky, x, y, z, s.spaceX, s.spaceY, s.spaceZ, s.viewX, s.viewY, s.viewZ);
      s.radius = std::sqrt(x * x + y * y + z * z);
      s.altitude = s.radius - kEarthRadiusKm;
      if (s.altitude < 0) continue;  // below the sphere as drawn: ground point and speed kept
      LAT_LON_3D(x, y, z, s.latitude, s.longitude);
      s.speed = std::sqrt(t.v[0] * t.v[0] + t.v[1] * t.v[1] + t.v[2] * t.v[2]);
    }
  });
}

SpaceVec Sgp4OrbitModel::FlightChord(int i, double seconds, const PreparedSky& sky, const SatState& now) const {
  const auto k = static_cast<std::size_t>(i);
  if (k >= propagators_.size()) return {};
  const sgp4::State t = propagators_[k].AtJD(now_.jdWhole, now_.jdFraction + seconds / 86400.0);
  if (t.error != sgp4::kOk) return {};
  // The same Earth angles as the position of this cycle: only the satellite moves ahead.
  double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0, vx = 0, vy = 0, vz = 0;
  sgp4::EarthRotation(sky.siderealDeg).ToEarthFixed(t.r, x, y, z);
  EarthFixedToSpaceAndView(sky, x, y, z, sx, sy, sz, vx, vy, vz);
  const SpaceVec f{sx - now.spaceX, sy - now.spaceY, sz - now.spaceZ};
  if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) return {};
  return f;
}

OrbitModel::Inertial Sgp4OrbitModel::InertialState(int i, const SatState&) const {
  Inertial out;
  const auto k = static_cast<std::size_t>(i);
  if (k >= last_.size()) return out;
  const sgp4::State& t = last_[k];
  out.error = t.error;
  if (t.error != sgp4::kOk) return out;
  for (int j = 0; j < 3; ++j) out.r[j] = t.r[j], out.v[j] = t.v[j];
  out.hasVelocity = true;
  return out;
}

}  // namespace n4
