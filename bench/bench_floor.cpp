// The floor of the drawing cycle: the Keplerian model's per-satellite arithmetic for the 30000
// satellites of bench_cycle, in a process that never loads the window toolkit, so that no
// state a library leaves behind (the upper halves of the vector registers, say) can slow it.
// Prints the least CPU time of one pass over the repetitions, in ms; bench_cycle runs it and
// sets its full cycle against it.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "FullCatalogue.h"
#include "display/Sun.h"
#include "orbit/Clock.h"
#include "orbit/KeplerState.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const n4::Catalogue catalogue = bench::FullBundledCatalogue();
  // bench_cycle's clock: 2025-10-04 21:00:00 at UTC+9, the Earth's turn counted from then.
  const double nowJD = n4::DT_set(n4::ClockReading{"2025/10/04", "21:00:00", 9 * 3600}).JD();
  const n4::kepler::CycleValues c = n4::kepler::CycleValuesFor(nowJD);
  const n4::SkyAngles sky{n4::display::SiderealAngleDeg(nowJD, n4::EarthRotation::Model), 0, 30};
  n4::kepler::Derived d;
  double least = 1e9;
  int valid = 0;
  for (int r = 0; r < repetitions; ++r) {
    const double start = CpuSeconds();
    const n4::PreparedSky prepared = n4::Prepare(sky);  // once a cycle, as the cycle does
    valid = 0;
    for (int i = 1; i <= catalogue.count; ++i) valid += n4::kepler::EntryState(c, prepared, catalogue[i], d) ? 1 : 0;
    least = std::min(least, CpuSeconds() - start);
  }
  std::printf("floor %.3f ms (%d satellites, %d with a position)\n", least * 1e3, catalogue.count, valid);
  return valid > 0 ? 0 : 1;
}
