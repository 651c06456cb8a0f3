// Calendar date <-> Julian date conversions.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "orbit/NamedRows.h"
#include "orbit/Calendar.h"

namespace {

using n4::GD2JD2;
using n4::JD2GD2;

// Julian date of 00:00 UT of a proleptic Gregorian day, from the standard library's civil
// calendar (1970-01-01 00:00 UT is JD 2440587.5): an independent reference.
double ReferenceJD(std::chrono::sys_days day) { return day.time_since_epoch().count() + 2440587.5; }

// The JD ulp near 2.46e6 days is 4.7e-10 day; 1e-9 day (86 microseconds) allows two of them.
constexpr double kJdTolerance = 1e-9;

struct CalendarTime {
  int year, month, day, hour, minute, second;
  bool operator==(const CalendarTime&) const = default;
};

void PrintTo(const CalendarTime& t, std::ostream* os) {
  *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second;
}

CalendarTime ToCalendar(double jd, std::int16_t zone) {
  std::int16_t y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
  JD2GD2(jd, zone, y, mo, d, h, mi, s);
  return {y, mo, d, h, mi, s};
}

double ToJD(const CalendarTime& t, std::int16_t zone) {
  return GD2JD2(static_cast<std::int16_t>(t.year), static_cast<std::int16_t>(t.month),
                static_cast<std::int16_t>(t.day), static_cast<std::int16_t>(t.hour),
                static_cast<std::int16_t>(t.minute), static_cast<std::int16_t>(t.second), zone);
}

// ---------------------------------------------------------------------------------------------
// GD2JD2. Reference values: J2000.0 = JD 2451545.0 (2000-01-01 12:00 UT); the March equinox of
// 2014 at 2014-03-20 16:57 UT; the other days from the proleptic Gregorian civil calendar of
// <chrono> (see ReferenceJD).
struct ToJdRow {
  const char* name;
  CalendarTime calendar;
  std::int16_t zone;
  double expectedJD;
};

class GD2JD2Table : public testing::TestWithParam<ToJdRow> {};

TEST_P(GD2JD2Table, GivesTheReferenceJulianDate) {
  const ToJdRow& row = GetParam();
  EXPECT_NEAR(ToJD(row.calendar, row.zone), row.expectedJD, kJdTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, GD2JD2Table,
    testing::Values(
        ToJdRow{"MarchEquinox2014FromJst", {2014, 3, 21, 1, 57, 0}, 1, 2456737.20625},
        ToJdRow{"NewYear2022JstNineIsMidnightUt", {2022, 1, 1, 9, 0, 0}, 1, 2459580.5},
        ToJdRow{"J2000NoonUt", {2000, 1, 1, 12, 0, 0}, 0, 2451545.0},
        ToJdRow{"J2000FromJst", {2000, 1, 1, 21, 0, 0}, 1, 2451545.0},
        ToJdRow{"LeapDay2024CountsAsMonth14", {2024, 2, 29, 0, 0, 0}, 0, 2460369.5},
        ToJdRow{"DayAfterLeapDay2024", {2024, 3, 1, 0, 0, 0}, 0, 2460370.5},
        ToJdRow{"ZoneFlagOtherThanOneIsUt", {2022, 1, 1, 9, 0, 0}, 2, 2459580.875},
        ToJdRow{"Hour24AddsIntoTheSum", {2022, 1, 1, 24, 0, 0}, 0, 2459581.5},
        ToJdRow{"Day0AddsIntoTheSum", {2022, 3, 0, 0, 0, 0}, 0, 2459638.5},
        ToJdRow{"GregorianBefore1582", {1582, 10, 4, 0, 0, 0}, 0, 2299149.5},
        ToJdRow{"FirstGregorianDay", {1582, 10, 15, 0, 0, 0}, 0, 2299160.5},
        ToJdRow{"YearZeroMarch", {0, 3, 1, 0, 0, 0}, 0, 1721119.5},
        ToJdRow{"NegativeYearFebruary", {-100, 2, 28, 0, 0, 0}, 0, 1684593.5}),
    n4::test::RowName{});

// ---------------------------------------------------------------------------------------------
// JD2GD2. Same references as above; the carry rows are constructed instants 0.4 s or less
// before a whole minute.
struct ToCalendarRow {
  const char* name;
  double jd;
  std::int16_t zone;
  CalendarTime expected;
};

class JD2GD2Table : public testing::TestWithParam<ToCalendarRow> {};

TEST_P(JD2GD2Table, GivesTheCalendarDateAndTime) {
  const ToCalendarRow& row = GetParam();
  EXPECT_EQ(ToCalendar(row.jd, row.zone), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, JD2GD2Table,
    testing::Values(
        ToCalendarRow{"NewYear2022InJst", 2459580.5, 1, {2022, 1, 1, 9, 0, 0}},
        ToCalendarRow{"NewYear2022InUt", 2459580.5, 0, {2022, 1, 1, 0, 0, 0}},
        ToCalendarRow{"J2000Noon", 2451545.0, 0, {2000, 1, 1, 12, 0, 0}},
        ToCalendarRow{"MarchEquinox2014InJst", 2456737.20625, 1, {2014, 3, 21, 1, 57, 0}},
        ToCalendarRow{"MarchEquinox2014InUt", 2456737.20625, 0, {2014, 3, 20, 16, 57, 0}},
        ToCalendarRow{"JstEveningIsNextDay", 2459580.125, 1, {2022, 1, 1, 0, 0, 0}},
        ToCalendarRow{"NoJulianCalendarBranchBefore1582", 2299159.5, 0, {1582, 10, 14, 0, 0, 0}},
        ToCalendarRow{"RoundedSecondCarriesIntoMinute", 2459780.5 + (9 * 3600 + 59 * 60 + 59.6) / 86400.0, 0,
                      {2022, 7, 20, 10, 0, 0}},
        ToCalendarRow{"RoundedSecondCarriesIntoNextYear", 2459945.5 - 0.3 / 86400.0, 0, {2023, 1, 1, 0, 0, 0}},
        ToCalendarRow{"RoundedSecondCarriesInJst", 2459945.5 - 0.3 / 86400.0, 1, {2023, 1, 1, 9, 0, 0}}),
    n4::test::RowName{});

// ---------------------------------------------------------------------------------------------
// Sweeps over consecutive days against the standard library's civil calendar.

// Every day 1990-2060 at 00:00 UT and at 09:00 JST (the same instant): exact Julian dates both
// ways. Each of these sums is exact in double, so equality is required.
TEST(CalendarSweep, EveryDay1990To2060MatchesCivilCalendar) {
  using namespace std::chrono;
  for (sys_days day = sys_days{year{1990} / 1 / 1}; day <= sys_days{year{2060} / 12 / 31}; day += days{1}) {
    const year_month_day ymd{day};
    const CalendarTime utMidnight{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                                  static_cast<int>(unsigned(ymd.day())), 0, 0, 0};
    CalendarTime jstNine = utMidnight;
    jstNine.hour = 9;
    const double reference = ReferenceJD(day);
    SCOPED_TRACE(testing::PrintToString(utMidnight));
    ASSERT_EQ(ToJD(utMidnight, 0), reference);
    ASSERT_EQ(ToJD(jstNine, 1), reference);
    ASSERT_EQ(ToCalendar(reference, 0), utMidnight);
    ASSERT_EQ(ToCalendar(reference, 1), jstNine);
  }
}

// Years around 0, where floors of negative values differ from truncating division.
TEST(CalendarSweep, NegativeYearsUseFloorsOfRealValues) {
  using namespace std::chrono;
  for (sys_days day = sys_days{year{-800} / 1 / 1}; day <= sys_days{year{800} / 12 / 31}; day += days{1}) {
    const year_month_day ymd{day};
    const CalendarTime date{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                            static_cast<int>(unsigned(ymd.day())), 0, 0, 0};
    SCOPED_TRACE(testing::PrintToString(date));
    ASSERT_EQ(ToJD(date, 0), ReferenceJD(day));
    ASSERT_EQ(ToCalendar(ReferenceJD(day), 0), date);
  }
}

// JD -> calendar -> JD for whole-second instants through each day, both zone flags: the clock
// fields come back exactly (no 60th second) and the Julian date within kJdTolerance.
TEST(CalendarSweep, JulianDateRoundTripsThroughCalendar1990To2060) {
  using namespace std::chrono;
  const int secondsOfDay[] = {0, 1, 59, 7020, 32399, 32400, 43199, 45296, 86340, 86399};
  for (sys_days day = sys_days{year{1990} / 1 / 1}; day <= sys_days{year{2060} / 12 / 31}; day += days{1}) {
    for (const int secondOfDay : secondsOfDay) {
      const double jd = ReferenceJD(day) + secondOfDay / 86400.0;
      for (const std::int16_t zone : {std::int16_t{0}, std::int16_t{1}}) {
        // Expected wall clock: the UT instant shifted by nine hours for the JST flag.
        const auto instant = sys_seconds{day} + seconds{secondOfDay} + hours{zone == 1 ? 9 : 0};
        const auto wallDay = floor<days>(instant);
        const year_month_day ymd{wallDay};
        const hh_mm_ss clock{instant - wallDay};
        const CalendarTime expected{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                                    static_cast<int>(unsigned(ymd.day())), static_cast<int>(clock.hours().count()),
                                    static_cast<int>(clock.minutes().count()),
                                    static_cast<int>(clock.seconds().count())};
        const CalendarTime calendar = ToCalendar(jd, zone);
        SCOPED_TRACE(testing::PrintToString(expected));
        ASSERT_EQ(calendar, expected) << "zone flag " << zone;
        ASSERT_NEAR(ToJD(calendar, zone), jd, kJdTolerance) << "zone flag " << zone;
      }
    }
  }
}

}  // namespace
