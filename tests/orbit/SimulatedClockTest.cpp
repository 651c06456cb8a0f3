// The simulated clock (start instant, pace, injected real time), the instants it accepts, and
// the Earth's true rotation angle.
#include <cstdio>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "orbit/Calendar.h"
#include "orbit/NamedRows.h"
#include "orbit/SiderealTime.h"
#include "orbit/SimulatedClock.h"

namespace {

// "yyyy/mm/dd hh:mm:ss" of a reading.
std::string Text(const n4::Instant& t) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}


// Runs a test body in a given POSIX time zone and puts the previous one back.
class InZone {
 public:
  explicit InZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~InZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// 2021-08-06 12:30:00 UT.
constexpr std::int64_t kLaunchDay = 1628253000;

struct InstantRow {
  const char* name;
  const char* text;
  std::optional<std::int64_t> expected;  // in zone JST-9
};

class Instants : public testing::TestWithParam<InstantRow> {};

TEST_P(Instants, ParseAsLocalOrWithTheirOffset) {
  InZone zone("JST-9");
  EXPECT_EQ(n4::ParseInstant(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Instants,
    testing::Values(InstantRow{"local_wall_clock", "2021-08-06 21:30:00", kLaunchDay},
                    InstantRow{"local_with_T", "2021-08-06T21:30:00", kLaunchDay},
                    InstantRow{"utc_Z", "2021-08-06T12:30:00Z", kLaunchDay},
                    InstantRow{"offset_colon", "2021-08-06T21:30:00+09:00", kLaunchDay},
                    InstantRow{"offset_plain", "2021-08-06T07:30:00-0500", kLaunchDay},
                    InstantRow{"offset_hours", "2021-08-06T14:30:00+02", kLaunchDay},
                    InstantRow{"leap_day", "2024-02-29 09:00:00", 1709164800},
                    InstantRow{"no_leap_day", "2023-02-29 09:00:00", std::nullopt},
                    InstantRow{"hour_24", "2021-08-06 24:00:00", std::nullopt},
                    InstantRow{"second_60", "2021-08-06 21:30:60", std::nullopt},
                    InstantRow{"short_fields", "2021-8-6 21:30:00", std::nullopt},
                    InstantRow{"date_only", "2021-08-06", std::nullopt},
                    InstantRow{"slashes", "2021/08/06 21:30:00", std::nullopt},
                    InstantRow{"trailing_text", "2021-08-06 21:30:00 JST", std::nullopt},
                    InstantRow{"bad_offset", "2021-08-06T21:30:00+24:00", std::nullopt},
                    InstantRow{"empty", "", std::nullopt}),
    n4::test::RowName{});

TEST(Instants, ALocalTimeTheZoneSkipsIsRefused) {
  InZone zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_FALSE(n4::ParseInstant("2021-03-14 02:30:00"));  // clocks jump from 2:00 to 3:00
  EXPECT_EQ(n4::ParseInstant("2021-03-14 03:30:00"), 1615707000);
}

struct ClockChangeRow {
  const char* name;
  const char* zone;
  const char* text;  // local wall clock
  std::int64_t expected;
  bool twice;  // the zone's clock shows that reading twice
};

class LocalTimesAroundAClockChange : public testing::TestWithParam<ClockChangeRow> {};

// A reading the clock shows twice when it is set back is always its earlier occurrence,
// whatever the zone and whatever time was read before it (a summer or a winter one).
TEST_P(LocalTimesAroundAClockChange, TakeTheEarlierOccurrence) {
  const ClockChangeRow& row = GetParam();
  InZone zone(row.zone);
  for (const char* before : {"", "2021-07-01 12:00:00", "2021-12-01 12:00:00"}) {
    if (*before) {
      ASSERT_TRUE(n4::ParseInstant(before));
    }
    bool twice = !row.twice;
    EXPECT_EQ(n4::ParseInstant(row.text, &twice), row.expected) << "after '" << before << "'";
    EXPECT_EQ(twice, row.twice) << "after '" << before << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTimesAroundAClockChange,
    testing::Values(
        // 02:30 CEST (UTC+2), not 02:30 CET.
        ClockChangeRow{"berlin_twice", "Europe/Berlin", "2021-10-31 02:30:00", 1635640200, true},
        ClockChangeRow{"berlin_before", "Europe/Berlin", "2021-10-31 01:30:00", 1635636600, false},
        ClockChangeRow{"berlin_after", "Europe/Berlin", "2021-10-31 03:30:00", 1635647400, false},
        // 01:30 EDT (UTC-4), not 01:30 EST; the same by the zone's rule as by its name.
        ClockChangeRow{"new_york_twice", "America/New_York", "2021-11-07 01:30:00", 1636263000, true},
        ClockChangeRow{"new_york_rule_twice", "EST5EDT,M3.2.0,M11.1.0", "2021-11-07T01:30:00", 1636263000, true},
        // Set back by half an hour: 01:45 at UTC+11, not at UTC+10:30.
        ClockChangeRow{"lord_howe_twice", "Australia/Lord_Howe", "2021-04-04 01:45:00", 1617461100, true}),
    n4::test::RowName{});

struct PaceRow {
  const char* name;
  const char* rate;  // as written on the command line
  double realSec;    // real time elapsed
  std::int64_t simulatedSec;
};

class SimulatedPace : public testing::TestWithParam<PaceRow> {};

// Real time times the rate as written, exactly, and then the fraction of a second dropped:
// products that binary fractions put just below a whole second still reach it.
TEST_P(SimulatedPace, IsRealTimeTimesTheRateAsWritten) {
  double real = 500.0;  // any origin
  const n4::SimulatedClock clock(kLaunchDay, *n4::ParseRate(GetParam().rate), [&real] { return real; });
  EXPECT_EQ(clock.NowUnixSec(), kLaunchDay);  // the first reading starts it
  real += GetParam().realSec;
  EXPECT_EQ(clock.NowUnixSec() - kLaunchDay, GetParam().simulatedSec);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SimulatedPace,
    testing::Values(PaceRow{"nine_ticks_at_1_4", "1.4", 90, 126},  // 125.99999999999999 in binary
                    PaceRow{"thousand_seconds_at_1_005", "1.005", 1000, 1005},
                    PaceRow{"half_second_dropped", "2.5", 1, 2},
                    PaceRow{"millionths", "1.000001", 1000000, 1000001},
                    PaceRow{"whole_rate", "60", 10, 600},
                    PaceRow{"fastest_for_a_century", "86400", 3.15576e9, 272657664000000}),
    n4::test::RowName{});

TEST(Rate, AcceptsOneTo86400) {
  EXPECT_EQ(n4::ParseRate("1"), 1.0);
  EXPECT_EQ(n4::ParseRate("86400"), 86400.0);
  EXPECT_EQ(n4::ParseRate("2.5"), 2.5);
  for (const char* bad : {"0", "0.5", "86401", "-5", "1e3", "", "fast", "60x"}) EXPECT_FALSE(n4::ParseRate(bad)) << bad;
}

// The reading advances rate simulated seconds per real second of the injected source and is
// read as the local wall clock of the zone, with the zone's offset at that instant.
TEST(SimulatedClock, AdvancesRateSecondsPerRealSecond) {
  InZone zone("JST-9");
  double real = 1000.0;  // any origin
  const n4::SimulatedClock clock(kLaunchDay, 60, [&real] { return real; });
  n4::Instant r = clock.Now();
  EXPECT_EQ(Text(r), "2021/08/06 21:30:00");
  EXPECT_EQ(r.utcOffsetSec, 9 * 3600);

  real += 2.5;  // 150 simulated seconds
  r = clock.Now();
  EXPECT_EQ(Text(r), "2021/08/06 21:32:30");
  real += 60 * 3;  // three real minutes: three simulated hours, past midnight
  r = clock.Now();
  EXPECT_EQ(Text(r), "2021/08/07 00:32:30");

  // The Julian date the cycle computes from the reading moves by the same amount.
  const double jd = clock.Now().JD();
  EXPECT_NEAR((jd - 2440587.5) * 86400, static_cast<double>(kLaunchDay + 150 + 3 * 3600), 1e-3);
}

// Real time before the first reading (the splash and the dialogs before tracking starts) is
// not simulated: the clock stands at its start instant until it is first read, then runs.
TEST(SimulatedClock, StandsAtItsStartUntilFirstRead) {
  double real = 0;
  const n4::SimulatedClock clock(kLaunchDay, 60, [&real] { return real; });
  real += 16 * 60 + 43;  // the splash, the update check and the panel
  EXPECT_EQ(clock.NowUnixSec(), kLaunchDay);
  real += 10;
  EXPECT_EQ(clock.NowUnixSec(), kLaunchDay + 600);
}

TEST(SimulatedClock, ReadsTheZoneOffsetOfEachInstant) {
  InZone zone("EST5EDT,M3.2.0,M11.1.0");
  double real = 0;
  // 2021-03-14 01:59:00 EST, one minute before the change to daylight-saving time.
  const n4::SimulatedClock clock(1615705140, 1, [&real] { return real; });
  EXPECT_EQ(clock.Now().utcOffsetSec, -5 * 3600);
  EXPECT_EQ(Text(clock.Now()).substr(11), "01:59:00");
  real = 120;
  EXPECT_EQ(clock.Now().utcOffsetSec, -4 * 3600);
  EXPECT_EQ(Text(clock.Now()).substr(11), "03:01:00");
}

// Greenwich mean sidereal time. References: 280.46061837 deg at 2000-01-01 12:00 UT (the
// constant term of the IAU 1982 expression); 2000-01-01 00:00 UT is 6 h 39 min 52.2719 s
// (99.9678 deg), the sidereal time at 0 h UT of the same expression.
TEST(SiderealTime, GreenwichMeanSiderealTimeOfKnownInstants) {
  EXPECT_NEAR(n4::GreenwichSiderealDeg(2451545.0), 280.46061837, 1e-7);
  EXPECT_NEAR(n4::GreenwichSiderealDeg(2451544.5), (6 + 39 / 60.0 + 52.2719 / 3600) * 15, 1e-4);
  // One solar day later the Earth has turned a little more than once: 0.98565 deg more.
  const double d = n4::GreenwichSiderealDeg(2459432.5) - n4::GreenwichSiderealDeg(2459431.5);
  EXPECT_NEAR(d < 0 ? d + 360 : d, 0.9856473, 1e-6);
  for (double jd : {2400000.5, 2451545.0, 2470000.25}) {
    const double g = n4::GreenwichSiderealDeg(jd);
    EXPECT_GE(g, 0);
    EXPECT_LT(g, 360);
  }
}

}  // namespace
