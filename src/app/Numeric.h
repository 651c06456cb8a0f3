#pragma once
// Strict reading of a number typed by the user: the whole text, blanks around it allowed,
// must be a decimal number with an optional sign, decimal point and exponent.

#include <optional>
#include <string_view>

namespace n4 {

std::optional<double> ParseNumeric(std::string_view text);

}  // namespace n4
