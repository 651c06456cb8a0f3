// What the batch mode says on standard error about a pass search: the element set's age at
// the search's start (a warning beyond two weeks either way), and why SGP4 gives no position.

#include <gtest/gtest.h>

#include "control/Passes.h"
#include "orbit/NamedRows.h"

namespace n4 {
namespace {

constexpr double kStart = 1797206400;  // 2026-12-14 00:00 UTC

struct AgeRow {
  const char* name;
  double ageDays;
  const char* note;
};

class AgeNotes : public ::testing::TestWithParam<AgeRow> {};

TEST_P(AgeNotes, SayHowOld) { EXPECT_EQ(ElementAgeNote("ISS (ZARYA)   ", GetParam().ageDays, kStart), GetParam().note); }

INSTANTIATE_TEST_SUITE_P(
    Rows, AgeNotes,
    ::testing::Values(
        AgeRow{"fresh", 0.37, "ISS (ZARYA): elements 0.4 days old at 2026-12-14 00:00 UTC"},
        AgeRow{"two_weeks", 14, "ISS (ZARYA): elements 14 days old at 2026-12-14 00:00 UTC"},
        AgeRow{"old", 436.8,
               "ISS (ZARYA): elements 437 days old at 2026-12-14 00:00 UTC; predictions beyond about two weeks are "
               "unreliable"},
        AgeRow{"before_the_epoch", -20.4,
               "ISS (ZARYA): elements dated 20 days after 2026-12-14 00:00 UTC; predictions beyond about two weeks are "
               "unreliable"}),
    test::RowName{});

TEST(PassNotes, SayWhySgp4GivesNoPosition) {
  const sky::PassQuery query{kStart, 2, 0};
  sky::PassSearch search;
  search.outcome = sky::PassOutcome::NoPosition;
  search.lostUnix = kStart;
  EXPECT_EQ(PassSearchNote("BAD", search, query, 1), "BAD: SGP4 gives no position: 平均離心率が 0 から 1 の範囲にありません");
  search.lostUnix = kStart + 3600.25;
  search.passes.resize(1);
  EXPECT_EQ(PassSearchNote("LOW", search, query, 6),
            "LOW: SGP4 gives no position from 2026-12-14T01:00:00.3Z: 落下しています (地心距離が地球半径未満); "
            "passes before that are listed");
}

}  // namespace
}  // namespace n4
