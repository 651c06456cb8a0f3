#include "app/Numeric.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace n4 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten just above the first significant digit of a checked unsigned number
// ("123.4" 3, "0.05" -1, "1e999" 1000); only its sign matters to the caller.
long DecimalMagnitude(std::string_view t) {
  long integerDigits = 0, leadingFractionZeros = 0, exponent = 0;
  bool significant = false, fraction = false;
  std::size_t i = 0;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    if (t[i] == '.') {
      fraction = true;
      continue;
    }
    significant = significant || t[i] != '0';
    if (!fraction && significant) ++integerDigits;
    if (fraction && !significant) ++leadingFractionZeros;
  }
  if (i < t.size()) {
    ++i;
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < t.size(); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
    if (negative) exponent = -exponent;
  }
  return (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
}

}  // namespace

// The grammar is checked here and the digits are converted with from_chars, so the decimal
// point is '.' whatever locale the process runs in.
std::optional<double> ParseNumeric(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  const std::string_view t = text.substr(b, e - b);
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  const bool negative = t.front() == '-';
  const std::string_view body = t.front() == '+' || t.front() == '-' ? t.substr(1) : t;
  double v = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), v);
  if (end != body.data() + body.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Too large for a double is no number; too small to represent reads as zero.
    if (DecimalMagnitude(body) > 0) return std::nullopt;
    v = 0;
  } else if (error != std::errc() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

}  // namespace n4
