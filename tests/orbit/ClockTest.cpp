// Reading the local clock and turning a clock reading into a Julian date.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include "orbit/NamedRows.h"
#include "orbit/Calendar.h"
#include "orbit/Clock.h"

namespace {

using n4::ClockReading;

struct Reading {
  std::int16_t date[4] = {-7, -7, -7, -7};
  std::int16_t time[4] = {-7, -7, -7, -7};
  int offset = -1;
};

Reading Read(const n4::Clock& clock) {
  const n4::Instant t = clock.Now();
  Reading r;
  r.date[1] = t.year, r.date[2] = t.month, r.date[3] = t.day;
  r.time[1] = t.hour, r.time[2] = t.minute, r.time[3] = t.second;
  r.offset = t.utcOffsetSec;
  return r;
}

// ---------------------------------------------------------------------------------------------
// DT_set on fixed clock texts. Reference: the reading rules of the clock texts (parts before
// separators, leading numeric characters, empty part reads 0, nearest integer).
struct ClockRow {
  const char* name;
  const char* dateText;
  const char* timeText;
  int expected[6];  // year, month, day, hour, minute, second
};

class DTSetTable : public testing::TestWithParam<ClockRow> {};

TEST_P(DTSetTable, FillsDateAndTime) {
  const ClockRow& row = GetParam();
  const n4::FixedClock clock(ClockReading{row.dateText, row.timeText, 32400});
  const Reading r = Read(clock);
  EXPECT_EQ(r.date[1], row.expected[0]) << "year";
  EXPECT_EQ(r.date[2], row.expected[1]) << "month";
  EXPECT_EQ(r.date[3], row.expected[2]) << "day";
  EXPECT_EQ(r.time[1], row.expected[3]) << "hour";
  EXPECT_EQ(r.time[2], row.expected[4]) << "minute";
  EXPECT_EQ(r.time[3], row.expected[5]) << "second";
  EXPECT_EQ(r.date[0], -7) << "element 0 is never written";
  EXPECT_EQ(r.time[0], -7) << "element 0 is never written";
  EXPECT_EQ(r.offset, 32400);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DTSetTable,
    testing::Values(ClockRow{"SlashedDateShortHour", "2022/07/20", "9:05:07", {2022, 7, 20, 9, 5, 7}},
                    ClockRow{"DashedDateZeroPadded", "2022-07-20", "09:05:07", {2022, 7, 20, 9, 5, 7}},
                    ClockRow{"EmptyMonthReadsZero", "2022//20", "9::07", {2022, 0, 20, 9, 0, 7}},
                    ClockRow{"MissingDayReadsZero", "2022/07", "9:05", {2022, 7, 0, 9, 5, 0}},
                    ClockRow{"EmptyTextsReadZero", "", "", {0, 0, 0, 0, 0, 0}},
                    ClockRow{"DayTakesTheRestOfTheText", "2022/07/20/31", "23:59:58:01", {2022, 7, 20, 23, 59, 58}},
                    ClockRow{"LeadingNumericCharactersOnly", "2022年/7月/20日(水)", "9時:5分:7秒",
                             {2022, 7, 20, 9, 5, 7}},
                    ClockRow{"NonNumberReadsZero", "x/7/20", "a:b:c", {0, 7, 20, 0, 0, 0}},
                    ClockRow{"DecimalsRoundToNearest", "2022/6.6/19.5", "8.5:4.4:7", {2022, 7, 20, 8, 4, 7}},
                    ClockRow{"OutOfRangeSaturates", "99999/7/20", "9:5:7", {32767, 7, 20, 9, 5, 7}}),
    n4::test::RowName{});

TEST(DTSet, ReportsTheClockOffset) {
  const n4::FixedClock clock(ClockReading{"2022/07/20", "04:00:00", -18000});
  EXPECT_EQ(Read(clock).offset, -18000);
}

// ---------------------------------------------------------------------------------------------
// ClockJD: the UT instant of a local reading, whatever the zone of the clock.

std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

double ClockJDOf(int y, int mo, int d, int h, int mi, int s, int offset) {
  const std::int16_t date[4] = {0, I16(y), I16(mo), I16(d)};
  const std::int16_t time[4] = {0, I16(h), I16(mi), I16(s)};
  return n4::ClockJD(date, time, offset);
}

// One instant, 2022-07-20 09:00:00 UT, read on clocks in four zones. Reference: the zone offsets
// themselves; tolerance two JD ulps (1e-9 day).
struct ZoneRow {
  const char* name;
  int localHour, localMinute, offsetSec;
};

class ClockJDZones : public testing::TestWithParam<ZoneRow> {};

TEST_P(ClockJDZones, SameInstantGivesSameJulianDate) {
  const ZoneRow& row = GetParam();
  const double ut = n4::GD2JD2(2022, 7, 20, 9, 0, 0, 0);
  EXPECT_NEAR(ClockJDOf(2022, 7, 20, row.localHour, row.localMinute, 0, row.offsetSec), ut, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Zones, ClockJDZones,
                         testing::Values(ZoneRow{"Japan", 18, 0, 32400}, ZoneRow{"Utc", 9, 0, 0},
                                         ZoneRow{"UtcMinus5", 4, 0, -18000},
                                         ZoneRow{"IndiaHalfHour", 14, 30, 19800}),
                         n4::test::RowName{});

// On a UTC+9 clock the Julian date must be GD2JD2 with zone flag 1, bit for bit, so that a
// machine in Japan computes exactly what the JST convention computes.
TEST(ClockJD, JapanClockEqualsJstZoneFlagBitForBit) {
  for (int day = 1; day <= 28; day += 3) {
    for (int hour = 0; hour < 24; ++hour) {
      for (int minute = 0; minute < 60; minute += 7) {
        const int second = (day * 13 + hour * 7 + minute) % 60;
        const double flagged = n4::GD2JD2(2022, I16(1 + day % 12), I16(day), I16(hour), I16(minute), I16(second), 1);
        const double clock = ClockJDOf(2022, 1 + day % 12, day, hour, minute, second, 32400);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(clock), std::bit_cast<std::uint64_t>(flagged))
            << day << ' ' << hour << ':' << minute << ':' << second;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// SystemClock in several zones, set through TZ with POSIX zone strings (no zone database needed).

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) {
      saved_ = old;
    }
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

double NowJD() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count() / 86400.0 + 2440587.5;
}

struct SystemZoneRow {
  const char* name;
  const char* tz;
  int offsetSec;
};

class SystemClockZones : public testing::TestWithParam<SystemZoneRow> {};

TEST_P(SystemClockZones, ReadingIsTheLocalTimeOfNow) {
  const SystemZoneRow& row = GetParam();
  const ScopedTimeZone zone(row.tz);
  const double before = NowJD();
  const n4::SystemClock clock;
  const n4::Instant reading = clock.Now();
  const double after = NowJD();

  EXPECT_GE(reading.year, 2000);
  EXPECT_TRUE(reading.month >= 1 && reading.month <= 12 && reading.day >= 1 && reading.day <= 31);
  EXPECT_TRUE(reading.hour >= 0 && reading.hour <= 23 && reading.minute >= 0 && reading.minute <= 59 &&
              reading.second >= 0 && reading.second <= 60);
  EXPECT_EQ(reading.utcOffsetSec, row.offsetSec);

  // The reading drops the fraction of the second, so it may lie up to one second before `before`.
  const Reading r = Read(n4::FixedClock(reading));
  const double jd = n4::ClockJD(r.date, r.time, r.offset);
  EXPECT_EQ(jd, reading.JD());
  EXPECT_GE(jd, before - 1.001 / 86400.0);
  EXPECT_LE(jd, after + 0.001 / 86400.0);
}

INSTANTIATE_TEST_SUITE_P(Zones, SystemClockZones,
                         testing::Values(SystemZoneRow{"Japan", "JST-9", 32400}, SystemZoneRow{"Utc", "UTC0", 0},
                                         SystemZoneRow{"UtcMinus5", "EST5", -18000},
                                         SystemZoneRow{"IndiaHalfHour", "IST-5:30", 19800}),
                         n4::test::RowName{});

}  // namespace
