// The lenient number parse of the satellite and model files.

#include "app/LenientNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace n4 {
namespace {

// Runs a table of texts through ScanNumber and LenientNumber and checks that both give the same
// value. Blanks are skipped wherever they stand, and reading stops at the first character that
// cannot continue the number. The scan is complete if it used the whole text and found a digit;
// without a digit the value is 0. LenientNumber returns the value alone, so its caller does not
// learn of an early stop.
struct NumberRow {
  const char* label;
  std::string text;
  double expected;
  bool complete;
};

void PrintTo(const NumberRow& row, std::ostream* os) { *os << row.label; }

class LenientNumberTable : public ::testing::TestWithParam<NumberRow> {};

// Expected values are the decimal value of the text up to where the parse stops, as written
// in the row; exact to the double nearest that decimal (compared with 4-ulp tolerance).
TEST_P(LenientNumberTable, ValueAndCompleteness) {
  const NumberRow& row = GetParam();
  const NumberScan scan = ScanNumber(row.text);
  EXPECT_DOUBLE_EQ(scan.value, row.expected) << "text '" << row.text << "'";
  EXPECT_EQ(scan.complete, row.complete) << "text '" << row.text << "'";
  EXPECT_DOUBLE_EQ(LenientNumber(row.text), row.expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// A sign after the digits is no exponent without an e, so "-11606-4" gives -11606 and is
// incomplete. An e without digits after it is left unread: "1e-" gives 1. Values out of range
// still count as complete, as infinity or 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, LenientNumberTable,
    ::testing::Values(
        NumberRow{"mean motion derivative, positive", " .00013095", 0.00013095, true},
        NumberRow{"mean motion derivative, negative", "-.00000275", -0.00000275, true},
        NumberRow{"drag field stops at its exponent sign", "-11606-4", -11606, false},
        NumberRow{"eccentricity digits", "0006703", 6703, true},
        NumberRow{"mean motion with leading blank", " 1.00273479", 1.00273479, true},
        NumberRow{"epoch field", "25276.49892031", 25276.49892031, true},
        NumberRow{"exponent", "1e5", 100000, true},
        NumberRow{"exponent with sign, upper case", "1E+2", 100, true},
        NumberRow{"negative exponent", "2.5e-3", 0.0025, true},
        NumberRow{"exponent without digits stops before e", "1e", 1, false},
        NumberRow{"exponent sign without digits", "1e-", 1, false},
        NumberRow{"blanks inside the digits", "1 2 . 5", 12.5, true},
        NumberRow{"blank after the sign", "- 5", -5, true},
        NumberRow{"blanks inside the exponent", "1 e 2", 100, true},
        NumberRow{"plus sign", "+7", 7, true},
        NumberRow{"trailing point", "5.", 5, true},
        NumberRow{"stops at a letter", "12abc", 12, false},
        NumberRow{"year text", "2025", 2025, true},
        NumberRow{"letters only", "abc", 0, false},
        NumberRow{"empty text", "", 0, false},
        NumberRow{"blanks only", "   ", 0, false},
        NumberRow{"point only", ".", 0, false},
        NumberRow{"sign only", "-", 0, false},
        NumberRow{"two signs", "--5", 0, false},
        NumberRow{"beyond the double range", "1e400", kInf, true},
        NumberRow{"beyond the double range, negative", "-1e400", -kInf, true},
        NumberRow{"below the smallest double", "1e-400", 0, true}),
    [](const ::testing::TestParamInfo<NumberRow>& row) {
      // Test names may hold just letters, digits and underscores, so "sign only" becomes
      // "sign_only". Labels must still differ after this.
      std::string name;
      // The cast is needed because isalnum is undefined for negative char values.
      for (const char* c = row.param.label; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The table cannot show this, because -0.0 and 0.0 compare equal there; the sign bit tells them
// apart.
TEST(LenientNumber, NegativeZeroReadsAsPlainZero) {
  EXPECT_FALSE(std::signbit(LenientNumber("-0")));
  EXPECT_FALSE(std::signbit(LenientNumber("-.000")));
}

}  // namespace
}  // namespace n4
