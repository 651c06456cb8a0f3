#pragma once
// Number patterns for the texts the program shows and writes.
//
// A pattern holds one number field made of the placeholders "0" (a digit always shown),
// "#" (a digit shown only when significant) and at most one "." (the decimal point);
// every other character before or after the field is written as it is, byte for byte
// (so UTF-8 text such as " °" or "km/s)" passes through). Examples: "##0.0000 °",
// "#####  ", "#0.0km/s)".

#include <string>
#include <string_view>

namespace n4 {

// Writes value with pattern.
// - The value is rounded to the number of decimal placeholders, half away from zero,
//   on its 15-significant-digit decimal form (so 1.005 with "0.00" gives "1.01", as the
//   user reads the number, not 1.00 from its binary neighbour 1.00499999...).
// - Integer digits: all significant digits are written, however few placeholders the
//   pattern has (1234.5 with "#0.0" gives "1234.5"); the "0" placeholders set the least
//   number of digits, padded with leading zeros; with only "#" a zero integer part
//   writes nothing (0 with "#####  " gives "  ").
// - Decimals: "0" decimals are always written; trailing "#" decimals are dropped when
//   they are zero. The point is written whenever the pattern has one.
// - A "-" stands at the very start for a negative value, but not when the value rounds
//   to zero (-0.00001 with "##0.0000 °" gives "0.0000 °").
// - NaN and infinities write "NaN", "Inf" or "-Inf" in place of the number field.
// - A pattern without any placeholder is written as it is.
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace n4
