// Kepler's equation and the clamped arc cosine.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "orbit/NamedRows.h"
#include "orbit/Kepler.h"

namespace {

using n4::kPi;
using n4::M2E_set;

// ---------------------------------------------------------------------------------------------
// M2E_set on single values. References: Kepler's equation E - e sin E = M; M = -10, e = 0.1 solved
// independently (Newton to convergence) to 348.8966 and M = 190, e = 0.5 to 186.6717; the
// apsides M = 0 and 180 are fixed points.
struct KeplerRow {
  const char* name;
  double M, e;
  double expectedM;  // the caller's variable afterwards
  double expectedE;
  double tolerance;  // deg
};

class M2ESetTable : public testing::TestWithParam<KeplerRow> {};

TEST_P(M2ESetTable, SolvesKeplersEquation) {
  const KeplerRow& row = GetParam();
  double M = row.M;
  const double E = M2E_set(M, row.e);
  EXPECT_EQ(M, row.expectedM);
  EXPECT_NEAR(E, row.expectedE, row.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, M2ESetTable,
    testing::Values(KeplerRow{"NegativeMeanAnomalyWrapsAndIsWrittenBack", -10, 0.1, 350, 348.8966, 5e-5},
                    KeplerRow{"CircularGivesMeanAnomaly", 123.456, 0, 123.456, 123.456, 1e-12},
                    KeplerRow{"CircularUpperHalf", 287.5, 0, 287.5, 287.5, 1e-12},
                    KeplerRow{"PerigeeLowEccentricity", 0, 0.1, 0, 0, 1e-12},
                    KeplerRow{"PerigeeHighEccentricity", 0, 0.99, 0, 0, 1e-12},
                    KeplerRow{"ApogeeLowEccentricity", 180, 0.1, 180, 180, 1e-12},
                    KeplerRow{"ApogeeHighEccentricity", 180, 0.99, 180, 180, 1e-12},
                    KeplerRow{"MinusThreeSixtyBecomesZero", -360, 0.5, 0, 0, 1e-12},
                    KeplerRow{"UpperHalfStaysAbove180", 190, 0.5, 190, 186.6717, 5e-5}),
    n4::test::RowName{});

// E from 30 Newton steps satisfies Kepler's equation for the eccentricities the element sets
// hold. Residual tolerance 1e-12 rad (the equation itself is evaluated in double).
TEST(M2ESet, SatisfiesKeplersEquationOverSweep) {
  for (const double e : {0.0, 0.001, 0.05, 0.3, 0.6, 0.8, 0.9, 0.95, 0.99}) {
    for (double M0 = -359.75; M0 < 360; M0 += 0.5) {
      double M = M0;
      const double E = M2E_set(M, e);
      const double Er = E * kPi / 180;
      ASSERT_NEAR(Er - e * std::sin(Er), M * kPi / 180, 1e-12) << "M " << M0 << " e " << e;
      ASSERT_GE(M, 0);
      ASSERT_LT(M, 360);
      // Lower half of the orbit in [0, 180], upper half in (180, 360).
      if (M <= 180) {
        ASSERT_GE(E, 0);
        ASSERT_LE(E, 180);
      } else {
        ASSERT_GT(E, 180);
        ASSERT_LT(E, 360);
      }
    }
  }
}

// The solver may stop once a step leaves E unchanged; the result must still equal thirty
// literal Newton steps bit for bit, for any M and e (up to 0.99).
double ThirtyLiteralSteps(double& M, double e) {
  if (M < 0) {
    M = M + 360;
  }
  double E = (M >= 0 && M <= 180) ? 90 : 270;
  for (int step = 0; step < 30; ++step) {
    const double Er = E * kPi / 180;
    const double Mr = M * kPi / 180;
    E = (Er - (Mr - Er + e * std::sin(Er)) / (e * std::cos(Er) - 1)) * 180 / kPi;
  }
  return E;
}

TEST(M2ESet, EarlyStopEqualsThirtyStepsBitForBit) {
  for (const double e : {0.0, 1e-7, 0.0001, 0.01, 0.1, 0.25, 0.5, 0.7, 0.85, 0.9, 0.95, 0.97, 0.99}) {
    for (double M0 = -359.9; M0 < 360; M0 += 0.37) {
      double solverM = M0;
      double literalM = M0;
      const double solverE = M2E_set(solverM, e);
      const double literalE = ThirtyLiteralSteps(literalM, e);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(solverE), std::bit_cast<std::uint64_t>(literalE))
          << "M " << M0 << " e " << e << ": " << solverE << " vs " << literalE;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(solverM), std::bit_cast<std::uint64_t>(literalM));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Acos. References: exact angles of the unit circle; tolerance 1e-15 rad (a few ulps of pi).
struct AcosRow {
  const char* name;
  double x;
  double expected;
};

class AcosTable : public testing::TestWithParam<AcosRow> {};

TEST_P(AcosTable, GivesTheAngle) {
  const AcosRow& row = GetParam();
  const double x = row.x;
  EXPECT_NEAR(n4::Acos(x), row.expected, 1e-15);
  EXPECT_EQ(x, row.x) << "argument unchanged";
}

INSTANTIATE_TEST_SUITE_P(Values, AcosTable,
                         testing::Values(AcosRow{"Zero", 0, kPi / 2}, AcosRow{"NegativeZero", -0.0, kPi / 2},
                                         AcosRow{"One", 1, 0}, AcosRow{"AboveOneClamped", 1.5, 0},
                                         AcosRow{"JustAboveOneFromRounding", 1 + 2.2e-16, 0},
                                         AcosRow{"MinusOne", -1, kPi}, AcosRow{"BelowMinusOneClamped", -1.5, kPi},
                                         AcosRow{"JustBelowMinusOneFromRounding", -1 - 2.2e-16, kPi},
                                         AcosRow{"Half", 0.5, kPi / 3}, AcosRow{"MinusHalf", -0.5, 2 * kPi / 3}),
                         n4::test::RowName{});

// Inside (-1, 1) the result is the arc cosine: compared with std::acos within 1e-15 rad.
TEST(Acos, MatchesArcCosineInsideTheRange) {
  for (double x = -0.999; x < 1; x += 0.001) {
    ASSERT_NEAR(n4::Acos(x), std::acos(x), 1e-15) << x;
  }
}

}  // namespace
