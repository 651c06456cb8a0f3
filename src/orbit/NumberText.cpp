/*
 * Reads plain decimal numbers from text and rounds doubles to 16-bit integers. ParseDecimal
 * demands that the whole text be a number, while LeadingNumber takes what it can from the front;
 * both measure the digits with NumericPrefix before ConvertChecked converts them. The two 16-bit
 * roundings share RoundHalfEven and differ in what they do with a value that does not fit.
 */
#include "orbit/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace n4::detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Converts sign + digits + optional point (already checked) with from_chars, which reads no
// leading "+" itself. Overflow to a value beyond double gives +-infinity.
double ConvertChecked(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    value = std::numeric_limits<double>::infinity();
  }
  (void)ptr;
  return negative ? -value : value;
}

// Length of the numeric prefix "digits [. digits]" of text (no sign), and whether it held a digit.
std::size_t NumericPrefix(std::string_view text, bool& sawDigit) {
  sawDigit = false;
  bool sawPoint = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
  }
  // A second point ends the prefix, so "1.2.3" gives 3, the length of "1.2".
  return i;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t signLength = 0;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    signLength = 1;
  }
  bool sawDigit = false;
  const std::size_t length = NumericPrefix(text.substr(signLength), sawDigit);
  // The sign and prefix must cover the whole text: "12." and ".5" pass, but ".", "1e5" and " 5" do
  // not.
  if (!sawDigit || signLength + length != text.size()) {
    return std::nullopt;
  }
  return ConvertChecked(text);
}

double LeadingNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
    ++start;
  }
  text.remove_prefix(start);
  std::size_t signLength = 0;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    signLength = 1;
  }
  bool sawDigit = false;
  const std::size_t length = NumericPrefix(text.substr(signLength), sawDigit);
  if (!sawDigit) {
    return 0;
  }
  // Whatever follows the number is ignored, so "-12.5 km" gives -12.5.
  return ConvertChecked(text.substr(0, signLength + length));
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) {
    return value;
  }
  const double lower = std::floor(value);
  const double fraction = value - lower;  // exact for |value| < 2^52
  if (fraction < 0.5) {
    return lower;
  }
  if (fraction > 0.5) {
    return lower + 1;
  }
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is
  // -3, gives -2.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<std::int16_t> RoundToInt16(double value) {
  const double rounded = RoundHalfEven(value);
  // Written as a negated range test so that NaN, which fails every comparison, is refused too. The
  // check follows the rounding: 32767.5 becomes 32768 and is refused, while -32768.5 becomes
  // -32768 and fits.
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

std::int16_t RoundToInt16Saturated(double value) {
  // NaN would slip past both limit tests below and reach the cast, which is undefined for it;
  // infinities are caught by those limits.
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = RoundHalfEven(value);
  if (rounded <= std::numeric_limits<std::int16_t>::min()) {
    return std::numeric_limits<std::int16_t>::min();
  }
  if (rounded >= std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace n4::detail
