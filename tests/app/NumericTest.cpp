// The strict number check of the values typed into the panel.

#include "app/Numeric.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace n4 {
namespace {

// Checks that ParseNumeric takes a text as one whole decimal number or returns nothing. Blanks and
// tabs around the number are accepted, but a blank inside it, a unit or a second sign refuses the
// text, where the lenient parse would read on or keep the first part. Each row gives a text and
// the value expected, or nullopt for a refusal.
struct NumericCase {
  // Used unchanged as the test's name, so it must be unique and hold letters, digits or
  // underscores.
  const char* name;
  const char* text;
  std::optional<double> value;  // nullopt: not numeric
};

class ParseNumericTable : public ::testing::TestWithParam<NumericCase> {};

TEST_P(ParseNumericTable, ReadsTheWholeTextOrNothing) {
  const NumericCase& c = GetParam();
  const std::optional<double> got = ParseNumeric(c.text);
  // Must end the test on a mismatch, because the next check dereferences both optionals.
  ASSERT_EQ(got.has_value(), c.value.has_value()) << "'" << c.text << "'";
  if (c.value) {
    // Exact comparison, with no tolerance; 0.0 and -0.0 count as equal, so the "-0" row accepts
    // either sign.
    EXPECT_EQ(*got, *c.value) << "'" << c.text << "'";
  }
}

// Hexadecimal, "inf" and "nan" are forms that strtod would accept, but they are refused here. So
// is "1e999", which overflows a double, where the lenient parse gives infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumericTable,
    ::testing::Values(NumericCase{"Decimal", "137.0", 137.0}, NumericCase{"Integer", "35", 35.0},
                      NumericCase{"Negative", "-180", -180.0}, NumericCase{"PlusSign", "+90", 90.0},
                      NumericCase{"LeadingPoint", ".5", 0.5}, NumericCase{"TrailingPoint", "5.", 5.0},
                      NumericCase{"Exponent", "1.5e3", 1500.0}, NumericCase{"ExponentUpperSigned", "25E-1", 2.5},
                      NumericCase{"BlanksAround", "  500.0  ", 500.0}, NumericCase{"TabsAround", "\t12\t", 12.0},
                      NumericCase{"NegativeZero", "-0", 0.0},
                      NumericCase{"Empty", "", std::nullopt}, NumericCase{"OnlyBlanks", "   ", std::nullopt},
                      NumericCase{"Letters", "abc", std::nullopt}, NumericCase{"TrailingLetters", "12abc", std::nullopt},
                      NumericCase{"OnlySign", "-", std::nullopt}, NumericCase{"OnlyPoint", ".", std::nullopt},
                      NumericCase{"SignPoint", "+.", std::nullopt}, NumericCase{"TwoPoints", "1.2.3", std::nullopt},
                      NumericCase{"TwoSigns", "--1", std::nullopt}, NumericCase{"BlankInside", "1 2", std::nullopt},
                      NumericCase{"BlankAfterSign", "- 1", std::nullopt}, NumericCase{"Comma", "1,000", std::nullopt},
                      NumericCase{"ExponentWithoutDigits", "1e", std::nullopt},
                      NumericCase{"ExponentOnlySign", "1e+", std::nullopt},
                      NumericCase{"ExponentWithoutMantissa", "e5", std::nullopt},
                      NumericCase{"Hexadecimal", "0x10", std::nullopt}, NumericCase{"Infinity", "inf", std::nullopt},
                      NumericCase{"NotANumber", "nan", std::nullopt}, NumericCase{"Overflow", "1e999", std::nullopt},
                      NumericCase{"FullWidthDigits", "１２", std::nullopt}, NumericCase{"Unit", "137度", std::nullopt}),
    [](const ::testing::TestParamInfo<NumericCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4
