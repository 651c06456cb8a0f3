#pragma once
// Reading numbers out of short date and time texts, and rounding them to 16-bit integers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace n4::detail {

// The value of a text that is wholly a plain decimal number: an optional sign, then digits with
// at most one decimal point and at least one digit. Blanks, letters, exponents, "inf" or "nan"
// anywhere make it not a number (nullopt).
std::optional<double> ParseDecimal(std::string_view text);

// The value of a text's leading numeric characters: blanks skipped, an optional sign, digits with
// at most one decimal point; reading stops at the first other character. No digits reads as 0.
double LeadingNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), independent of the
// floating-point rounding mode.
double RoundHalfEven(double value);

// RoundHalfEven as a 16-bit integer; nullopt when the rounded value lies outside -32768..32767
// or is not a number.
std::optional<std::int16_t> RoundToInt16(double value);

// RoundHalfEven as a 16-bit integer, saturated at the ends of the range; not-a-number gives 0.
std::int16_t RoundToInt16Saturated(double value);

}  // namespace n4::detail
