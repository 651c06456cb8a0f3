// The resonant deep-space orbits keep their integration's checkpoints between propagations: a
// propagator asked for instants in any order, or by several threads at once, gives the same
// states bit for bit as a fresh propagator asked for each instant alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "orbit/Sgp4.h"
#include "orbit/TwoLine.h"

namespace n4 {
namespace {

struct ResonantSet {
  const char* name;
  const char* line1;
  const char* line2;
};

// One-day resonance (EUTELSAT 7A, geosynchronous) and half-day (MERIDIAN 7, eccentric).
const ResonantSet kSets[] = {
    {"one-day", "1 28187U 04008A   25276.54112646  .00000108  00000+0  00000+0 0  9996",
     "2 28187   5.1730  75.0565 0000944 133.3422 219.7129  1.00272992 78779"},
    {"half-day", "1 40296U 14069A   25273.95748329  .00000037  00000+0  00000+0 0  9995",
     "2 40296  63.4749 241.6071 6768774 272.0453  18.0391  2.00620291 80030"},
};

// Minutes from the epoch: both sides of it, up to 60 years away, on and beside the step counts
// where checkpoints are kept (the integration's step is 720 minutes; every 32 and every 2048
// steps), and a few between them.
std::vector<double> Instants() {
  std::vector<double> t = {0.0, 1.0, -1.0, 719.999, 720.0, -720.0, 720.001, 1440.0 * 3.3};
  for (const double steps : {31.0, 32.0, 33.0, 2047.0, 2048.0, 2049.0, 4096.0, 2048.0 * 3 + 64}) {
    for (const double side : {1.0, -1.0}) {
      t.push_back(side * steps * 720.0);
      t.push_back(side * (steps * 720.0 + 0.5));
      t.push_back(side * (steps * 720.0 - 1e-6));
      t.push_back(std::nextafter(side * steps * 720.0, 0.0));
    }
  }
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> years(-60.0, 60.0);
  for (int k = 0; k < 24; ++k) t.push_back(years(random) * 525960.0);
  for (int k = 0; k < 8; ++k) t.push_back(t.back() + 10.0 / 60.0);  // a clock running on
  return t;
}

void ExpectSameBits(const sgp4::State& a, const sgp4::State& b, const std::string& where) {
  EXPECT_EQ(a.error, b.error) << where;
  EXPECT_EQ(std::memcmp(a.r, b.r, sizeof a.r), 0) << where << ": r " << a.r[0] << " vs " << b.r[0];
  EXPECT_EQ(std::memcmp(a.v, b.v, sizeof a.v), 0) << where << ": v " << a.v[0] << " vs " << b.v[0];
}

TEST(Sgp4Resonance, StatesDoNotDependOnTheOrderOfInstants) {
  for (const ResonantSet& set : kSets) {
    sgp4::Elements e;
    ASSERT_EQ(sgp4::ParseTwoLine(set.line1, set.line2, e), "");
    const std::vector<double> instants = Instants();
    std::vector<sgp4::State> fresh;
    for (double t : instants) fresh.push_back(sgp4::Propagator(e).At(t));
    ASSERT_TRUE(sgp4::Propagator(e).IsDeepSpace());

    std::vector<std::size_t> order(instants.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::vector<std::size_t> backward(order.rbegin(), order.rend());
    std::vector<std::size_t> shuffled = order;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937_64(7));
    std::vector<std::size_t> byTime = order;
    std::sort(byTime.begin(), byTime.end(), [&](std::size_t a, std::size_t b) { return instants[a] < instants[b]; });
    const std::vector<std::size_t> reverseTime(byTime.rbegin(), byTime.rend());

    const std::pair<const char*, const std::vector<std::size_t>*> orders[] = {
        {"as listed", &order}, {"backward", &backward}, {"random", &shuffled},
        {"forward in time", &byTime}, {"backward in time", &reverseTime}};
    for (const auto& [name, sequence] : orders) {
      const sgp4::Propagator kept(e);
      for (std::size_t k : *sequence)
        ExpectSameBits(kept.At(instants[k]), fresh[k],
                       std::string(set.name) + ", " + name + ", t = " + std::to_string(instants[k]));
    }

    // Four threads sharing one propagator (copies share the checkpoints too).
    const sgp4::Propagator shared(e);
    std::vector<std::vector<sgp4::State>> got(4, std::vector<sgp4::State>(instants.size()));
    std::vector<std::thread> threads;
    for (int w = 0; w < 4; ++w) {
      threads.emplace_back([&, w] {
        const sgp4::Propagator copy = shared;
        std::vector<std::size_t> mine = order;
        std::shuffle(mine.begin(), mine.end(), std::mt19937_64(100 + static_cast<unsigned>(w)));
        for (std::size_t k : mine) got[static_cast<std::size_t>(w)][k] = (w % 2 ? copy : shared).At(instants[k]);
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (int w = 0; w < 4; ++w)
      for (std::size_t k = 0; k < instants.size(); ++k)
        ExpectSameBits(got[static_cast<std::size_t>(w)][k], fresh[k],
                       std::string(set.name) + ", thread " + std::to_string(w) + ", t = " + std::to_string(instants[k]));
  }
}

}  // namespace
}  // namespace n4
