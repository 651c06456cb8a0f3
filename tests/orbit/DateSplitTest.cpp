// Splitting of date/time texts into numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orbit/NamedRows.h"
#include "orbit/Calendar.h"

namespace {

constexpr std::int16_t kUntouched = -1;  // no stored value can be negative ("-" separates)

struct SplitRow {
  const char* name;
  std::int16_t n;
  std::string text;
  std::size_t valuesSize;              // elements 0..size-1; the upper index is size-1
  std::vector<std::int16_t> expected;  // values[1..] after the call, kUntouched where nothing was stored
  std::int16_t status;
};

class DTSplitTable : public testing::TestWithParam<SplitRow> {};

TEST_P(DTSplitTable, StoresValuesAndStatus) {
  const SplitRow& row = GetParam();
  std::vector<std::int16_t> values(row.valuesSize, kUntouched);
  std::int16_t status = 99;
  n4::DT_split(row.n, row.text, values, status);
  EXPECT_EQ(status, row.status);
  EXPECT_EQ(values[0], kUntouched) << "element 0 is never written";
  const std::vector<std::int16_t> stored(values.begin() + 1, values.end());
  EXPECT_EQ(stored, row.expected);
}

constexpr std::int16_t U = kUntouched;

// Reference: the splitting rules of the update check's date texts; rows marked as choices
// follow this implementation's reading of "decimal number" and "16-bit integer".
INSTANTIATE_TEST_SUITE_P(
    Examples, DTSplitTable,
    testing::Values(
        SplitRow{"DateAndTimeSixValues", 6, "2022/07/20 12:34:56", 7, {2022, 7, 20, 12, 34, 56}, 0},
        SplitRow{"DashedDate", 3, "2022-7-20", 4, {2022, 7, 20}, 0},
        SplitRow{"RunsOfSeparatorsCountAsOne", 3, "2022//07  20", 4, {2022, 7, 20}, 0},
        SplitRow{"PartsAfterTheNthAreIgnored", 3, "2022/07/20 10:00", 4, {2022, 7, 20}, 0},
        SplitRow{"ScanStopsBeforeABadExtraPart", 3, "2022/07/20 xx", 4, {2022, 7, 20}, 0},
        SplitRow{"TooFewPartsKeepStoredValues", 3, "2022/07", 4, {2022, 7, U}, 1},
        SplitRow{"NonNumberStopsAfterStoredYear", 3, "2022/Jul/20", 4, {2022, U, U}, 1},
        SplitRow{"CountTwoRejected", 2, "2022/07", 4, {U, U, U}, 1},
        SplitRow{"CountSevenRejected", 7, "2022/07/20 12:34:56 7", 8, {U, U, U, U, U, U, U}, 1},
        SplitRow{"EmptyTextRejected", 3, "", 4, {U, U, U}, 1},
        SplitRow{"ValuesUpperIndexBelowNRejected", 3, "2022/07/20", 3, {U, U}, 1},
        SplitRow{"ValuesLargerThanNeededKeepTheRest", 3, "2022/07/20", 6, {2022, 7, 20, U, U}, 0},
        SplitRow{"LeadingAndTrailingSeparators", 3, " /2022/07/20: ", 4, {2022, 7, 20}, 0},
        SplitRow{"OnlySeparators", 3, "/-: ", 4, {U, U, U}, 1},
        SplitRow{"HalvesRoundToEven", 3, "2022/6.5/20.5", 4, {2022, 6, 20}, 0},
        SplitRow{"HalvesRoundToEvenUpward", 3, "2022/7.5/21.5", 4, {2022, 8, 22}, 0},
        SplitRow{"NonHalvesRoundToNearest", 3, "2022.4/6.6/.7", 4, {2022, 7, 1}, 0},
        SplitRow{"TrailingPointIsANumber", 3, "2022./7/20", 4, {2022, 7, 20}, 0},
        SplitRow{"PlusSignIsANumber", 3, "+2022/7/20", 4, {2022, 7, 20}, 0},
        SplitRow{"TwoPointsAreNotANumber", 3, "2022/7.1.2/20", 4, {2022, U, U}, 1},
        SplitRow{"ExponentIsNotANumber", 3, "2e3/7/20", 4, {U, U, U}, 1},
        SplitRow{"InfinityIsNotANumber", 3, "inf/7/20", 4, {U, U, U}, 1},
        SplitRow{"TabIsNotASeparator", 3, "2022/07\t/20", 4, {2022, U, U}, 1},
        SplitRow{"LargestSixteenBitValue", 3, "32767/7/20", 4, {32767, 7, 20}, 0},
        SplitRow{"BeyondSixteenBitsFails", 3, "2022/32768/20", 4, {2022, U, U}, 1},
        SplitRow{"HugeDigitRunFails", 3, std::string(400, '9') + "/7/20", 4, {U, U, U}, 1}),
    n4::test::RowName{});

// The scan reads from the caller's text only: a text that is a view into a longer buffer
// must not read past its end.
TEST(DTSplit, ReadsOnlyTheGivenTextView) {
  const std::string buffer = "2022/07/20 12:34:56";
  std::array<std::int16_t, 4> values{U, U, U, U};
  std::int16_t status = 99;
  n4::DT_split(3, std::string_view(buffer).substr(0, 9), values, status);  // "2022/07/2"
  EXPECT_EQ(status, 0);
  EXPECT_EQ(values, (std::array<std::int16_t, 4>{U, 2022, 7, 2}));
}

}  // namespace
