#include "app/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace n4 {

namespace {

constexpr int kSignificantDigits = 15;  // digits a double holds reliably

struct NumberField {
  std::size_t begin = 0;  // offset of the field in the pattern
  std::size_t end = 0;    // one past the field
  int minIntDigits = 0;   // integer digits always written
  int decimals = 0;       // decimal placeholders
  int minDecimals = 0;    // decimals always written
  bool hasPoint = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '.'; }

// The first run of placeholders holding at least one digit placeholder, with at most one
// point. Returns false when the pattern has none.
bool FindNumberField(std::string_view pattern, NumberField& field) {
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    if (!IsPlaceholder(pattern[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    bool point = false;
    bool digit = false;
    while (end < pattern.size() && IsPlaceholder(pattern[end])) {
      if (pattern[end] == '.') {
        if (point) break;
        point = true;
      } else {
        digit = true;
      }
      ++end;
    }
    if (!digit) {
      pos = end;
      continue;
    }
    field = NumberField{};
    field.begin = pos;
    field.end = end;
    field.hasPoint = point;
    std::string_view body = pattern.substr(pos, end - pos);
    std::size_t dot = body.find('.');
    std::string_view intPart = body.substr(0, dot);
    std::string_view decPart = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    // Integer digits from the leftmost "0" up to the point are always written.
    std::size_t firstZero = intPart.find('0');
    if (firstZero != std::string_view::npos) field.minIntDigits = static_cast<int>(intPart.size() - firstZero);
    field.decimals = static_cast<int>(decPart.size());
    std::size_t lastZero = decPart.rfind('0');
    if (lastZero != std::string_view::npos) field.minDecimals = static_cast<int>(lastZero + 1);
    return true;
  }
  return false;
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// round(|value| * 10^decimals) as a string of decimal digits (at least one digit), rounded
// half away from zero on the 15-significant-digit decimal form of value.
std::string ScaledDigits(double magnitude, int decimals) {
  // "d.dddddddddddddde+XX": 15 significant digits and the decimal exponent, written by
  // to_chars, which uses '.' and no grouping whatever locale the process runs in.
  char buffer[40];
  const char* const last =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1)
          .ptr;
  std::string significant;
  significant.reserve(kSignificantDigits);
  const char* p = buffer;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') significant.push_back(*p);
  int exponent = 0;
  if (p != last) {
    ++p;  // 'e'
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    std::from_chars(p, last, exponent);
    if (negative) exponent = -exponent;
  }
  // magnitude * 10^decimals = 0.<significant> * 10^kept
  const long kept = static_cast<long>(exponent) + 1 + decimals;
  if (kept < 0) return "0";
  const long n = static_cast<long>(significant.size());
  if (kept >= n) return significant + std::string(static_cast<std::size_t>(kept - n), '0');
  std::string digits(1, '0');  // a leading zero keeps a carry out of the top digit simple
  digits.append(significant, 0, static_cast<std::size_t>(kept));
  if (significant[static_cast<std::size_t>(kept)] >= '5') IncrementDigits(digits);
  return digits;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  NumberField field;
  if (!FindNumberField(pattern, field)) return std::string(pattern);
  const std::string_view prefix = pattern.substr(0, field.begin);
  const std::string_view suffix = pattern.substr(field.end);

  std::string out;
  out.reserve(pattern.size() + 24);
  if (std::isnan(value) || std::isinf(value)) {
    out.append(prefix);
    out.append(std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf"));
    out.append(suffix);
    return out;
  }

  std::string digits = ScaledDigits(std::fabs(value), field.decimals);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(digits.size()) < field.decimals + 1)
    digits.insert(0, static_cast<std::size_t>(field.decimals + 1) - digits.size(), '0');
  const std::size_t intLength = digits.size() - static_cast<std::size_t>(field.decimals);
  std::string_view intDigits(digits.data(), intLength);
  std::string_view decDigits(digits.data() + intLength, static_cast<std::size_t>(field.decimals));

  // Integer part: significant digits, then padded to the "0" placeholders.
  const std::size_t firstSignificant = intDigits.find_first_not_of('0');
  intDigits = firstSignificant == std::string_view::npos ? std::string_view{} : intDigits.substr(firstSignificant);
  // Decimals: trailing zeros beyond the "0" placeholders are dropped.
  std::size_t decLength = decDigits.size();
  while (decLength > static_cast<std::size_t>(field.minDecimals) && decDigits[decLength - 1] == '0') --decLength;

  if (value < 0 && !zero) out.push_back('-');
  out.append(prefix);
  if (static_cast<int>(intDigits.size()) < field.minIntDigits)
    out.append(static_cast<std::size_t>(field.minIntDigits) - intDigits.size(), '0');
  out.append(intDigits);
  if (field.hasPoint) out.push_back('.');
  out.append(decDigits.substr(0, decLength));
  out.append(suffix);
  return out;
}

}  // namespace n4
