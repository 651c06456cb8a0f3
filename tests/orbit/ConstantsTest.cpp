// The model's constants.

#include "orbit/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "orbit/Calendar.h"

namespace n4 {
namespace {

TEST(Constants, ReferenceEquinoxIsTheMarchEquinoxOf2014) {
  // 2014-03-20 16:57 UT: JD 2456736.5 (2014-03-20 0h UT, Meeus ch. 7) + 16h57m = 2456737.20625.
  EXPECT_NEAR(kRefEquinoxJD, 2456737.20625, 1e-8);
  // The same double as the UTC+9 wall-clock reading of that instant.
  EXPECT_EQ(kRefEquinoxJD, GD2JD2(2014, 3, 21, 1, 57, 0, 1));
  EXPECT_EQ(kPi, std::numbers::pi);
  EXPECT_EQ(kPi, 4 * std::atan(1.0));
  EXPECT_EQ(kEarthRadiusKm, 6378);
  EXPECT_EQ(kEarthMu, 2.975537e15);
  EXPECT_EQ(kSiderealDaySec, 86164);
  EXPECT_EQ(kSolarDaySec, 86400);
  EXPECT_EQ(kSiderealPhase0Rev, -0.79375);
  EXPECT_EQ(kObliquityDeg, 23.45);
  EXPECT_DOUBLE_EQ(kEarthRotationRevPerDay, 1.002738962907943);
}

}  // namespace
}  // namespace n4
