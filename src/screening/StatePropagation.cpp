/*
 * Fills the caller's state arrays in two interchangeable ways: entry by entry with the scalar
 * propagator, or through a prepared batch kept between calls. Both put an error code beside each
 * state.
 */
#include "screening/StatePropagation.h"

#include "orbit/Parallel.h"

namespace n4::screening {

void PropagateScalar(std::span<const sgp4::Propagator> satellites, double jdWhole,
                     std::span<const double> jdFractions, const StateArrays& out) {
  const std::size_t count = satellites.size();
  // One flat range over every (instant, satellite) entry, so that the threads share the work
  // however few instants are asked for.
  ForEachSlice(0, count * jdFractions.size(), [&](std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k) {
      // Undoes the index t * count + s: with 3 satellites, k = 7 is instant 2, satellite 1. With
      // no satellites the range is empty, so count is never a zero divisor here.
      const std::size_t t = k / count, s = k % count;
      const sgp4::State st = satellites[s].AtJD(jdWhole, jdFractions[t]);
      out.x[k] = st.r[0], out.y[k] = st.r[1], out.z[k] = st.r[2];
      out.vx[k] = st.v[0], out.vy[k] = st.v[1], out.vz[k] = st.v[2];
      out.error[k] = st.error;
    }
  });
}

// Copies write to the same Prepared, so their calls must not overlap.
void PropagateBatch::operator()(std::span<const sgp4::Propagator> satellites, double jdWhole,
                                std::span<const double> jdFractions, const StateArrays& out) {
  Prepared& p = *prepared_;
  // A set is recognised by address and count, not by its contents.
  if (!p.batch || p.first != satellites.data() || p.count != satellites.size()) {
    p.batch = std::make_unique<sgp4::SatelliteBatch>(satellites);
    // Recorded after the build, so if that throws, the old key still matches the old batch.
    p.first = satellites.data();
    p.count = satellites.size();
  }
  p.instants.resize(jdFractions.size());
  for (std::size_t t = 0; t < jdFractions.size(); ++t) p.instants[t] = sgp4::SplitJD{jdWhole, jdFractions[t]};
  sgp4::PropagateBatchParallel(*p.batch, p.instants,
                               {out.x, out.y, out.z, out.vx, out.vy, out.vz, out.error}, path_);
}

}  // namespace n4::screening
