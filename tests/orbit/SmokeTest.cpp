/*
 * Requires kPi to equal 4 * atan(1) exactly, with no tolerance.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "orbit/Kepler.h"
TEST(Orbit, PiIsFourAtanOne) { EXPECT_EQ(n4::kPi, 4 * std::atan(1.0)); }
