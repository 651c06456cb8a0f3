// SGP4/SDP4 against the standard verification set: SGP4-VER.TLE (element sets chosen to
// exercise every branch of the model, each with the times to propagate it to) and its
// published output tcppver.out; and the errors the independent implementation gives on it
// (verification_errors.txt, from tools/make_sgp4_fixture.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/Sgp4.h"
#include "orbit/Sgp4Batch.h"
#include "orbit/TwoLine.h"

namespace {

using n4::sgp4::BatchPath;
using n4::sgp4::Elements;
using n4::sgp4::Propagator;
using n4::sgp4::State;

// The verification output's own criterion: every component within 2e-7 km and 2e-7 km/s.
constexpr double kPositionKm = 2e-7;
constexpr double kVelocityKmS = 2e-7;

const std::string kDir = std::string(N4VEX_TEST_DATA) + "/sgp4/";

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// One element set of SGP4-VER.TLE with the times its line 2 asks for after column 69.
struct Case {
  std::string satellite;  // catalogue number without leading zeros, as tcppver.out names it
  Elements elements;
  double start = 0, stop = 0, step = 0;
};

std::vector<Case> ReadCases() {
  std::vector<std::string> data;
  for (const auto& line : Lines(kDir + "SGP4-VER.TLE")) {
    if (!line.empty() && line[0] != '#') data.push_back(line);
  }
  std::vector<Case> cases;
  for (std::size_t k = 0; k + 1 < data.size(); k += 2) {
    Case c;
    const std::string error = n4::sgp4::ParseTwoLine(data[k], data[k + 1], c.elements);
    EXPECT_EQ(error, "") << data[k];
    c.satellite = std::to_string(std::stol(data[k].substr(2, 5)));
    std::istringstream(data[k + 1].substr(69)) >> c.start >> c.stop >> c.step;
    cases.push_back(c);
  }
  return cases;
}

// tcppver.out: a header "<satellite> xx" before each case's lines "t x y z vx vy vz ..."; the
// first line of each case is the epoch (t = 0).
struct Row {
  double t;
  double r[3], v[3];
};

std::vector<std::vector<Row>> ReadExpected() {
  std::vector<std::vector<Row>> blocks;
  for (const auto& line : Lines(kDir + "tcppver.out")) {
    if (line.find("xx") != std::string::npos) {
      blocks.emplace_back();
      continue;
    }
    Row row{};
    std::istringstream in(line);
    in >> row.t >> row.r[0] >> row.r[1] >> row.r[2] >> row.v[0] >> row.v[1] >> row.v[2];
    if (in && !blocks.empty()) blocks.back().push_back(row);
  }
  return blocks;
}

// verification_errors.txt: "<satellite> <minutes or init> <code>".
struct ExpectedError {
  std::string satellite;
  bool atInit = false;
  double t = 0;
  int code = 0;
};

std::vector<ExpectedError> ReadErrors() {
  std::vector<ExpectedError> errors;
  for (const auto& line : Lines(kDir + "verification_errors.txt")) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    ExpectedError e;
    std::string when;
    in >> e.satellite >> when >> e.code;
    e.atInit = when == "init";
    if (!e.atInit) e.t = std::stod(when);
    errors.push_back(e);
  }
  return errors;
}

// The case's error, if it has one: same satellite, at the epoch or within its time span.
const ExpectedError* ErrorOf(const Case& c, const std::vector<ExpectedError>& errors) {
  for (const auto& e : errors) {
    if (e.satellite == c.satellite && (e.atInit || (e.t >= c.start && e.t <= c.stop))) return &e;
  }
  return nullptr;
}

// The times of a case: the epoch, then start, start + step, ... with the last one cut to stop.
std::vector<double> TimesOf(const Case& c) {
  std::vector<double> times{0.0};
  double t = c.start;
  if (t != 0.0) times.push_back(t);
  while (t < c.stop) {
    t = std::min(t + c.step, c.stop);
    times.push_back(t);
  }
  return times;
}

// A propagation of the case's prepared element set to t minutes after its epoch.
using StateAt = std::function<State(const Propagator&, const Case&, double t)>;

// Every published line within the verification criterion and every published error, with the
// states from at.
void CompareWithPublished(const StateAt& at) {
  const std::vector<Case> cases = ReadCases();
  const std::vector<std::vector<Row>> expected = ReadExpected();
  const std::vector<ExpectedError> errors = ReadErrors();
  ASSERT_EQ(cases.size(), expected.size());

  double worstKm = 0, worstKmS = 0;
  std::size_t compared = 0;
  std::vector<std::string> errorsSeen;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE("satellite " + c.satellite);
    const Propagator propagator(c.elements);
    const ExpectedError* error = ErrorOf(c, errors);
    if (error != nullptr && error->atInit) {
      // Nothing propagates; the published block holds only left-over numbers.
      EXPECT_EQ(propagator.InitError(), error->code);
      errorsSeen.push_back(c.satellite);
      continue;
    }
    ASSERT_EQ(propagator.InitError(), 0);
    const std::vector<Row>& rows = expected[k];
    std::size_t next = 0;
    for (double t : TimesOf(c)) {
      const State s = at(propagator, c, t);
      if (error != nullptr && t == error->t) {
        EXPECT_EQ(s.error, error->code) << "t " << t;
        errorsSeen.push_back(c.satellite);
        break;
      }
      ASSERT_EQ(s.error, 0) << "t " << t;
      ASSERT_LT(next, rows.size()) << "t " << t << ": no published line";
      const Row& row = rows[next++];
      ASSERT_NEAR(row.t, t, 1e-6);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.r[i], row.r[i], kPositionKm) << "t " << t << " r[" << i << "]";
        EXPECT_NEAR(s.v[i], row.v[i], kVelocityKmS) << "t " << t << " v[" << i << "]";
        worstKm = std::max(worstKm, std::fabs(s.r[i] - row.r[i]));
        worstKmS = std::max(worstKmS, std::fabs(s.v[i] - row.v[i]));
      }
      ++compared;
    }
    EXPECT_EQ(next, rows.size()) << "published lines left over";
  }
  EXPECT_EQ(errorsSeen.size(), errors.size());
  testing::Test::RecordProperty("lines_compared", static_cast<int>(compared));
  testing::Test::RecordProperty("worst_position_km", std::to_string(worstKm));
  testing::Test::RecordProperty("worst_velocity_km_s", std::to_string(worstKmS));
  std::printf("compared %zu lines; worst |dr| %.3g km, |dv| %.3g km/s\n", compared, worstKm, worstKmS);
}

TEST(Sgp4Verification, EveryPublishedLineAndEveryError) {
  CompareWithPublished([](const Propagator& p, const Case&, double t) { return p.At(t); });
}

// The batch propagation, on each of its paths the processor has, one satellite (alone in its
// block of eight) at the instant epoch + t.
class Sgp4BatchVerification : public testing::TestWithParam<BatchPath> {};

TEST_P(Sgp4BatchVerification, EveryPublishedLineAndEveryError) {
  if (!n4::sgp4::BatchPathAvailable(GetParam())) GTEST_SKIP() << "the processor lacks this path";
  CompareWithPublished([](const Propagator& p, const Case& c, double t) {
    const n4::sgp4::SatelliteBatch set(std::span<const Propagator>(&p, 1));
    const n4::sgp4::SplitJD instant{c.elements.epochJDWhole, c.elements.epochJDFraction + t / 1440.0};
    State s;
    const n4::sgp4::BatchOutput out{&s.r[0], &s.r[1], &s.r[2], &s.v[0], &s.v[1], &s.v[2], &s.error};
    n4::sgp4::PropagateBatch(set, std::span<const n4::sgp4::SplitJD>(&instant, 1), out, GetParam());
    return s;
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, Sgp4BatchVerification,
                         testing::Values(BatchPath::kScalar, BatchPath::kAvx2, BatchPath::kAvx512),
                         [](const testing::TestParamInfo<BatchPath>& path) {
                           return std::string(n4::sgp4::BatchPathName(path.param));
                         });

// Propagating the deep-space resonance cases in reverse order of time, and twice, gives the
// same states as in order: the integrator keeps nothing between calls.
TEST(Sgp4Verification, ResonantCasesDoNotDependOnCallOrder) {
  for (const Case& c : ReadCases()) {
    const Propagator propagator(c.elements);
    if (!propagator.IsDeepSpace() || propagator.InitError() != 0) continue;
    SCOPED_TRACE("satellite " + c.satellite);
    std::vector<double> times = TimesOf(c);
    std::vector<State> forward;
    for (double t : times) forward.push_back(propagator.At(t));
    const Propagator copy = propagator;
    for (std::size_t i = times.size(); i-- > 0;) {
      const State s = copy.At(times[i]);
      EXPECT_EQ(s.error, forward[i].error);
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(s.r[j], forward[i].r[j]) << "t " << times[i];
        EXPECT_EQ(s.v[j], forward[i].v[j]) << "t " << times[i];
      }
    }
  }
}

}  // namespace
