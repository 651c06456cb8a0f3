#pragma once
// Many satellites at many instants: SGP4/SDP4 for a prepared set of element sets at a list of
// instants, written into arrays the caller owns (a structure of arrays), time-major: entry
// k = instant * satellites + satellite, so that one instant's satellites lie side by side.
//
// SGP4 and SDP4 run on 8 satellites per instruction (AVX-512) or 4 (AVX2) where the processor
// has them, chosen when the program runs, and on the scalar propagator elsewhere. What the
// vector arithmetic does not cover (element sets refused when prepared, the rare propagations
// that reach a branch of the model outside its common path, resonant orbits more than 1e7
// minutes from their epoch) is propagated by the scalar Propagator instead, entry by entry;
// each entry's error is its own. The vector paths follow the scalar path's order of operations;
// their sines and cosines (within two units in the last place) differ from the mathematics
// library's, and their turns by small angles from the scalar path's in the last place, which
// moves positions by under 1e-9 km (and by a few units in the last place of
// the distance for element sets propagated far outside their time).

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "orbit/Sgp4.h"
#include "orbit/TwoLine.h"

namespace n4::sgp4 {

// Which arithmetic propagates: kAuto is the widest the processor has; the others force one
// (tests and benchmarks compare them). A forced width the processor lacks runs as kScalar.
enum class BatchPath { kAuto, kScalar, kAvx2, kAvx512 };

// Whether the processor (and its operating system) can run the path; kAuto and kScalar always.
bool BatchPathAvailable(BatchPath path);
// The path kAuto (or a forced path) comes to on this processor.
BatchPath ResolvedBatchPath(BatchPath path);
// "auto", "scalar", "avx2", "avx512".
const char* BatchPathName(BatchPath path);

// The caller's arrays, each of satellites * instants entries in time-major order. x, y, z
// (TEME, km) and error (Error) are required; vx, vy, vz (TEME, km/s) are all given or all
// null. An entry with an error other than kDecayed has zero vectors, as State has.
struct BatchOutput {
  double* x = nullptr;
  double* y = nullptr;
  double* z = nullptr;
  double* vx = nullptr;
  double* vy = nullptr;
  double* vz = nullptr;
  int* error = nullptr;
};

namespace detail {
struct BatchArrays;
}

// A set of prepared satellites in the order given, with their constants laid out for the
// vector arithmetic. Never changed after it is made: one set may be propagated by several
// threads at once.
class SatelliteBatch {
 public:
  explicit SatelliteBatch(std::span<const Propagator> satellites);
  ~SatelliteBatch();
  SatelliteBatch(SatelliteBatch&&) noexcept;
  SatelliteBatch& operator=(SatelliteBatch&&) noexcept;

  std::size_t Size() const { return satellites_.size(); }
  const Propagator& Satellite(std::size_t k) const { return satellites_[k]; }
  // How many the vector arithmetic covers (near-Earth, prepared without error).
  std::size_t VectorSatellites() const;

 private:
  friend struct detail::BatchArrays;
  std::vector<Propagator> satellites_;
  std::unique_ptr<detail::BatchArrays> arrays_;
};

// Every satellite of the set at every instant, on the calling thread alone.
void PropagateBatch(const SatelliteBatch& set, std::span<const SplitJD> instants, const BatchOutput& out,
                    BatchPath path = BatchPath::kAuto);

// The same, spread over the propagation threads (Parallel.h); the numbers are those of
// PropagateBatch bit for bit.
void PropagateBatchParallel(const SatelliteBatch& set, std::span<const SplitJD> instants, const BatchOutput& out,
                            BatchPath path = BatchPath::kAuto);

}  // namespace n4::sgp4
