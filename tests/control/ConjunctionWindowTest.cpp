// The close approaches window: the list's order, an approach chosen (the clock at its TCA, the
// two objects marked, one made the search's centre), the save equal to the batch CSV, and a
// screening stopped by cancel or by closing the window.

#include <sstream>

#include "control/Batch.h"
#include "control/ConjunctionWindow.h"
#include "control/ControlFixture.h"
#include "ui/Names.h"

namespace n4::control_test {
namespace {

// Two circular orbits 500 km up, at 30° and 120°, both at their ascending node on the same
// line at the epoch (64 s after the tests' clock): they cross there, and again at each node
// while their drift apart is small.
constexpr std::string_view kCrossing =
    "CROSSING-A              \n"
    "1 90001U 22001A   22201.15000000  .00000000  00000-0  00000-0 0  9990\n"
    "2 90001  30.0000   0.0000 0001000   0.0000   0.0000 15.21000000    10\n"
    "CROSSING-B              \n"
    "1 90002U 22001B   22201.15000000  .00000000  00000-0  00000-0 0  9990\n"
    "2 90002 120.0000   0.0000 0001000   0.0000   0.0000 15.21000000    10\n";

constexpr ui::Rgb kMarkColour{255, 0, 255};
const char* const kWindow = ui::kConjunctionWindow;

TEST(ConjunctionOrderTest, EachColumnSortsBothWaysAndTiesKeepTheTimeOrder) {
  // By TCA as the screening gives them; two share a miss distance, two a speed.
  const std::vector<screening::Conjunction> events = {
      {0, 1, 1000, 3.0, 7.0}, {0, 2, 2000, 1.0, 9.0}, {1, 2, 3000, 3.0, 2.0}, {0, 1, 4000, 0.5, 7.0}};
  const struct {
    ConjunctionColumn column;
    bool descending;
    std::vector<std::size_t> order;
  } cases[] = {
      {ConjunctionColumn::Time, false, {0, 1, 2, 3}},  {ConjunctionColumn::Time, true, {3, 2, 1, 0}},
      {ConjunctionColumn::Miss, false, {3, 1, 0, 2}},  {ConjunctionColumn::Miss, true, {2, 0, 1, 3}},
      {ConjunctionColumn::Speed, false, {2, 0, 3, 1}}, {ConjunctionColumn::Speed, true, {1, 3, 0, 2}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConjunctionOrder(events, {c.column, c.descending}), c.order)
        << static_cast<int>(c.column) << (c.descending ? " descending" : "");
}

class ConjunctionWindowTest : public ProgramTest {
 protected:
  ConjunctionWindowTest() { WriteWork("TLE_comp.txt", kCrossing); }

  // Opens the window from the panel and screens with the days and miss distance given; the
  // one-satellite option unless `everyPair`.
  void Screen(const std::string& days, const std::string& miss, bool everyPair = false) {
    fake.Click(ui::kPanel, ui::kConjunctionButton);
    ASSERT_TRUE(fake.IsVisible(kWindow));
    if (everyPair) fake.SetSelected(kWindow, ui::kConjAllOption);
    fake.SetText(kWindow, ui::kConjDaysText, days);
    fake.SetText(kWindow, ui::kConjMissText, miss);
    fake.Click(kWindow, ui::kConjRunButton);
    ASSERT_TRUE(fake.messages.empty()) << fake.messages.front().text;
  }
  const screening::Result& Result() { return *state->conjunctions.result; }
  std::size_t MarkLines(const char* window, const char* picture) {
    std::size_t n = 0;
    for (const auto& op : fake.FakePic(window, picture).OpsOfKind(fake::DrawOp::Line)) n += op.colour == kMarkColour;
    return n;
  }
  // The CSV the batch mode writes for the same screening.
  std::string BatchCsv(int index, double days, double miss) {
    CommandLine cl;
    cl.batch = true;
    cl.atUnixSec = clock.Now().UnixSec();
    cl.conjunctionsIndex = index;
    cl.screenDays = days;
    cl.missDistanceKm = miss;
    cl.saveConjunctions = WorkFile("batch.csv").string();
    ProgramState batchState;
    fake::FakeToolkit batchKit{WindowDesigns()};
    std::vector<std::string> messages;
    std::ostringstream out, err;
    BatchIo io;
    io.messages = &messages;
    io.out = &out;
    io.err = &err;
    EXPECT_EQ(RunBatch(cl, batchState, batchKit, env, io), 0) << err.str();
    return ReadFile(WorkFile("batch.csv"));
  }
};

TEST_F(ConjunctionWindowTest, AChosenApproachMovesTheClockMarksBothAndSavesAsTheBatchDoes) {
  StartTracking();
  Screen("0.2", "100");
  FinishScreening(*state, fake);
  ASSERT_GE(Result().events.size(), 2u);
  EXPECT_FALSE(Result().cancelled);
  const int count = static_cast<int>(Result().events.size());
  EXPECT_EQ(fake.ListCount(kWindow, ui::kConjList), count);
  EXPECT_EQ(fake.Caption(kWindow, ui::kConjStatus), "接近 " + std::to_string(count) + " 件");
  EXPECT_FALSE(fake.TimerEnabled(kWindow, ui::kConjTimer));
  EXPECT_FALSE(fake.IsEnabled(kWindow, ui::ConjCentreButton(0)));  // nothing chosen yet

  // Sorted by miss distance: the first line is the closest approach.
  fake.Click(kWindow, ui::ConjSortButton(1));
  EXPECT_EQ(fake.Caption(kWindow, ui::ConjSortButton(1)), "miss km ▲");
  std::size_t closest = 0;
  for (std::size_t e = 0; e < Result().events.size(); ++e)
    if (Result().events[e].missKm < Result().events[closest].missKm) closest = e;
  const screening::Conjunction event = Result().events[closest];
  EXPECT_EQ(fake.ListItem(kWindow, ui::kConjList, 0), ConjunctionLine(state->catalogue, event));
  EXPECT_NE(fake.ListItem(kWindow, ui::kConjList, 0).find("CROSSING-A"), std::string::npos);

  // Chosen: the clock stands at its TCA (to the second) and the display is drawn there, with
  // both objects marked on the three pictures.
  fake.SetSelectedIndex(kWindow, ui::kConjList, 0);
  fake.Click(kWindow, ui::kConjList);
  const std::int64_t tcaSec = (event.tcaUnixMs + 500) / 1000;
  EXPECT_EQ(state->tracking.cycle.now.UnixSec(), tcaSec);
  EXPECT_EQ(MarkLines(ui::kOrbitWindow, ui::kMapPicture), 8u);
  EXPECT_GE(MarkLines(ui::kOrbitWindow, ui::kGlobePicture), 4u);
  // The next cycle reads the moved clock and marks them again.
  Fire(ui::kPanel, ui::kTraceTimer, ui::EventKind::Timer);
  EXPECT_EQ(state->tracking.cycle.now.UnixSec(), tcaSec);
  EXPECT_EQ(MarkLines(ui::kOrbitWindow, ui::kMapPicture), 8u);

  // Another order keeps the chosen line chosen.
  fake.Click(kWindow, ui::ConjSortButton(1));
  EXPECT_EQ(fake.Caption(kWindow, ui::ConjSortButton(1)), "miss km ▼");
  EXPECT_EQ(fake.SelectedIndex(kWindow, ui::kConjList), count - 1);

  // The second object becomes the search's centre; the search comes on.
  fake.Click(kWindow, ui::ConjCentreButton(1));
  EXPECT_EQ(state->settings.centerIndex, 2);
  EXPECT_EQ(fake.SelectedIndex(ui::kPanel, ui::kCentreList), 1);
  EXPECT_TRUE(fake.IsVisible(ui::kSearchWindow));

  // The save writes what --save-conjunctions writes, whatever the list's order.
  fake.Click(kWindow, ui::kSaveButton);
  ASSERT_TRUE(fake.messages.empty()) << fake.messages.front().text;
  const fs::path saved = WorkFile(ConjunctionFileName(clock.Now().UnixSec()));
  EXPECT_EQ(ReadFile(saved), BatchCsv(1, 0.2, 100));

  // Closed, the marks go with it.
  fake.Click(kWindow, ui::kCloseButton);
  EXPECT_FALSE(fake.WindowExists(kWindow));
  EXPECT_EQ(MarkLines(ui::kOrbitWindow, ui::kMapPicture), 0u);
}

TEST_F(ConjunctionWindowTest, ValuesOutOfRangeAreRefused) {
  StartTracking();
  for (const auto& [days, miss, message] : {std::tuple{"0", "5", "期間が不正です。"}, std::tuple{"31", "5", "期間が不正です。"},
                                            std::tuple{"7", "x", "最接近距離が不正です。"}, std::tuple{"7", "101", "最接近距離が不正です。"}}) {
    fake.messages.clear();
    if (!fake.WindowExists(kWindow)) fake.Click(ui::kPanel, ui::kConjunctionButton);
    fake.SetText(kWindow, ui::kConjDaysText, days);
    fake.SetText(kWindow, ui::kConjMissText, miss);
    fake.Click(kWindow, ui::kConjRunButton);
    ASSERT_EQ(fake.messages.size(), 1u) << days << " " << miss;
    EXPECT_EQ(fake.messages[0].text, message);
    EXPECT_FALSE(state->conjunctions.pending.valid());
  }
}

TEST_F(ConjunctionWindowTest, CancelOrClosingStopsTheScreening) {
  StartTracking();
  Screen("30", "100", true);
  EXPECT_TRUE(fake.IsEnabled(kWindow, ui::kConjCancelButton));
  EXPECT_FALSE(fake.IsEnabled(kWindow, ui::kConjRunButton));
  EXPECT_TRUE(fake.TimerEnabled(kWindow, ui::kConjTimer));
  fake.Click(kWindow, ui::kConjCancelButton);
  EXPECT_FALSE(fake.IsEnabled(kWindow, ui::kConjCancelButton));
  FinishScreening(*state, fake);
  // A month of steps is far more than the moment it took to cancel: cut short, its
  // approaches so far listed.
  ASSERT_TRUE(state->conjunctions.result.has_value());
  EXPECT_TRUE(Result().cancelled);
  EXPECT_EQ(fake.Caption(kWindow, ui::kConjStatus),
            "中止しました (接近 " + std::to_string(Result().events.size()) + " 件まで)");
  EXPECT_TRUE(fake.IsEnabled(kWindow, ui::kConjRunButton));

  // Closing the window gives up the screening under way: told to stop, it ends.
  fake.Click(kWindow, ui::kConjRunButton);
  fake.Click(kWindow, ui::kCloseButton);
  EXPECT_FALSE(state->conjunctions.pending.valid());
  ASSERT_EQ(state->conjunctions.abandoned.size(), 1u);
  state->conjunctions.abandoned.front().wait();
  EXPECT_TRUE(state->conjunctions.abandoned.front().get().cancelled);
  // The orbit window's menu opens it again.
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kConjunctionItem));
  EXPECT_TRUE(fake.IsVisible(kWindow));
}

}  // namespace
}  // namespace n4::control_test
