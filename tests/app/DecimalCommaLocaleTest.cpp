// Number reading and writing under a process locale whose decimal mark is a comma, as the
// program runs after its window toolkit adopts the user's locale: every number keeps '.' as
// its decimal point and has no digit grouping.

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "app/LenientNumber.h"
#include "app/NumberFormat.h"
#include "app/Numeric.h"
#include "orbit/NumberText.h"
#include "orbit/SimulatedClock.h"

namespace n4 {
namespace {

class DecimalCommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "pt_BR.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",") return;
    }
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no decimal-comma locale is installed (scripts/install-deps.sh generates de_DE.UTF-8)";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaLocale, TypedNumbersReadWithThePoint) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"180.1", 180.1}, {"137.5", 137.5}, {"-90.25", -90.25}, {"500.0", 500.0}, {"1.5e3", 1500.0},
      {"137,5", std::nullopt}, {"1.000,5", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = ParseNumeric(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_EQ(*got, *c.value) << c.text;
    }
  }
}

TEST_F(DecimalCommaLocale, FileNumbersReadWithThePoint) {
  EXPECT_EQ(LenientNumber(" .00001234"), 1.234e-5);
  EXPECT_EQ(LenientNumber("15.72125391"), 15.72125391);
  EXPECT_EQ(LenientNumber("1,5"), 1.0);  // a comma ends the number
  EXPECT_EQ(detail::ParseDecimal("12.75"), 12.75);
  EXPECT_EQ(detail::LeadingNumber("35.5x"), 35.5);
}

TEST_F(DecimalCommaLocale, PatternsWriteThePointAndNoGrouping) {
  const struct {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {-5.5875, "##0.0000 °", "-5.5875 °"},
      {12480, "#####  ", "12480  "},
      {12801, "*sum* #####", "*sum* 12801"},
      {1234567.25, "#0.0", "1234567.3"},
      {7.6543, "#0.0km/s)", "7.7km/s)"},
      {0.000123, "0.000000", "0.000123"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.pattern;
}

// The rate of the simulated clock, read from the command line and shown in the orbit
// window's title, which is set after the toolkit has started.
TEST_F(DecimalCommaLocale, ClockRateReadsAndShowsThePoint) {
  const struct {
    const char* text;
    const char* mark;
  } cases[] = {
      {"2.5", "  [simulated clock x2.5]"},
      {"1.4", "  [simulated clock x1.4]"},
      {"60", "  [simulated clock x60]"},
      {"86400", "  [simulated clock x86400]"},
  };
  for (const auto& c : cases) {
    const std::optional<double> rate = ParseRate(c.text);
    ASSERT_TRUE(rate) << c.text;
    EXPECT_EQ(SimulatedClockMark(*rate), c.mark);
  }
}

}  // namespace
}  // namespace n4
