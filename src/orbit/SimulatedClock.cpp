#include "orbit/SimulatedClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <string>

namespace n4 {
namespace {

// Reads exactly `digits` decimal digits at text[pos], advancing pos.
std::optional<int> Digits(std::string_view text, std::size_t& pos, int digits) {
  if (pos + static_cast<std::size_t>(digits) > text.size()) return std::nullopt;
  int value = 0;
  for (int k = 0; k < digits; ++k) {
    const char c = text[pos + static_cast<std::size_t>(k)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(digits);
  return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 to the Gregorian date y-m-d.
std::int64_t DaysFromEpoch(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The offset of the machine's zone from UT at unixSec, in seconds east.
std::int64_t ZoneOffset(std::int64_t unixSec) {
  const std::time_t t = static_cast<std::time_t>(unixSec);
  std::tm local{};
  return localtime_r(&t, &local) ? static_cast<std::int64_t>(local.tm_gmtoff) : 0;
}

// The instant at which the zone's wall clock reads `wall` (the reading as seconds from
// 1970-01-01 00:00, as if it were UT). Each offset the zone has within a day of the reading
// gives a candidate, kept when the clock really reads `wall` then. A reading the zone skips
// has none; one it shows twice (the clock set back) has two, and the earlier is taken,
// whatever the zone and whatever was read before, with *twice set.
std::optional<std::int64_t> LocalInstant(std::int64_t wall, bool* twice) {
  std::optional<std::int64_t> earliest;
  bool more = false;
  for (const std::int64_t probe : {wall - 86400, wall, wall + 86400}) {
    const std::int64_t t = wall - ZoneOffset(probe);
    if (ZoneOffset(t) != wall - t || t == earliest) continue;
    if (earliest) more = true;
    if (!earliest || t < *earliest) earliest = t;
  }
  if (twice) *twice = more;
  return earliest;
}

}  // namespace

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Instant LocalInstant(std::int64_t unixSec) {
  const std::time_t t = static_cast<std::time_t>(unixSec);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    gmtime_r(&t, &local);
    local.tm_gmtoff = 0;
  }
  auto field = [](long v) {
    return static_cast<std::int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
  };
  Instant at;
  at.year = field(local.tm_year + 1900L);
  at.month = field(local.tm_mon + 1L);
  at.day = field(local.tm_mday);
  at.hour = field(local.tm_hour);
  at.minute = field(local.tm_min);
  at.second = field(local.tm_sec);
  at.utcOffsetSec = static_cast<int>(local.tm_gmtoff);
  return at;
}

std::optional<std::int64_t> ParseInstant(std::string_view text, bool* twice) {
  if (twice) *twice = false;
  std::size_t pos = 0;
  const auto year = Digits(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  const auto month = Digits(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  const auto day = Digits(text, pos, 2);
  if (!day || pos >= text.size() || (text[pos] != ' ' && text[pos] != 'T')) return std::nullopt;
  ++pos;
  const auto hour = Digits(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = Digits(text, pos, 2);
  if (!minute || !Expect(text, pos, ':')) return std::nullopt;
  const auto second = Digits(text, pos, 2);
  if (!second) return std::nullopt;
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 59)
    return std::nullopt;
  const std::int64_t wall = DaysFromEpoch(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;

  if (pos == text.size()) return LocalInstant(wall, twice);
  if (text.substr(pos) == "Z") return wall;
  const char sign = text[pos++];
  if (sign != '+' && sign != '-') return std::nullopt;
  const auto offHour = Digits(text, pos, 2);
  if (!offHour) return std::nullopt;
  int offMinute = 0;
  if (pos < text.size()) {
    Expect(text, pos, ':');
    const auto m = Digits(text, pos, 2);
    if (!m || pos != text.size()) return std::nullopt;
    offMinute = *m;
  }
  if (*offHour > 23 || offMinute > 59) return std::nullopt;
  const int offset = (*offHour * 3600 + offMinute * 60) * (sign == '-' ? -1 : 1);
  return wall - offset;
}

// Number texts are read and written with from_chars and to_chars, which use '.' whatever
// locale the process runs in (the window toolkit adopts the user's, perhaps with a comma).

std::optional<double> ParseRate(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  double rate = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
  if (error != std::errc() || end != text.data() + text.size() || !(rate >= 1 && rate <= 86400)) return std::nullopt;
  return rate;
}

std::string SimulatedClockMark(double rate) {
  char number[32];
  // Six significant digits, no trailing zeros: "60", "2.5".
  const auto [end, error] = std::to_chars(number, number + sizeof number, rate, std::chars_format::general, 6);
  return "  [simulated clock x" + std::string(number, error == std::errc() ? end : number) + "]";
}

SimulatedClock::SimulatedClock(std::int64_t startUnixSec, double rate, RealSeconds real)
    : start_(startUnixSec), rate_(rate), real_(std::move(real)) {
  // The shortest decimal fraction that is this rate (a rate read from "1.4" is 14/10).
  rateDenominator_ = 1;
  while (rateDenominator_ < 1000000 &&
         static_cast<double>(std::llround(rate * static_cast<double>(rateDenominator_))) /
                 static_cast<double>(rateDenominator_) !=
             rate)
    rateDenominator_ *= 10;
  rateNumerator_ = std::llround(rate * static_cast<double>(rateDenominator_));
}

std::int64_t SimulatedClock::NowUnixSec() const {
  const double real = real_();
  if (!realOrigin_) realOrigin_ = real;
  const std::int64_t realMs = std::llround((real - *realOrigin_) * 1000);
  // realMs * numerator / denominator, split so that no product leaves 64 bits (real time of
  // centuries, rates up to 86400 with six decimals).
  const std::int64_t whole = realMs / rateDenominator_, part = realMs % rateDenominator_;
  const std::int64_t simulatedMs = whole * rateNumerator_ + part * rateNumerator_ / rateDenominator_;
  return start_ + simulatedMs / 1000;  // steady real time never goes back: no negative part
}

Instant SimulatedClock::Now() const { return LocalInstant(NowUnixSec()); }

}  // namespace n4
