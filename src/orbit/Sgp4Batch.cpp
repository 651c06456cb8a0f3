// The batch propagation: the prepared constants laid out in blocks of 8 satellites, the choice
// of the arithmetic, the scalar path and the spreading over the propagation threads. The
// vector kernels are in Sgp4BatchWide.cpp.
#include "orbit/Sgp4Batch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "orbit/Parallel.h"
#include "orbit/Sgp4BatchKernel.h"
#include "orbit/Sgp4Model.h"

namespace n4::sgp4 {

namespace detail {

// Reads a Propagator's prepared values into the batch's arrays.
struct BatchConstants {
  static LaneKind Kind(const Propagator& p) {
    if (p.initError_ != kOk) return kScalarLane;
    return p.deep_ == nullptr ? kNearEarthLane : kDeepLane;
  }

  // 0 none, 1 one-day, 2 half-day (deep-space orbits only).
  static int Resonance(const Propagator& p) { return p.deep_->resonance; }

  // Field f to first[f * stride]: the Field ones, and with deep the DeepField ones too.
  static void Fill(const Propagator& p, double* first, std::size_t stride, bool deep) {
    const auto put = [&](std::size_t f, double value) { first[f * stride] = value; };
    put(kEpochWhole, p.epochJDWhole_);
    put(kEpochFraction, p.epochJDFraction_);
    put(kMeanAnomaly0, p.meanAnomaly0_);
    put(kMeanAnomalyDot, p.meanAnomalyDot_);
    put(kArgp0, p.argp0_);
    put(kArgpDot, p.argpDot_);
    put(kNode0, p.node0_);
    put(kNodeDot, p.nodeDot_);
    put(kNodeCof, p.nodeCof_);
    put(kC1, p.c1_);
    // The scalar model multiplies bstar by C4 (C5) before the rest, so the products are the same.
    put(kBstarC4, p.bstar_ * p.c4_);
    put(kT2Cof, p.t2cof_);
    put(kOmgCof, p.omgCof_);
    put(kEta, p.eta_);
    put(kXmCof, p.xmCof_);
    put(kDelM0, p.delM0_);
    put(kD2, p.d2_);
    put(kD3, p.d3_);
    put(kD4, p.d4_);
    put(kBstarC5, p.bstar_ * p.c5_);
    put(kSinM0, p.sinM0_);
    put(kT3Cof, p.t3cof_);
    put(kT4Cof, p.t4cof_);
    put(kT5Cof, p.t5cof_);
    put(kSemiMajor0, p.semiMajor0_);
    put(kEcc0, p.ecc0_);
    put(kBrouwerMeanMotion, p.meanMotion_);
    put(kAyCof, p.ayCof_);
    put(kXlCof, p.xlCof_);
    put(kCon41, p.con41_);
    put(kX1mth2, p.x1mth2_);
    put(kX7thm1, p.x7thm1_);
    put(kSinIncl0, p.sinIncl0_);
    put(kCosIncl0, p.cosIncl0_);
    put(kSimpleDrag, p.simpleDrag_ ? 1.0 : 0.0);
    if (!deep) return;
    const DeepSpace& d = *p.deep_;
    put(kIncl0, p.incl0_);
    put(kEccDot, d.eccDot);
    put(kInclDot, d.inclDot);
    put(kDeepArgpDot, d.argpDot);
    put(kDeepNodeDot, d.nodeDot);
    put(kDeepMeanAnomalyDot, d.meanAnomalyDot);
    put(kResonance, d.resonance);
    put(kSiderealAtEpoch, d.siderealAtEpoch);
    put(kLambda0, d.lambda0);
    put(kLambdaRate0, d.lambdaRate0);
    put(kMeanMotion0, d.meanMotion0);
    put(kDel1, d.del1);
    put(kDel2, d.del2);
    put(kDel3, d.del3);
    put(kResonanceArgp0, d.argp0);
    put(kResonanceArgpDot, d.argpDotGravity);
    const double halfDay[] = {d.d2201, d.d2211, d.d3210, d.d3222, d.d4410, d.d4422, d.d5220, d.d5232, d.d5421, d.d5433};
    for (std::size_t k = 0; k < 10; ++k) put(kD2201 + k, halfDay[k]);
    for (std::size_t k = 0; k < 2; ++k) {
      const BodyPeriodics& b = d.body[k];
      const std::size_t base = kBodies + k * kBodyFieldCount;
      const double values[kBodyFieldCount] = {b.e2, b.e3, b.i2,  b.i3,  b.l2,         b.l3,         b.l4, b.gh2,
                                              b.gh3, b.gh4, b.h2, b.h3, b.meanAnomaly0, b.meanMotion, b.ecc};
      for (std::size_t f = 0; f < kBodyFieldCount; ++f) put(base + f, values[f]);
    }
  }
};

void RedoScalar(const SatelliteBatch& set, std::size_t satellite, const SplitJD& instant, const BatchOutput& out,
                std::size_t entry) {
  const State s = set.Satellite(satellite).AtJD(instant.whole, instant.fraction);
  out.x[entry] = s.r[0];
  out.y[entry] = s.r[1];
  out.z[entry] = s.r[2];
  if (out.vx != nullptr) {
    out.vx[entry] = s.v[0];
    out.vy[entry] = s.v[1];
    out.vz[entry] = s.v[2];
  }
  out.error[entry] = s.error;
}

}  // namespace detail

using detail::BatchArrays;
using detail::kBlockLanes;
using detail::kFieldCount;

SatelliteBatch::SatelliteBatch(std::span<const Propagator> satellites)
    : satellites_(satellites.begin(), satellites.end()), arrays_(std::make_unique<BatchArrays>()) {
  using detail::BatchConstants;
  BatchArrays& a = *arrays_;
  const std::size_t n = satellites_.size();
  const std::size_t blocks = (n + kBlockLanes - 1) / kBlockLanes;
  // One block more than the satellites fill: the widest kernel loads two blocks at a time.
  const std::size_t stored = blocks + detail::kKernelLanes / kBlockLanes - 1;
  a.constants.assign(stored * kFieldCount * kBlockLanes, 0.0);
  a.vector.assign(n, detail::kScalarLane);
  const Propagator* covered = nullptr;
  for (std::size_t s = 0; s < n; ++s) {
    a.vector[s] = BatchConstants::Kind(satellites_[s]);
    if (a.vector[s] == detail::kScalarLane) continue;
    ++a.vectorCount;
    if (covered == nullptr) covered = &satellites_[s];
    if (a.vector[s] == detail::kDeepLane) a.deep.push_back(s);
  }
  // No resonance, one-day, half-day: most vectors then take one kind of resonance alone.
  std::stable_sort(a.deep.begin(), a.deep.end(), [&](std::size_t j, std::size_t k) {
    return BatchConstants::Resonance(satellites_[j]) < BatchConstants::Resonance(satellites_[k]);
  });
  a.nearEarthBits.assign(blocks + 1, 0);
  a.scalarBits.assign(blocks + 1, 0);
  for (std::size_t s = 0; s < n; ++s) {
    const auto bit = static_cast<unsigned char>(1u << (s % kBlockLanes));
    if (a.vector[s] == detail::kNearEarthLane) a.nearEarthBits[s / kBlockLanes] |= bit;
    if (a.vector[s] == detail::kScalarLane) a.scalarBits[s / kBlockLanes] |= bit;
  }
  a.any = covered != nullptr;
  if (!a.any) return;
  // Near-Earth blocks; the other lanes hold a covered satellite's constants.
  for (std::size_t s = 0; s < stored * kBlockLanes; ++s) {
    const bool mine = s < n && a.vector[s] == detail::kNearEarthLane;
    BatchConstants::Fill(mine ? satellites_[s] : *covered,
                         &a.constants[(s / kBlockLanes) * kFieldCount * kBlockLanes + s % kBlockLanes], kBlockLanes,
                         false);
  }
  if (a.deep.empty()) return;
  a.deepStride = a.deep.size() + detail::kKernelLanes;
  a.deepConstants.assign(detail::kDeepFieldCount * a.deepStride, 0.0);
  for (std::size_t j = 0; j < a.deepStride; ++j) {
    const std::size_t s = j < a.deep.size() ? a.deep[j] : a.deep[0];
    BatchConstants::Fill(satellites_[s], &a.deepConstants[j], a.deepStride, true);
  }
}

SatelliteBatch::~SatelliteBatch() = default;
SatelliteBatch::SatelliteBatch(SatelliteBatch&&) noexcept = default;
SatelliteBatch& SatelliteBatch::operator=(SatelliteBatch&&) noexcept = default;

std::size_t SatelliteBatch::VectorSatellites() const { return arrays_->vectorCount; }

namespace {

#if defined(__x86_64__)
bool Avx512Present() {
  static const bool present = __builtin_cpu_supports("avx512f") != 0;
  return present;
}
bool Avx2Present() {
  static const bool present = __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
  return present;
}
#else
bool Avx512Present() { return false; }
bool Avx2Present() { return false; }
#endif

// One instant's satellites [first, last), first a multiple of kBlockLanes.
void PropagateRange(const SatelliteBatch& set, BatchPath path, const SplitJD& instant, std::size_t first,
                    std::size_t last, std::size_t entryBase, const BatchOutput& out) {
  if (path == BatchPath::kScalar || !BatchArrays::Of(set).any) {
    for (std::size_t s = first; s < last; ++s) detail::RedoScalar(set, s, instant, out, entryBase + s);
    return;
  }
  const detail::KernelRange range{&set, instant, first, last, entryBase};
  if (path == BatchPath::kAvx512) {
    detail::PropagateRangeAvx512(range, out);
  } else {
    detail::PropagateRangeAvx2(range, out);
  }
}

// The deep-space satellites of the deep list's [first, last) at one instant, on a vector path.
void PropagateDeepRange(const SatelliteBatch& set, BatchPath path, const SplitJD& instant, std::size_t first,
                        std::size_t last, std::size_t entryBase, const double* resonanceStarts,
                        const BatchOutput& out) {
  const detail::KernelRange range{&set, instant, first, last, entryBase, resonanceStarts};
  if (path == BatchPath::kAvx512) {
    detail::PropagateDeepRangeAvx512(range, out);
  } else {
    detail::PropagateDeepRangeAvx2(range, out);
  }
}

// Units of work: one group of satellites at one instant. The groups are taken in tiles, a tile
// at every instant before the next tile, so that a tile's constants stay in the core's cache
// while its instants are worked out; within a tile the units are instant-major, and runs of
// units of one instant go to the kernels together. Calls run(instant, first group, last group)
// for the units [first, last) of groups groups.
template <typename Run>
void ForTiledUnits(std::size_t groups, std::size_t tileGroups, std::size_t instants, std::size_t first,
                   std::size_t last, const Run& run) {
  const std::size_t fullTileUnits = tileGroups * instants;
  while (first < last) {
    const std::size_t tile = first / fullTileUnits;
    const std::size_t tileFirst = tile * tileGroups;
    const std::size_t inThisTile = std::min(tileGroups, groups - tileFirst);
    const std::size_t inTile = first - tile * fullTileUnits;
    const std::size_t instant = inTile / inThisTile;
    const std::size_t firstGroup = tileFirst + inTile % inThisTile;
    const std::size_t lastGroup = std::min(tileFirst + inThisTile, firstGroup + (last - first));
    run(instant, firstGroup, lastGroup);
    first += lastGroup - firstGroup;
  }
}

// The near-Earth (and scalar) units are blocks of kBlockLanes satellites in tiles of
// kTileBlocks (constants of about 70 kB); on a vector path the deep-space satellites follow as
// units of kKernelLanes of the deep list in tiles of kTileDeepGroups (about 33 kB). Any split
// of the units gives the same numbers.
constexpr std::size_t kTileBlocks = 32;
constexpr std::size_t kTileDeepGroups = 4;

std::size_t DeepGroups(const SatelliteBatch& set, BatchPath path) {
  if (path == BatchPath::kScalar) return 0;
  return (BatchArrays::Of(set).deep.size() + detail::kKernelLanes - 1) / detail::kKernelLanes;
}

std::size_t Units(const SatelliteBatch& set, BatchPath path, std::size_t instants) {
  const std::size_t blocks = (set.Size() + kBlockLanes - 1) / kBlockLanes;
  return (blocks + DeepGroups(set, path)) * instants;
}

// On a vector path with several instants, the deep-space satellites' resonance integration
// starts from where all the instants' integrations pass (empty: from the epoch).
std::vector<double> ResonanceStarts(const SatelliteBatch& set, BatchPath path, std::span<const SplitJD> instants) {
  const BatchArrays& arrays = BatchArrays::Of(set);
  if (DeepGroups(set, path) == 0 || instants.size() < 2) return {};
  std::vector<double> starts(3 * arrays.deepStride);
  if (path == BatchPath::kAvx512) {
    detail::ResonanceStartsAvx512(arrays, instants, starts.data());
  } else {
    detail::ResonanceStartsAvx2(arrays, instants, starts.data());
  }
  return starts;
}

void PropagateUnits(const SatelliteBatch& set, BatchPath path, std::span<const SplitJD> instants,
                    const std::vector<double>& resonanceStarts, std::size_t first, std::size_t last,
                    const BatchOutput& out) {
  const std::size_t n = set.Size();
  const std::size_t blocks = (n + kBlockLanes - 1) / kBlockLanes;
  const std::size_t nearUnits = blocks * instants.size();
  if (first < nearUnits) {
    ForTiledUnits(blocks, kTileBlocks, instants.size(), first, std::min(last, nearUnits),
                  [&](std::size_t instant, std::size_t firstBlock, std::size_t lastBlock) {
                    PropagateRange(set, path, instants[instant], firstBlock * kBlockLanes,
                                   std::min(n, lastBlock * kBlockLanes), instant * n, out);
                  });
  }
  if (last > nearUnits) {
    const std::size_t deep = BatchArrays::Of(set).deep.size();
    ForTiledUnits(DeepGroups(set, path), kTileDeepGroups, instants.size(), std::max(first, nearUnits) - nearUnits,
                  last - nearUnits, [&](std::size_t instant, std::size_t firstGroup, std::size_t lastGroup) {
                    PropagateDeepRange(set, path, instants[instant], firstGroup * detail::kKernelLanes,
                                       std::min(deep, lastGroup * detail::kKernelLanes), instant * n,
                                       resonanceStarts.empty() ? nullptr : resonanceStarts.data(), out);
                  });
  }
}

}  // namespace

bool BatchPathAvailable(BatchPath path) {
  switch (path) {
    case BatchPath::kAvx512:
      return Avx512Present();
    case BatchPath::kAvx2:
      return Avx2Present();
    default:
      return true;
  }
}

BatchPath ResolvedBatchPath(BatchPath path) {
  if (path == BatchPath::kAuto) {
    if (Avx512Present()) return BatchPath::kAvx512;
    if (Avx2Present()) return BatchPath::kAvx2;
    return BatchPath::kScalar;
  }
  return BatchPathAvailable(path) ? path : BatchPath::kScalar;
}

const char* BatchPathName(BatchPath path) {
  switch (path) {
    case BatchPath::kAuto:
      return "auto";
    case BatchPath::kAvx512:
      return "avx512";
    case BatchPath::kAvx2:
      return "avx2";
    default:
      return "scalar";
  }
}

void PropagateBatch(const SatelliteBatch& set, std::span<const SplitJD> instants, const BatchOutput& out,
                    BatchPath path) {
  const BatchPath resolved = ResolvedBatchPath(path);
  const std::vector<double> starts = ResonanceStarts(set, resolved, instants);
  PropagateUnits(set, resolved, instants, starts, 0, Units(set, resolved, instants.size()), out);
}

void PropagateBatchParallel(const SatelliteBatch& set, std::span<const SplitJD> instants, const BatchOutput& out,
                            BatchPath path) {
  const BatchPath resolved = ResolvedBatchPath(path);
  const std::vector<double> starts = ResonanceStarts(set, resolved, instants);
  ForEachSlice(0, Units(set, resolved, instants.size()), [&](std::size_t first, std::size_t last) {
    PropagateUnits(set, resolved, instants, starts, first, last, out);
  });
}

}  // namespace n4::sgp4
