// Element lines -> SGP4: the two-line reader, the preparation and propagations at a few
// instants, both as the reader takes the lines and as the model takes a catalogue entry. The
// input is line 1, line 2 and optionally a third line with minutes from the epoch (kept
// within a century, as a clock can be set). Whatever the lines hold, everything ends within
// a deadline (a set once looped for ever), the reader accepts only values in their ranges,
// and a propagation gives either a finite state or an error with zero vectors.

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orbit/Sgp4.h"
#include "orbit/Sgp4OrbitModel.h"
#include "orbit/TwoLine.h"

namespace {

constexpr double kCenturyMinutes = 100 * 525960.0;
// Processor time of this thread: the deadline holds on a machine busy with other work too. The
// slowest honest input (a resonant orbit integrated a century each way, twice) takes about a
// tenth of it.
constexpr double kDeadlineSeconds = 2.0;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

void Check(const n4::sgp4::State& s) {
  using namespace n4::sgp4;
  const bool known = s.error == kOk || s.error == kMeanEccentricity || s.error == kMeanMotion ||
                     s.error == kPerturbedEccentricity || s.error == kSemiLatusRectum || s.error == kDecayed ||
                     s.error == kFieldOutOfRange;
  if (!known) std::abort();
  for (int i = 0; i < 3; ++i) {
    if (s.error == kOk || s.error == kDecayed) {
      if (!std::isfinite(s.r[i]) || !std::isfinite(s.v[i])) std::abort();
    } else if (s.r[i] != 0 || s.v[i] != 0) {
      std::abort();
    }
  }
}

void Propagate(const n4::sgp4::Elements& elements, double minutes) {
  const n4::sgp4::Propagator p(elements);
  for (double t : {0.0, 1440.0, -1440.0, 30 * 1440.0, minutes}) Check(p.At(t));
  Check(p.AtJD(2460953.5, 0.25));  // 2025-10-05 06:00 UTC: the time since a bad epoch is bad too
  Check(p.At(minutes + 10.0 / 60.0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double started = ThreadSeconds();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string line1(NextLine(rest));
  const std::string line2(NextLine(rest));
  const std::string third(NextLine(rest));
  double minutes = std::strtod(third.c_str(), nullptr);
  if (!(std::fabs(minutes) <= kCenturyMinutes)) minutes = 0;

  n4::sgp4::Elements elements;
  if (n4::sgp4::ParseTwoLine(line1, line2, elements).empty()) {
    if (n4::sgp4::OutOfRangeField(elements) != nullptr) std::abort();
    Propagate(elements, minutes);
  }
  // As the model takes a catalogue entry: lines it cannot read keep the catalogue's epoch.
  n4::ElementSet entry;
  entry.line1 = line1;
  entry.line2 = line2;
  entry.epochJD = 2460951.5 + minutes / 1440.0;
  Propagate(n4::Sgp4ElementsOf(entry), minutes);

  if (ThreadSeconds() - started > kDeadlineSeconds) {
    std::fprintf(stderr, "element lines took longer than the deadline\n");
    std::abort();
  }
  return 0;
}
