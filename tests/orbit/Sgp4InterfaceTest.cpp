// The SGP4 interface around the model: the two-line reader, errors of element sets no orbit
// fits, time given as a split Julian date, and the turn into the program's Earth-fixed axes.
#include <gtest/gtest.h>

#include <string>

#include "orbit/Geographic.h"
#include "orbit/NamedRows.h"
#include "orbit/Sgp4.h"
#include "orbit/TwoLine.h"

namespace {

using n4::sgp4::Elements;
using n4::sgp4::Propagator;
using n4::sgp4::State;

const std::string kIssLine1 = "1 25544U 98067A   25276.49892031  .00013095  00000+0  23997-3 0  9998";
const std::string kIssLine2 = "2 25544  51.6325 130.2428 0001007 193.4972 166.5990 15.49648180531963";

// Every field of a real record, as written in it. The epoch, 2025 day 276.49892031, is
// 2025-10-03 (JD 2460951.5 at 0 h) plus the fraction.
TEST(Sgp4TwoLine, ReadsEveryField) {
  Elements e;
  ASSERT_EQ(n4::sgp4::ParseTwoLine(kIssLine1, kIssLine2, e), "");
  EXPECT_EQ(e.epochJDWhole, 2460951.5);
  EXPECT_EQ(e.epochJDFraction, 0.49892031);
  EXPECT_EQ(e.nDot, 0.00013095);
  EXPECT_EQ(e.nDDot, 0.0);
  EXPECT_DOUBLE_EQ(e.bstar, 0.23997e-3);
  EXPECT_EQ(e.inclDeg, 51.6325);
  EXPECT_EQ(e.raanDeg, 130.2428);
  EXPECT_EQ(e.ecc, 0.0001007);
  EXPECT_EQ(e.argpDeg, 193.4972);
  EXPECT_EQ(e.meanAnomalyDeg, 166.5990);
  EXPECT_EQ(e.meanMotion, 15.49648180);
}

// Epoch years and days, and the exponent fields, written into the ISS record.
struct FieldRow {
  const char* name;
  const char* epoch;     // columns 19-32
  const char* nDDot;     // columns 45-52
  const char* bstar;     // columns 54-61
  double jdWhole, jdFraction, nDDotValue, bstarValue;
};

class Sgp4TwoLineFields : public testing::TestWithParam<FieldRow> {};

TEST_P(Sgp4TwoLineFields, Read) {
  const FieldRow& row = GetParam();
  std::string line1 = kIssLine1;
  line1.replace(18, 14, row.epoch);
  line1.replace(44, 8, row.nDDot);
  line1.replace(53, 8, row.bstar);
  Elements e;
  ASSERT_EQ(n4::sgp4::ParseTwoLine(line1, kIssLine2, e), "") << line1;
  EXPECT_EQ(e.epochJDWhole, row.jdWhole);
  EXPECT_EQ(e.epochJDFraction, row.jdFraction);
  EXPECT_DOUBLE_EQ(e.nDDot, row.nDDotValue);
  EXPECT_DOUBLE_EQ(e.bstar, row.bstarValue);
}

// Julian dates of 1 January 0 h: 1957 2435839.5, 2000 2451544.5, 2024 2460310.5, 2056 2471998.5.
INSTANTIATE_TEST_SUITE_P(
    Records, Sgp4TwoLineFields,
    testing::Values(FieldRow{"Year57Is1957", "57001.00000000", " 00000-0", " 00000-0", 2435839.5, 0.0, 0.0, 0.0},
                    FieldRow{"Year56Is2056", "56001.25000000", " 00000+0", " 10000+1", 2471998.5, 0.25, 0.0, 1.0},
                    FieldRow{"Year00Is2000", "00001.50000000", " 12345-5", "-11606-4", 2451544.5, 0.5, 0.12345e-5,
                             -0.11606e-4},
                    FieldRow{"LeapYearLastDay", "24366.75000000", "-50000-1", "+20000-2", 2460310.5 + 365, 0.75,
                             -0.05, 0.002},
                    FieldRow{"BlankExponentFields", "25276.49892031", "        ", "        ", 2460951.5, 0.49892031,
                             0.0, 0.0}),
    n4::test::RowName{});

struct BadRecord {
  const char* name;
  std::string line1, line2;
};

class Sgp4TwoLineRefuses : public testing::TestWithParam<BadRecord> {};

TEST_P(Sgp4TwoLineRefuses, WithAReason) {
  Elements e;
  EXPECT_NE(n4::sgp4::ParseTwoLine(GetParam().line1, GetParam().line2, e), "");
}

INSTANTIATE_TEST_SUITE_P(
    Records, Sgp4TwoLineRefuses,
    testing::Values(BadRecord{"LinesSwapped", kIssLine2, kIssLine1},
                    BadRecord{"Line1Short", kIssLine1.substr(0, 50), kIssLine2},
                    BadRecord{"Line2Short", kIssLine1, kIssLine2.substr(0, 60)},
                    BadRecord{"OtherSatellite", kIssLine1, "2 25545" + kIssLine2.substr(7)},
                    BadRecord{"LetterInInclination", kIssLine1, kIssLine2.substr(0, 10) + "X" + kIssLine2.substr(11)},
                    BadRecord{"LetterInEccentricity", kIssLine1, kIssLine2.substr(0, 28) + "x" + kIssLine2.substr(29)},
                    BadRecord{"DayZero", kIssLine1.substr(0, 20) + "000.49892031" + kIssLine1.substr(32), kIssLine2},
                    BadRecord{"BadDragExponent", kIssLine1.substr(0, 59) + "-x" + kIssLine1.substr(61), kIssLine2}),
    n4::test::RowName{});

// Element sets no orbit fits fail before any propagation, with the code of the reason, every
// time, and with zero vectors.
struct UnfitRow {
  const char* name;
  double ecc, meanMotion;
  int error;
};

class Sgp4Unfit : public testing::TestWithParam<UnfitRow> {};

TEST_P(Sgp4Unfit, FailsAtEveryTime) {
  Elements e;
  ASSERT_EQ(n4::sgp4::ParseTwoLine(kIssLine1, kIssLine2, e), "");
  e.ecc = GetParam().ecc;
  e.meanMotion = GetParam().meanMotion;
  const Propagator p(e);
  EXPECT_EQ(p.InitError(), GetParam().error);
  for (double t : {0.0, 100.0, -100.0}) {
    const State s = p.At(t);
    EXPECT_EQ(s.error, GetParam().error);
    EXPECT_EQ(s.r[0], 0.0);
    EXPECT_EQ(s.v[2], 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Elements, Sgp4Unfit,
                         testing::Values(UnfitRow{"ZeroMeanMotion", 0.001, 0.0, n4::sgp4::kMeanMotion},
                                         UnfitRow{"NegativeMeanMotion", 0.001, -1.0, n4::sgp4::kMeanMotion},
                                         UnfitRow{"EccentricityOne", 1.0, 15.0, n4::sgp4::kMeanEccentricity},
                                         UnfitRow{"NegativeEccentricity", -0.1, 15.0, n4::sgp4::kMeanEccentricity}),
                         n4::test::RowName{});

// A split Julian date a whole number of days and minutes from the epoch is exactly that many
// minutes: the two parts are subtracted separately.
TEST(Sgp4Time, SplitJulianDateIsMinutesSinceEpoch) {
  Elements e;
  ASSERT_EQ(n4::sgp4::ParseTwoLine(kIssLine1, kIssLine2, e), "");
  const Propagator p(e);
  const struct {
    double days, fraction, minutes;
  } cases[] = {{1, 0, 1440}, {-2, 0, -2880}, {0, 0.25, 360}, {3, -0.125, 4140}};
  for (const auto& c : cases) {
    const State a = p.AtJD(e.epochJDWhole + c.days, e.epochJDFraction + c.fraction);
    const State b = p.At(c.minutes);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a.r[i], b.r[i], 1e-9) << c.minutes;
      EXPECT_NEAR(a.v[i], b.v[i], 1e-12) << c.minutes;
    }
  }
}

// TEME directions and sidereal angles -> the program's Earth-fixed axes, read as latitude and
// longitude. The equinox direction lies at longitude -GMST; TEME z is the north pole.
struct TurnRow {
  const char* name;
  double teme[3];
  double gmstDeg;
  double latitude, longitude;
};

class Sgp4EarthFixed : public testing::TestWithParam<TurnRow> {};

TEST_P(Sgp4EarthFixed, LatitudeAndLongitude) {
  const TurnRow& row = GetParam();
  double x = 0, y = 0, z = 0, latitude = 0, longitude = 0;
  n4::sgp4::TemeToEarthFixed(row.teme, row.gmstDeg, x, y, z);
  n4::LAT_LON_3D(x, y, z, latitude, longitude);
  EXPECT_NEAR(latitude, row.latitude, 1e-12);
  EXPECT_NEAR(longitude, row.longitude, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Sgp4EarthFixed,
    testing::Values(TurnRow{"EquinoxAtZeroAngle", {7000, 0, 0}, 0, 0, 0},
                    TurnRow{"EquinoxAt90", {7000, 0, 0}, 90, 0, -90},
                    TurnRow{"TemeYAtZeroAngle", {0, 7000, 0}, 0, 0, 90},
                    TurnRow{"TemeYAt30", {0, 7000, 0}, 30, 0, 60},
                    TurnRow{"NorthPole", {0, 0, 7000}, 123, 90, 0},
                    TurnRow{"FortyFiveSouthAt200", {-5000, 0, -5000}, 200, -45, -20}),
    n4::test::RowName{});

}  // namespace
