// The date that netget announces.

#include "common/UpdateDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace n4::companion {
namespace {

// Runs the case with the process's zone set to tz, restoring it afterwards.
class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old, hadZone_ = true;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~LocalZone() {
    hadZone_ ? ::setenv("TZ", saved_.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string saved_;
  bool hadZone_ = false;
};

struct DateCase {
  const char* name;
  const char* tz;
  double epochJD;    // UT
  const char* expected;
};

// now = 2025-10-02 12:00:00 UT (Unix time 1759406400).
constexpr std::time_t kNow = 1759406400;

class LocalDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(LocalDate, IsTheLocalDateOfTheEpochNeverAfterNow) {
  LocalZone zone(GetParam().tz);
  EXPECT_EQ(LocalDateText(GetParam().epochJD, kNow), GetParam().expected);
}

// Julian dates: 2460950.5 is 2025-10-02 00:00 UT (JD of 1970-01-01 00:00 UT 2440587.5 plus
// 20363 days); fractions are hours / 24. 2471999.0 is 2056-01-01 12:00 UT (31411 days after
// 1970-01-01), the epoch a record whose year field reads "56" gets.
INSTANTIATE_TEST_SUITE_P(
    Epochs, LocalDate,
    ::testing::Values(DateCase{"UT_morning", "UTC0", 2460950.5 + 1.0 / 24, "2025/10/02"},
                      DateCase{"UTC_plus_9_before_15h_UT", "JST-9", 2460950.5 + 14.0 / 24, "2025/10/02"},
                      DateCase{"UTC_minus_5_before_5h_UT", "EST5", 2460950.5 + 4.0 / 24, "2025/10/01"},
                      DateCase{"epoch_after_now_counts_as_now", "UTC0", 2460950.5 + 3, "2025/10/02"},
                      DateCase{"epoch_after_now_at_UTC_plus_9", "JST-9", 2460950.5 + 3, "2025/10/02"},
                      DateCase{"broken_record_in_2056", "UTC0", 2471999.0, "2025/10/02"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::companion
