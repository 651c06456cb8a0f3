// The propagation spread over threads: the slices cover every entry once, and both models give
// the same states, bit for bit, whether one thread or several work them out.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "orbit/KeplerModel.h"
#include "orbit/Parallel.h"
#include "orbit/Sgp4OrbitModel.h"
#include "orbit/VectorState.h"

namespace n4 {
namespace {

// Restores the thread setting a test changed.
class ThreadSetting {
 public:
  ThreadSetting() = default;
  ~ThreadSetting() { SetPropagationThreads(0); }
};

TEST(ForEachSlice, CoversEveryIndexOnceForEveryShapeOfRange) {
  const ThreadSetting restore;
  struct Row {
    const char* name;
    std::size_t begin, end;
    int threads;
  } const rows[] = {
      {"empty", 5, 5, 4},
      {"shorter than two slices: one slice", 1, 2 * kMinSliceEntries - 1, 4},
      {"one thread", 1, 20000, 1},
      {"two threads, uneven length", 1, 10007, 2},
      {"more threads than cores", 3, 30001, 7},
  };
  for (const Row& row : rows) {
    SetPropagationThreads(row.threads);
    std::vector<std::atomic<int>> hits(row.end + 2);
    std::atomic<int> slices{0};
    ForEachSlice(row.begin, row.end, [&](std::size_t first, std::size_t last) {
      ++slices;
      for (std::size_t i = first; i < last; ++i) ++hits[i];
    });
    for (std::size_t i = 0; i < hits.size(); ++i)
      ASSERT_EQ(hits[i].load(), i >= row.begin && i < row.end ? 1 : 0) << row.name << ", index " << i;
    if (row.end - row.begin < 2 * kMinSliceEntries || row.threads == 1)
      EXPECT_LE(slices.load(), 1) << row.name;
    else
      EXPECT_GT(slices.load(), 1) << row.name;
  }
}

// The two data lines of an element set, written from its values (epoch in 2025, no drag), so
// that SGP4 reads the same fields; an eccentricity the line cannot hold is written as it is and
// SGP4 refuses the lines.
void WriteLines(ElementSet& e, int i) {
  char line1[80], line2[80];
  const double day = e.epochJD - 2460676.5 + 1.0;  // 2025 day 1.0 is JD 2460676.5
  std::snprintf(line1, sizeof line1, "1 %05dU 25001A   25%012.8f %10s  00000+0  00000+0 0  9990", i % 100000, day,
                (e.nDot < 0.001 ? " .00001000" : " .00040000"));
  const long eccDigits = std::lround(e.ecc * 1e7);
  std::snprintf(line2, sizeof line2, "2 %05d %8.4f %8.4f %07ld %8.4f %8.4f %11.8f000000", i % 100000, e.incl, e.raan,
                eccDigits, e.argp, e.meanAnomaly, e.meanMotion);
  e.line1 = line1;
  e.line2 = line2;
}

// A few thousand element sets of every kind the models meet: low and high, round and eccentric,
// near-circular equatorial, deep-space (periods over 225 minutes), decaying, and some without
// an orbit (hyperbolic, zero mean motion), with their two data lines.
std::vector<ElementSet> MixedCatalogue(int count) {
  std::vector<ElementSet> sets(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    ElementSet& e = sets[static_cast<std::size_t>(i)];
    e.name = "SAT " + std::to_string(i);
    e.epochJD = 2460950.5 + (i % 97) * 0.731;
    e.incl = (i * 37) % 180 + 0.25;
    e.raan = (i * 53) % 360 + 0.5;
    e.argp = (i * 71) % 360 + 0.125;
    e.meanAnomaly = (i * 89) % 360 + 0.375;
    e.ecc = (i % 11) * 0.07;
    e.meanMotion = 0.9 + (i % 29) * 0.55;  // 0.9 .. 16.3 rev/day
    e.nDot = (i % 13 == 0) ? 0.0004 : 0.00001;
    if (i % 211 == 0) e.ecc = 1.2;        // no ellipse
    if (i % 307 == 0) e.meanMotion = 0;   // no orbit at all
    WriteLines(e, i);
  }
  return sets;
}

std::vector<SatState> StatesWith(OrbitModel& model, int threads, const std::vector<ElementSet>& sets,
                                 const Instant& now, const PreparedSky& sky) {
  SetPropagationThreads(threads);
  model.Prepare(sets);
  std::vector<SatState> states(sets.size());
  model.Propagate(now, now.JD(), sky, states);
  return states;
}

void ExpectSameBits(const std::vector<SatState>& a, const std::vector<SatState>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(SatState)), 0) << what << ", entry " << i;
}

// Leaves the upper halves of the wide vector registers in use, as the window toolkit's 256-bit
// image fill does (it returns without clearing them): an AVX instruction written out, in a
// function not built for AVX, so that the compiler adds no clearing of its own. Called only
// where the processor reports the registers' state, which needs AVX.
#if defined(__x86_64__)
void UseUpperHalves() {
  __asm__ volatile("vxorps %%ymm2, %%ymm2, %%ymm2\n\tvcmpeqps %%ymm2, %%ymm2, %%ymm2" ::: "xmm2");
}
#else
void UseUpperHalves() {}
#endif

// Each thread of a propagation, the calling one and the pool's, starts its slices with the upper
// halves cleared, whatever it ran before: on some processors every older vector instruction of
// the arithmetic would otherwise pay a penalty. Each slice leaves them in use, so that every
// thread comes dirty to the next propagation.
TEST(ForEachSlice, EveryThreadStartsWithTheWideRegistersCleared) {
  if (!UpperVectorStateInUse()) GTEST_SKIP() << "the processor does not report the registers' state";
  const ThreadSetting restore;
  UseUpperHalves();
  ASSERT_TRUE(*UpperVectorStateInUse()) << "the stand-in for the toolkit's fill left them clear";
  for (const int threads : {1, 2, 2, 2}) {
    static std::atomic<int> call = 0;
    const int thisCall = ++call;
    SetPropagationThreads(threads);
    std::atomic<int> firstSlices = 0, inUse = 0;
    UseUpperHalves();
    ForEachSlice(0, 8 * kMinSliceEntries, [&](std::size_t, std::size_t) {
      thread_local int seenCall = 0;
      if (seenCall != thisCall) {  // this thread's first slice of this propagation
        seenCall = thisCall;
        ++firstSlices;
        if (*UpperVectorStateInUse()) ++inUse;
      }
      UseUpperHalves();
    });
    EXPECT_GT(firstSlices.load(), 0);
    EXPECT_EQ(inUse.load(), 0) << "propagation " << thisCall << " on " << threads << " thread(s)";
  }
}

TEST(ParallelPropagation, BothModelsGiveTheSameStatesOnOneThreadAndOnSeveral) {
  const ThreadSetting restore;
  const std::vector<ElementSet> sets = MixedCatalogue(6000);
  const Instant instants[] = {{2025, 10, 4, 21, 0, 0, 9 * 3600}, {2026, 2, 28, 23, 59, 59, 0}};
  const PreparedSky sky = Prepare({123.25, 4.5, 30});
  for (const Instant& now : instants) {
    KeplerModel keplerOne, keplerMany;
    const std::vector<SatState> k1 = StatesWith(keplerOne, 1, sets, now, sky);
    const std::vector<SatState> k4 = StatesWith(keplerMany, 4, sets, now, sky);
    ExpectSameBits(k1, k4, "Keplerian");
    int placed = 0;
    for (std::size_t i = 1; i < sets.size(); ++i) {
      const int n = static_cast<int>(i);
      ASSERT_EQ(std::memcmp(&keplerOne.Orbit(n), &keplerMany.Orbit(n), sizeof(KeplerOrbit)), 0) << "orbit " << i;
      placed += AboveSurface(k1[i]) ? 1 : 0;
    }
    EXPECT_GT(placed, 4000);  // most of them have a position: the comparison compares numbers

    Sgp4OrbitModel sgp4One, sgp4Many;
    const std::vector<SatState> s1 = StatesWith(sgp4One, 1, sets, now, sky);
    const std::vector<SatState> s4 = StatesWith(sgp4Many, 4, sets, now, sky);
    ExpectSameBits(s1, s4, "SGP4");
    int errors = 0;
    for (std::size_t i = 1; i < sets.size(); ++i) {
      const int n = static_cast<int>(i);
      const OrbitModel::Inertial a = sgp4One.InertialState(n, s1[i]), b = sgp4Many.InertialState(n, s4[i]);
      ASSERT_EQ(a.error, b.error) << "entry " << i;
      ASSERT_EQ(std::memcmp(a.r, b.r, sizeof a.r), 0) << "entry " << i;
      ASSERT_EQ(std::memcmp(a.v, b.v, sizeof a.v), 0) << "entry " << i;
      errors += a.error != 0 ? 1 : 0;
    }
    EXPECT_GT(errors, 0);  // the entries without an orbit are among them
    EXPECT_LT(errors, 2000);
  }
}

}  // namespace
}  // namespace n4
