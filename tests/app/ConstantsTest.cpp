// The start-up constants.

#include "app/Constants.h"

#include <gtest/gtest.h>

#include <numbers>

namespace n4 {
namespace {

TEST(SetConstants, ReferenceEquinoxIsTheMarchEquinoxOf2014) {
  SharedState state;
  SetConstants(state);
  // 2014-03-20 16:57 UT: JD 2456736.5 (2014-03-20 0h UT, Meeus ch. 7) + 16h57m = 2456737.20625.
  EXPECT_NEAR(state.refEquinoxJD, 2456737.20625, 1e-8);
  EXPECT_DOUBLE_EQ(state.pi, std::numbers::pi);
  EXPECT_EQ(state.earthRadius, 6378);
  EXPECT_EQ(state.earthMu, 2.975537e15);
  EXPECT_EQ(state.siderealDaySec, 86164);
  EXPECT_EQ(state.solarDaySec, 86400);
  EXPECT_EQ(state.siderealPhase0, -0.79375);
  EXPECT_EQ(state.obliquity, 23.45);
}

}  // namespace
}  // namespace n4
