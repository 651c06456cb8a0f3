// The sky window's pass list: its head (the model and the element set's age, with the warning
// beyond two weeks), its times written in full with their zone, and why SGP4 gives no
// position. Times are of a fixed zone (TZ set for each test, the machine's restored after).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "orbit/NamedRows.h"
#include "skyview/PassList.h"

namespace n4::skyview {
namespace {

// 2026-12-14 15:46:09 UT: 2026-12-15 00:46:09 in Tokyo.
constexpr double kAos = 1797263169;

// Scoped change of the process-wide TZ. Instances must end in reverse order of creation, since
// each puts back the value it found when it was made.
class InZone {
 public:
  explicit InZone(const char* zone) {
    // Copied into a string before setenv runs, because the pointer from getenv may no longer hold
    // the old value afterwards.
    if (const char* tz = std::getenv("TZ")) before_ = tz;
    setenv("TZ", zone, 1);
    // The C library keeps its own zone state, so a changed TZ is sure to take effect only once
    // tzset has read it.
    tzset();
  }
  ~InZone() {
    // A TZ that was absent is removed again, not left empty: an empty TZ would mean UTC instead of
    // the machine's default zone.
    if (before_)
      setenv("TZ", before_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> before_;
};

struct TimeRow {
  const char* name;
  const char* zone;
  double unixSec;
  const char* text;
  TimeForm form = TimeForm::DateAndTime;
};

class LocalTimes : public ::testing::TestWithParam<TimeRow> {};

TEST_P(LocalTimes, ZeroPaddedWithTheZone) {
  // A named object, so the zone stays in force while the next line formats the time.
  const InZone zone(GetParam().zone);
  EXPECT_EQ(LocalTimeText(GetParam().unixSec, GetParam().form), GetParam().text);
}

// kAos - 0.6 ends in 8.4 s and gives :08, while kAos + 21 is 00:46:30 and goes up to 00:47. In
// POSIX zone strings the sign is reversed: "-5:45" lies east of Greenwich and "3" lies west, so
// midnight UTC becomes 21:00 the day before.
INSTANTIATE_TEST_SUITE_P(
    Rows, LocalTimes,
    ::testing::Values(TimeRow{"tokyo_abbreviation", "Asia/Tokyo", kAos, "2026-12-15 00:46:09 JST"},
                      TimeRow{"rounded_to_the_second", "Asia/Tokyo", kAos - 0.6, "2026-12-15 00:46:08 JST"},
                      TimeRow{"time_only", "Asia/Tokyo", kAos, "00:46:09 JST", TimeForm::TimeOnly},
                      TimeRow{"to_the_minute", "Asia/Tokyo", kAos + 21, "2026-12-15 00:47 JST", TimeForm::DateAndMinute},
                      TimeRow{"utc", "UTC", kAos, "2026-12-14 15:46:09 UTC"},
                      // A zone whose abbreviation is a number ("+04"): its offset instead.
                      TimeRow{"numeric_abbreviation", "Asia/Dubai", 1759536000, "2025-10-04 04:00:00 UTC+04:00"},
                      TimeRow{"offset_only", "<+0545>-5:45", 1759536000, "2025-10-04 05:45:00 UTC+05:45"},
                      TimeRow{"west_of_greenwich", "<-03>3", 1759536000, "2025-10-03 21:00:00 UTC-03:00"}),
    test::RowName{});

// Culmination 324 s after kAos is 00:51:33 in Tokyo, and LOS at 650 s is 00:56:59; the list also
// prints that 650 as the duration.
sky::Pass APass() {
  sky::Pass p;
  p.aosUnix = kAos;
  p.aosAzimuthDeg = 220.4;
  p.culminationUnix = kAos + 324;
  p.culminationElevationDeg = 65.8;
  p.culminationAzimuthDeg = 135.3;
  p.losUnix = kAos + 650;
  p.losAzimuthDeg = 50.5;
  p.visible = true;
  return p;
}

TEST(PassList, HeadTellsTheModelAndTheAgeAndEveryTimeItsZone) {
  const InZone zone("Asia/Tokyo");
  sky::PassSearch search;
  search.passes = {APass()};
  const PassListHead head{2, 10, kAos - 3600, 1.26};
  // The name's padding is trimmed, and the age 1.26 is shown as 1.3. The last argument is SGP4's
  // error code, 0 for none.
  EXPECT_EQ(PassListText("ISS (ZARYA)             ", search, head, 0),
            "ISS (ZARYA)  (2日間, 最低仰角 10.0°)\r\n"
            "SGP4, 軌道要素 1.3日前 (2026-12-14 23:46 JST)\r\n"
            "1. AOS 2026-12-15 00:46:09 JST 220.4°\r\n"
            "   最大 00:51:33 JST 仰角 65.8° 方位 135.3°\r\n"
            "   LOS 00:56:59 JST 50.5°  650秒  可視\r\n");
}

struct AgeRow {
  const char* name;
  // Negative when the search starts before the set's epoch.
  double ageDays;
  const char* ageLine;  // the head's second line
  bool warned;
};

class AgeHead : public ::testing::TestWithParam<AgeRow> {};

TEST_P(AgeHead, OldElementSetsAreSaidToBeOld) {
  const InZone zone("UTC");
  const std::string text = PassListText("X", sky::PassSearch{}, {1, 0, 1797206400, GetParam().ageDays}, 0);
  EXPECT_NE(text.find(std::string("\r\nSGP4, ") + GetParam().ageLine + " (2026-12-14 00:00 UTC)\r\n"),
            std::string::npos)
      << text;
  // Compared as a bool, so a needless warning fails as well as a missing one.
  EXPECT_EQ(text.find("元期から2週間を超える予報は信頼できません\r\n") != std::string::npos, GetParam().warned) << text;
}

// Ages of 14 and 14.2 print alike but only the second warns, so the limit is tested on the
// unrounded size, whichever side of the epoch. The exact tie 2.25 must give 2.3, where printf's
// usual half-to-even rounding would give 2.2.
INSTANTIATE_TEST_SUITE_P(Rows, AgeHead,
                         ::testing::Values(AgeRow{"fresh", 0.4, "軌道要素 0.4日前", false},
                                           AgeRow{"two_weeks", 14, "軌道要素 14日前", false},
                                           AgeRow{"beyond_two_weeks", 14.2, "軌道要素 14日前", true},
                                           AgeRow{"a_year_and_more", 436.6, "軌道要素 437日前", true},
                                           AgeRow{"before_the_epoch", -2.25, "軌道要素 2.3日後", false},
                                           AgeRow{"long_before_the_epoch", -1171.4, "軌道要素 1171日後", true}),
                         test::RowName{});

TEST(PassList, SaysWhySgp4GivesNoPosition) {
  const InZone zone("UTC");
  const PassListHead head{2, 0, 1797206400, 3};
  sky::PassSearch refused;
  refused.outcome = sky::PassOutcome::NoPosition;
  // Lost at the very start means no position at all, so the text gives the reason without a time.
  refused.lostUnix = head.startUnix;
  EXPECT_NE(PassListText("BAD", refused, head, 1).find("\r\nSGP4 で位置を計算できません: 平均離心率が 0 から 1 の範囲にありません\r\n"),
            std::string::npos);

  sky::PassSearch decayed = refused;
  // Lost two hours in: the text now names the moment, 02:00:00, and puts the reason for code 6 on
  // its own line.
  decayed.lostUnix = head.startUnix + 7200;
  EXPECT_NE(PassListText("LOW", decayed, head, 6)
                .find("\r\n位置を計算できません: 2026-12-14 02:00:00 UTC 以降\r\n落下しています (地心距離が地球半径未満)\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace n4::skyview
