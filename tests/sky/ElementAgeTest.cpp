// How old element sets are at an instant (the catalogue's median epoch, a satellite's age),
// and the track of the landmark's sky for an element set SGP4 refuses: no position from the
// start, and its error code for the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sky/ElementAge.h"
#include "sky/Sky.h"

namespace {

using namespace n4::sky;

std::vector<n4::ElementSet> WithEpochs(const std::vector<double>& epochs) {
  std::vector<n4::ElementSet> entries(1);  // entry 0 is not a satellite
  entries[0].epochJD = 1e9;                // and is never counted
  for (double jd : epochs) {
    n4::ElementSet e;
    e.epochJD = jd;
    entries.push_back(e);
  }
  return entries;
}

TEST(ElementAge, TheCataloguesMedianEpoch) {
  EXPECT_EQ(MedianEpochJD(WithEpochs({})), std::nullopt);
  EXPECT_EQ(MedianEpochJD(WithEpochs({2460000.25})), 2460000.25);
  EXPECT_EQ(MedianEpochJD(WithEpochs({2460003, 2459000, 2460001})), 2460001);
  // An even count: halfway between the two middle epochs; one very old set moves nothing.
  EXPECT_EQ(MedianEpochJD(WithEpochs({2460004, 2460001, 2450000, 2460002})), 2460001.5);
}

TEST(ElementAge, DaysFromTheEpochToTheInstant) {
  n4::ElementSet e;
  e.epochJD = 2440587.5 + 20000;                 // 20000 days after 1970-01-01 00:00 UT
  EXPECT_DOUBLE_EQ(ElementAgeDays(e, 20437 * 86400.0), 437);
  EXPECT_DOUBLE_EQ(ElementAgeDays(e, 19998 * 86400.0 + 43200), -1.5);
  EXPECT_FALSE(AgeUnreliable(14));
  EXPECT_FALSE(AgeUnreliable(-14));
  EXPECT_TRUE(AgeUnreliable(14.01));
  EXPECT_TRUE(AgeUnreliable(-437));
}

TEST(SkyTrack, AnElementSetSgp4RefusesHasNoPositionAndSaysWhy) {
  n4::ElementSet e;  // no two lines: SGP4 takes the catalogue's fields
  e.name = "HYPERBOLIC";
  e.epochJD = 2460950.5;
  e.incl = 51.6, e.ecc = 1.2, e.meanMotion = 15.5;
  const auto track = MakeSkyTrack(e);
  const double start = (e.epochJD - 2440587.5) * 86400;
  EarthFixed r;
  EXPECT_FALSE(track->EarthFixedAt(start, r));
  EXPECT_EQ(track->ModelErrorAt(start), 7);  // an eccentricity no two-line field holds
  EXPECT_EQ(std::string(ModelErrorText(7)), "軌道要素の値が2行形式で書ける範囲にありません");
  EXPECT_EQ(std::string(ModelErrorText(1)), "平均離心率が 0 から 1 の範囲にありません");
  const PassSearch found = FindPasses(*track, {35, 137, 0}, {start, 1, 0});
  EXPECT_EQ(found.outcome, PassOutcome::NoPosition);
  EXPECT_EQ(found.lostUnix, start);
  EXPECT_TRUE(found.passes.empty());
}

}  // namespace
