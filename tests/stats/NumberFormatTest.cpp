// Number patterns of the shown and written texts. Expected texts are worked by hand from
// the pattern rules: "0" always a digit, "#" a significant digit only, rounding half away
// from zero to the decimals shown, literal characters copied as they are. Exact match.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/NumberFormat.h"

namespace n4 {
namespace {

struct FormatCase {
  const char* name;
  double value;
  const char* pattern;
  const char* expected;
};

class FormatNumberTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, WritesExpectedText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

const FormatCase kCases[] = {
    // Angles of the information labels: four decimals, degree sign (UTF-8) passed through.
    {"DegreesZero", 0.0, "##0.0000 °", "0.0000 °"},
    {"DegreesRoundsHalfUp", 123.45675, "##0.0000 °", "123.4568 °"},
    {"DegreesNegative", -45.5, "##0.0000 °", "-45.5000 °"},
    {"DegreesTinyNegativeHasNoSign", -0.00001, "##0.0000 °", "0.0000 °"},
    {"DegreesNegativeHalfAwayFromZero", -0.00005, "##0.0000 °", "-0.0001 °"},
    {"DegreesCarryIntoIntegerPart", 179.99995, "##0.0000 °", "180.0000 °"},
    {"DegreesNegativeCarry", -179.99996, "##0.0000 °", "-180.0000 °"},
    {"DegreesWiderThanPattern", 1234.5, "##0.0000 °", "1234.5000 °"},
    // Statistics counts: the count and two blanks, only the blanks for 0.
    {"CountZeroIsBlanksOnly", 0.0, "#####  ", "  "},
    {"CountNegativeZeroIsBlanksOnly", -0.0, "#####  ", "  "},
    {"CountOne", 1.0, "#####  ", "1  "},
    {"CountCapacity", 30000.0, "#####  ", "30000  "},
    {"CountBeyondPlaceholders", 123456.0, "#####  ", "123456  "},
    {"CountNegative", -3.0, "#####  ", "-3  "},
    {"CountBelowHalfIsZero", 0.4, "#####  ", "  "},
    {"CountHalfRoundsUp", 0.5, "#####  ", "1  "},
    // One decimal, at least one integer digit.
    {"OneDecimal", 5.24, "#0.0", "5.2"},
    {"OneDecimalBelowOne", 0.04, "#0.0", "0.0"},
    {"OneDecimalAllIntegerDigits", 1234.5, "#0.0", "1234.5"},
    {"OneDecimalHalfUp", 0.05, "#0.0", "0.1"},
    {"OneDecimalHalfAwayNegative", -0.05, "#0.0", "-0.1"},
    {"OneDecimalNegativeRoundsToZero", -0.04, "#0.0", "0.0"},
    {"OneDecimalExactHalf", 2.25, "#0.0", "2.3"},
    {"DecimalFormNotBinaryNeighbour", 1.005, "0.00", "1.01"},
    {"LongitudeNegative", -179.96, "##0.0", "-180.0"},
    {"AltitudeWithUnit", 35786.04, "#####0.0km", "35786.0km"},
    {"AltitudeZeroWithUnit", 0.0, "#####0.0km", "0.0km"},
    {"SpeedWithUnitAndParenthesis", 7.66, "#0.0km/s)", "7.7km/s)"},
    {"JapaneseUnit", 5.24, "#0.0度", "5.2度"},
    {"ThreeDecimals", 7.6543, "#0.000km/s", "7.654km/s"},
    {"HugeValueAllDigits", 1e20, "#0.0", "100000000000000000000.0"},
    // Optional decimals and zero-padded integers.
    {"OptionalDecimalDropped", 1.5, "0.0#", "1.5"},
    {"OptionalDecimalKept", 1.25, "0.0#", "1.25"},
    {"OptionalDecimalRounded", 1.254, "0.0#", "1.25"},
    {"NoIntegerZeroPlaceholder", 0.5, "#.##", ".5"},
    {"PointAlwaysWritten", 5.0, "#.##", "5."},
    {"LeadingZeros", 7.0, "000", "007"},
    {"LiteralPrefix", -2.0, "v=0", "-v=2"},
    {"NoPlaceholders", 3.0, "abc", "abc"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "#####0.0km", "NaNkm"},
    {"Infinity", std::numeric_limits<double>::infinity(), "#0.0", "Inf"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "#0.0", "-Inf"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, FormatNumberTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

}  // namespace
}  // namespace n4
