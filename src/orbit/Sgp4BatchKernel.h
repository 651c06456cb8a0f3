#pragma once
// Inside the batch propagation (Sgp4Batch.h): the layout of the prepared constants and the
// vector kernels (Sgp4BatchWide.cpp), each built for its instruction set alone.

#include <cstddef>
#include <vector>

#include "orbit/Sgp4Batch.h"

namespace n4::sgp4::detail {

// The constants are stored in blocks of 8 satellites: field f of satellite s at
// [(s / 8 * kFieldCount + f) * 8 + s % 8], so one block's constants are contiguous and one
// field of a block is one 8-wide (or two 4-wide) load.
inline constexpr std::size_t kBlockLanes = 8;
// The most lanes a kernel takes at once (the AVX-512 one, two vectors of 8): loads of that many
// from the last satellite's block on stay within the arrays.
inline constexpr std::size_t kKernelLanes = 16;

enum LaneKind : unsigned char { kScalarLane, kNearEarthLane, kDeepLane };

enum Field : std::size_t {
  kEpochWhole, kEpochFraction,          // epoch, split Julian date
  kMeanAnomaly0, kMeanAnomalyDot,       // rad, rad/min
  kArgp0, kArgpDot, kNode0, kNodeDot,   // rad, rad/min
  kNodeCof, kC1, kBstarC4, kT2Cof,      // drag
  kOmgCof, kEta, kXmCof, kDelM0, kD2, kD3, kD4, kBstarC5, kSinM0, kT3Cof, kT4Cof, kT5Cof,
  kSemiMajor0, kEcc0, kBrouwerMeanMotion,      // earth radii, -, rad/min (Brouwer)
  kAyCof, kXlCof, kCon41, kX1mth2, kX7thm1, kSinIncl0, kCosIncl0,
  kSimpleDrag,                          // 1: the C1 drag terms alone
  kFieldCount
};

// Deep-space orbits have the fields above and these, stored field by field over the list of
// such satellites: field f of the j-th at [f * stride + j].
enum DeepField : std::size_t {
  kIncl0 = kFieldCount,                 // rad
  kEccDot, kInclDot, kDeepArgpDot, kDeepNodeDot, kDeepMeanAnomalyDot,  // lunar-solar, per minute
  kResonance,                           // 0 none, 1 one-day, 2 half-day
  kSiderealAtEpoch, kLambda0, kLambdaRate0, kMeanMotion0, kDel1, kDel2, kDel3,
  kResonanceArgp0, kResonanceArgpDot,   // the half-day terms' perigee
  kD2201, kD2211, kD3210, kD3222, kD4410, kD4422, kD5220, kD5232, kD5421, kD5433,
  kBodies,                              // the Sun's kBodyFieldCount fields, then the Moon's
  kDeepFieldCount = kBodies + 2 * 15
};
// A body's fields, after kBodies + body * kBodyFieldCount.
enum BodyField : std::size_t {
  kBodyE2, kBodyE3, kBodyI2, kBodyI3, kBodyL2, kBodyL3, kBodyL4, kBodyGh2, kBodyGh3, kBodyGh4, kBodyH2, kBodyH3,
  kBodyMeanAnomaly0, kBodyMeanMotion, kBodyEcc,
  kBodyFieldCount
};
static_assert(kBodyFieldCount == 15);

struct BatchArrays {
  // kFieldCount * 8 doubles per block, and one block past the satellites; lanes the vector
  // arithmetic does not cover hold a copy of a covered satellite's constants (finite values
  // that converge like the others).
  std::vector<double> constants;
  // Per satellite: kNearEarthLane or kDeepLane where the vector arithmetic covers it,
  // kScalarLane where the scalar one does.
  std::vector<unsigned char> vector;
  // The same per block of 8, as bits (lane k of the block is bit k): the near-Earth lanes and
  // the scalar ones, with a zero block past the last.
  std::vector<unsigned char> nearEarthBits, scalarBits;
  // The deep-space satellites the vector arithmetic covers, those without resonance first,
  // then the one-day resonant ones, then the half-day ones (each kind in ascending order, so
  // that most vectors take one kind of resonance), and their constants
  // (kDeepFieldCount fields of deepStride entries; the stride leaves room for a last load
  // of kKernelLanes past the end, filled with copies of the first).
  std::vector<std::size_t> deep;
  std::vector<double> deepConstants;
  std::size_t deepStride = 0;
  std::size_t vectorCount = 0;
  // Whether any satellite is covered (otherwise every entry is scalar).
  bool any = false;

  static const BatchArrays& Of(const SatelliteBatch& set) { return *set.arrays_; }
  // The bits of the 16 lanes from satellite s on (s a multiple of 4).
  static unsigned LaneBits(const std::vector<unsigned char>& bits, std::size_t s) {
    const std::size_t b = s / kBlockLanes;
    const unsigned pair = bits[b] | (b + 1 < bits.size() ? static_cast<unsigned>(bits[b + 1]) << 8 : 0u);
    return pair >> (s % kBlockLanes);
  }
};

// One instant's satellites [first, last) (first a multiple of kBlockLanes) into entries
// entryBase + satellite; lanes the kernel does not finish are propagated by RedoScalar. For
// the deep-space kernels first and last count in the list deep (first a multiple of
// kKernelLanes).
struct KernelRange {
  const SatelliteBatch* set;
  SplitJD instant;
  std::size_t first, last;
  std::size_t entryBase;
  // For the deep-space kernels: where the resonance integration starts (ResonanceStarts), or
  // null for the epoch.
  const double* resonanceStarts = nullptr;
};
// The near-Earth and the scalar satellites of the range (the deep-space entries are left alone).
void PropagateRangeAvx2(const KernelRange& range, const BatchOutput& out);
void PropagateRangeAvx512(const KernelRange& range, const BatchOutput& out);
// The deep-space satellites of the range.
void PropagateDeepRangeAvx2(const KernelRange& range, const BatchOutput& out);
void PropagateDeepRangeAvx512(const KernelRange& range, const BatchOutput& out);

// Where the resonance integration of each deep-space satellite may start for all of instants:
// the time, the resonant angle and the mean motion of the j-th of the list deep in
// starts[f * deepStride + j] for f = 0, 1, 2 (3 deepStride entries).
void ResonanceStartsAvx2(const BatchArrays& arrays, std::span<const SplitJD> instants, double* starts);
void ResonanceStartsAvx512(const BatchArrays& arrays, std::span<const SplitJD> instants, double* starts);

// The kernels' sine and cosine of x[0..n) into s and c (n a multiple of kKernelLanes), for tests.
void SinCosAvx2(const double* x, double* s, double* c, std::size_t n);
void SinCosAvx512(const double* x, double* s, double* c, std::size_t n);

// The scalar propagator's state for one entry.
void RedoScalar(const SatelliteBatch& set, std::size_t satellite, const SplitJD& instant, const BatchOutput& out,
                std::size_t entry);

}  // namespace n4::sgp4::detail
