#pragma once
// The lenient number parse of the data files: blanks anywhere in the text are ignored; an
// optional sign, digits with an optional decimal point and an optional exponent (e or E,
// optional sign, digits) are taken; the parse stops at the first other character; a text
// without a number gives 0. It never fails.
//
//   " .00001234" -> 1.234e-5     "-11606-4" -> -11606 (stops at the second '-')
//   "1 2.5"      -> 12.5         "1e5" -> 100000      "1e" -> 1      "abc" -> 0
//
// A value beyond the range of a double gives +-infinity, one too small to represent gives 0.

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace n4 {

struct NumberScan {
  double value = 0;
  bool complete = false;  // a number with at least one digit, and nothing but blanks besides
};

inline NumberScan ScanNumber(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto skipBlanks = [&](std::size_t& k) {
    while (k < size && isBlank(text[k])) ++k;
  };

  std::string digits;  // the number with the blanks removed, in the grammar of from_chars
  bool negative = false;
  bool anyDigit = false;
  bool nonZeroSeen = false;
  long significantIntDigits = 0;  // integer digits from the first non-zero one
  long leadingFractionZeros = 0;  // fraction zeros before the first non-zero digit
  long exponent = 0;

  skipBlanks(i);
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    if (negative) digits += '-';
    ++i;
  }
  for (skipBlanks(i); i < size && isDigit(text[i]); ++i, skipBlanks(i)) {
    digits += text[i];
    anyDigit = true;
    nonZeroSeen = nonZeroSeen || text[i] != '0';
    if (nonZeroSeen) ++significantIntDigits;
  }
  if (i < size && text[i] == '.') {
    digits += '.';
    for (++i, skipBlanks(i); i < size && isDigit(text[i]); ++i, skipBlanks(i)) {
      digits += text[i];
      anyDigit = true;
      if (!nonZeroSeen && text[i] == '0') ++leadingFractionZeros;
      nonZeroSeen = nonZeroSeen || text[i] != '0';
    }
  }
  if (!anyDigit) return {};

  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    skipBlanks(k);
    bool expNegative = false;
    if (k < size && (text[k] == '+' || text[k] == '-')) {
      expNegative = text[k] == '-';
      ++k;
      skipBlanks(k);
    }
    if (k < size && isDigit(text[k])) {
      digits += expNegative ? "e-" : "e";
      for (; k < size && isDigit(text[k]); ++k, skipBlanks(k)) {
        digits += text[k];
        if (exponent < 1000000) exponent = exponent * 10 + (text[k] - '0');
      }
      if (expNegative) exponent = -exponent;
      i = k;
    }
  }

  NumberScan scan;
  skipBlanks(i);
  scan.complete = i == size;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), scan.value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Decimal magnitude of the first significant digit decides overflow against underflow.
    const long magnitude = (significantIntDigits > 0 ? significantIntDigits : -leadingFractionZeros) + exponent;
    scan.value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative && scan.value != 0) scan.value = -scan.value;
  } else if (error != std::errc()) {
    scan.value = 0;
  }
  if (scan.value == 0) scan.value = 0;  // no negative zero
  return scan;
}

inline double LenientNumber(std::string_view text) { return ScanNumber(text).value; }

}  // namespace n4
