// Element sets with one field of a real set changed to something no element set holds: the
// two-line reader refuses them, the SGP4 model gives them an error at every instant (no
// position, nothing that a report could count), and none of them keeps a propagation from
// ending. Also the instants far from an epoch where the drag terms carry the orbit away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbit/NamedRows.h"
#include "orbit/Sgp4.h"
#include "orbit/Sgp4OrbitModel.h"
#include "orbit/TwoLine.h"

namespace n4 {
namespace {

// The ISS (near-Earth) and EUTELSAT 7A (geosynchronous: deep space with the one-day resonance).
const std::string kIss1 = "1 25544U 98067A   25276.49892031  .00013095  00000+0  23997-3 0  9998";
const std::string kIss2 = "2 25544  51.6325 130.2428 0001007 193.4972 166.5990 15.49648180531963";
const std::string kGeo1 = "1 28187U 04008A   25276.54112646  .00000108  00000+0  00000+0 0  9996";
const std::string kGeo2 = "2 28187   5.1730  75.0565 0000944 133.3422 219.7129  1.00272992 78779";

struct HostileRow {
  const char* name;
  bool geo;            // the geosynchronous set, else the ISS
  int line;            // 1 or 2
  std::size_t column;  // first column changed, from 1
  const char* text;    // written over the columns from there
};

class HostileElements : public testing::TestWithParam<HostileRow> {
 protected:
  // The element set as the catalogue holds it: the changed lines, and an epoch the catalogue
  // read (2025 day 276).
  static ElementSet Set(const HostileRow& row) {
    ElementSet e;
    e.name = row.name;
    e.line1 = row.geo ? kGeo1 : kIss1;
    e.line2 = row.geo ? kGeo2 : kIss2;
    std::string& line = row.line == 1 ? e.line1 : e.line2;
    line.replace(row.column - 1, std::string(row.text).size(), row.text);
    e.epochJD = 2460951.5;
    e.incl = 51.6, e.meanMotion = 15.5;
    return e;
  }
};

TEST_P(HostileElements, AreRefusedAndGetAModelErrorAtEveryInstant) {
  const ElementSet set = Set(GetParam());
  sgp4::Elements read;
  EXPECT_NE(sgp4::ParseTwoLine(set.line1, set.line2, read), "") << set.line1 << "\n" << set.line2;

  const sgp4::Propagator propagator(Sgp4ElementsOf(set));
  EXPECT_EQ(propagator.InitError(), sgp4::kFieldOutOfRange);
  for (double minutes : {0.0, 1440.0, -1440.0, 5.0e6}) EXPECT_EQ(propagator.At(minutes).error, sgp4::kFieldOutOfRange);

  // Through the model, as the cycle, the positions and the statistics read it: no position.
  const std::vector<ElementSet> sets{ElementSet{}, set};
  Sgp4OrbitModel model;
  model.Prepare(sets);
  std::vector<SatState> states(2);
  const Instant now{2025, 10, 5, 6, 0, 0, 0};
  model.Propagate(now, 0, Prepare({0, 0, 30}), states);
  EXPECT_EQ(model.InertialState(1, states[1]).error, sgp4::kFieldOutOfRange);
  EXPECT_LT(states[1].altitude, 0);
}

INSTANTIATE_TEST_SUITE_P(
    OneFieldChanged, HostileElements,
    testing::Values(
        // An epoch day that reads as NaN: deep space once looped for ever in the resonance.
        HostileRow{"GeoEpochDayNan", true, 1, 21, "nan.54112646"},
        HostileRow{"IssEpochDayNan", false, 1, 21, "nan.49892031"},
        HostileRow{"GeoEpochDayInf", true, 1, 21, "inf.54112646"},
        // Orientation angles that are not numbers, or not angles the fields hold.
        HostileRow{"InclinationNan", false, 2, 9, "     nan"},
        HostileRow{"NodeInf", false, 2, 18, "     inf"},
        HostileRow{"PerigeeNan", false, 2, 35, "     nan"},
        HostileRow{"MeanAnomalyMinusInf", false, 2, 44, "    -inf"},
        HostileRow{"GeoInclinationNan", true, 2, 9, "     nan"},
        HostileRow{"InclinationOver180", false, 2, 9, "180.0001"},
        HostileRow{"NegativeNode", false, 2, 18, " -0.0001"},
        HostileRow{"MeanMotionNan", false, 2, 53, "        nan"},
        HostileRow{"MeanMotionDerivative1e300", false, 1, 34, "     1e300"},
        // Impossible epochs: a negative year, day 367, day 0.
        HostileRow{"EpochNegativeYear", false, 1, 19, "-1219.08610569"},
        HostileRow{"EpochDay367", false, 1, 19, "25367.49892031"},
        HostileRow{"EpochDayZero", true, 1, 19, "25000.54112646"},
        // Lines of two satellites.
        HostileRow{"CatalogueNumbersDiffer", false, 2, 3, "25545"}),
    test::RowName{});

// Far from the epoch the drag terms carry the ISS's mean orbit out of the Earth's reach: that is
// no position (it once was one 1e13 km away, marked as valid), and the propagation still ends.
TEST(Sgp4FarFromEpoch, AnOrbitCarriedOutOfReachHasNoPosition) {
  sgp4::Elements e;
  ASSERT_EQ(sgp4::ParseTwoLine(kIss1, kIss2, e), "");
  const sgp4::Propagator iss(e);
  const sgp4::State year1 = iss.AtJD(1721423.5, 0.0);  // 0001-01-01 0 h
  EXPECT_NE(year1.error, sgp4::kOk);
  EXPECT_NE(year1.error, sgp4::kDecayed);
  EXPECT_EQ(year1.r[0], 0.0);

  // A time that is no number is refused rather than integrated (deep space) or evaluated.
  ASSERT_EQ(sgp4::ParseTwoLine(kGeo1, kGeo2, e), "");
  const sgp4::Propagator geo(e);
  EXPECT_EQ(geo.At(std::nan("")).error, sgp4::kFieldOutOfRange);
  EXPECT_EQ(geo.At(INFINITY).error, sgp4::kFieldOutOfRange);
  EXPECT_EQ(iss.At(-INFINITY).error, sgp4::kFieldOutOfRange);
}

}  // namespace
}  // namespace n4
