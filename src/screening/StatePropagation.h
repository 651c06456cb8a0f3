#pragma once
// Positions and velocities of many satellites at many instants, written into arrays the caller
// owns: structure of arrays, time-major, the entry of instant t and satellite s at
// t * satellites.size() + s. The screening asks for its time grid through this one shape, so
// a propagator that works on many satellites at once can stand in for the scalar one.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "orbit/Sgp4.h"
#include "orbit/Sgp4Batch.h"

namespace n4::screening {

struct StateArrays {
  double* x = nullptr;  // TEME position, km
  double* y = nullptr;
  double* z = nullptr;
  double* vx = nullptr;  // TEME velocity, km/s
  double* vy = nullptr;
  double* vz = nullptr;
  int* error = nullptr;  // sgp4::Error of the entry; kOk when the state is good
};

// The states of satellites[s] at the Julian dates (UTC) jdWhole + jdFractions[t] (a fraction may
// pass 1), into out.
using PropagateStates = std::function<void(std::span<const sgp4::Propagator> satellites, double jdWhole,
                                           std::span<const double> jdFractions, const StateArrays& out)>;

// The scalar SGP4/SDP4 of orbit/Sgp4.h, spread over the propagation threads.
void PropagateScalar(std::span<const sgp4::Propagator> satellites, double jdWhole,
                     std::span<const double> jdFractions, const StateArrays& out);

// The batch propagation of orbit/Sgp4Batch.h (several satellites per vector instruction where
// the processor has them), over the propagation threads. The satellites are prepared for it
// once, at the first call, and again only when another set is asked for; copies share them.
class PropagateBatch {
 public:
  explicit PropagateBatch(sgp4::BatchPath path = sgp4::BatchPath::kAuto) : path_(path) {}
  void operator()(std::span<const sgp4::Propagator> satellites, double jdWhole, std::span<const double> jdFractions,
                  const StateArrays& out);

 private:
  struct Prepared {
    const sgp4::Propagator* first = nullptr;
    std::size_t count = 0;
    std::unique_ptr<sgp4::SatelliteBatch> batch;
    std::vector<sgp4::SplitJD> instants;
  };
  sgp4::BatchPath path_;
  std::shared_ptr<Prepared> prepared_ = std::make_shared<Prepared>();
};

}  // namespace n4::screening
