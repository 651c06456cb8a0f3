// The splash countdown, the update check at its end, the download prompt and the opening of
// the panel.

#include "control/ControlFixture.h"
#include "ui/Colour.h"

namespace n4::control_test {
namespace {

// Fires the splash timer by hand after a completed start, so no test waits for real time. Nine
// ticks only move the square; the tenth stops the timer, closes the splash and runs the update
// check. What dim.csv holds at that moment decides what follows: no file gives a message and then
// the panel, newer element data the prompt frmTLEDL, old data the panel at once. The file
// therefore has to be written before the tenth tick. OpenPanelTest leaves the countdown out and
// calls OpenPanel on a catalogue built in state.
class SplashTest : public ProgramTest {
 protected:
  void SetUp() override { ASSERT_TRUE(TheProgram().Start()); }
  void Tick() { Fire("frmLogo", "tmrLogo", ui::EventKind::Timer); }
  void TenTicks() {
    for (int k = 0; k < 10; ++k) Tick();
  }
  // An update file announcing element data newer than any local file.
  void NewerDataAnnounced() { WriteWork("dim.csv", "人工衛星の軌道要素(TLE),2099/12/31\n"); }
  // The line is present but old, which is a different case from a missing dim.csv: that one brings
  // up a message.
  void NoNewerData() { WriteWork("dim.csv", "人工衛星の軌道要素(TLE),2000/01/01\n"); }
};

TEST_F(SplashTest, NineTicksMoveTheSquare108PixelsRightAndTheNinthFillsItLightRed) {
  fake::FakeMarker& square = fake.FakeMark("frmLogo", "shaCDWN");
  const double left0 = square.Left(), top0 = square.Top();
  ASSERT_FALSE(square.Filled());
  for (int tick = 1; tick <= 9; ++tick) {
    Tick();
    // Measured from the starting position rather than from the previous tick, so tick 9 must stand
    // at left0 + 108.
    EXPECT_EQ(square.Left(), left0 + 12 * tick) << "tick " << tick;
    EXPECT_EQ(square.Top(), top0) << "tick " << tick;
    EXPECT_EQ(square.Filled(), tick == 9) << "tick " << tick;
  }
  EXPECT_EQ(square.FillColour(), ui::Palette16(12));
  EXPECT_EQ(state->logoTicks, 9);
  // Still counting down: nothing checked, nothing else shown.
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_TRUE(fake.TimerEnabled("frmLogo", "tmrLogo"));
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmLogo"});
}

TEST_F(SplashTest, TenthTickStopsTheTimerClosesTheSplashThenChecks) {
  // No dim.csv: the check reports the missing download after the splash has gone.
  ui.log.clear();
  TenTicks();
  const size_t stop = ui.Find("Timer frmLogo.tmrLogo=0");
  const size_t close = ui.Find("CloseWindow frmLogo");
  const size_t firstMessage = ui.Find("MessageBox ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。");
  // With this index inside the log, the two comparisons below place all three entries there, in
  // the order stop, close, message.
  ASSERT_LT(firstMessage, ui.log.size());
  EXPECT_LT(stop, close);
  EXPECT_LT(close, firstMessage);
  EXPECT_FALSE(fake.WindowExists("frmLogo"));
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
}

TEST_F(SplashTest, NewerElementDataShowsThePromptInsteadOfThePanel) {
  NewerDataAnnounced();
  TenTicks();
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmTLEDL"});
  // The name list is still empty here; it is filled only when the prompt has been declined and the
  // panel opens.
  EXPECT_EQ(fake.ListCount("frmParameter", "cmbNeighborhood"), 0);
}

TEST_F(SplashTest, NoNewerDataOpensThePanelWithTheCatalogueNames) {
  NoNewerData();
  TenTicks();
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
  ASSERT_EQ(fake.ListCount("frmParameter", "cmbNeighborhood"), 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(fake.ListItem("frmParameter", "cmbNeighborhood", k), state->catalogue.entries[static_cast<size_t>(k + 1)].name);
  // The trailing blanks are part of the name; a trimmed text would not match.
  EXPECT_EQ(fake.GetText("frmParameter", "cmbNeighborhood"), "HIMAWARI-8              ");
}

TEST_F(SplashTest, ChecksWithTheProgramsOwnKey) {
  // The version under this program's key is announced; only that key is looked up.
  WriteWork("dim.csv", "人工衛星の軌道(n4-vex),2.3\n人工衛星の軌道要素(TLE),2000/01/01\n");
  TenTicks();
  // The element data line is dated 2000 and adds no message, so the single one comes from the
  // version line, with 2.3 taken over as written.
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "新しいﾊﾞｰｼﾞｮﾝ(2.3)があります。");
}

// The download prompt.
TEST_F(SplashTest, PromptLoadWritesTheFourLinesWithoutARuntimeNote) {
  NewerDataAnnounced();
  TenTicks();
  // The whole caption is compared, so a line break after the fourth line would fail as well.
  EXPECT_EQ(fake.Caption("frmTLEDL", "lblComment"),
            "更新されたTLEﾃﾞｰﾀがあります。\r\n"
            "ﾀﾞｳﾝﾛｰﾄﾞしますか？\r\n"
            "ﾀﾞｳﾝﾛｰﾄﾞする場合は、一旦ﾌﾟﾛｸﾞﾗﾑが終了します。\r\n"
            "ﾀﾞｳﾝﾛｰﾄﾞの完了後、ﾌﾟﾛｸﾞﾗﾑが再起動されます。");
  // The default is the answer that keeps the program running, since yes ends it.
  EXPECT_EQ(fake.DefaultButton("frmTLEDL"), "cmdNo");
}

TEST_F(SplashTest, PromptYesStartsTheDataDownloadMinimizedThenEnds) {
  NewerDataAnnounced();
  TenTicks();
  // Start-up has already launched the netget download; without this the count below would be 2.
  fake.launched.clear();
  ui.log.clear();
  fake.Click("frmTLEDL", "cmdYes");
  ASSERT_EQ(fake.launched.size(), 1u);
  EXPECT_EQ(fake.launched[0].program, (env.programDir / "elsetget").string());
  // The only argument is the program's own path, in line with the restart that the prompt
  // promises.
  EXPECT_EQ(fake.launched[0].args, std::vector<std::string>{env.programPath.string()});
  EXPECT_EQ(fake.launched[0].mode, ui::WindowMode::Minimized);
  EXPECT_TRUE(fake.ended);
  EXPECT_LT(ui.Find("Launch " + (env.programDir / "elsetget").string()), ui.Find("EndProgram"));
}

TEST_F(SplashTest, PromptNoClosesItAndOpensThePanel) {
  NewerDataAnnounced();
  TenTicks();
  fake.Click("frmTLEDL", "cmdNo");
  EXPECT_FALSE(fake.WindowExists("frmTLEDL"));
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
  EXPECT_EQ(fake.ListCount("frmParameter", "cmbNeighborhood"), 3);
  EXPECT_EQ(fake.GetText("frmParameter", "cmbNeighborhood"), state->catalogue.entries[1].name);
  EXPECT_FALSE(fake.ended);
}

TEST_F(SplashTest, PromptCloseBoxDeclines) {
  NewerDataAnnounced();
  TenTicks();
  // An empty control name addresses the window itself. The outcome must equal that of cmdNo: panel
  // open, list filled, program still running.
  Fire("frmTLEDL", "", ui::EventKind::CloseBox);
  EXPECT_FALSE(fake.WindowExists("frmTLEDL"));
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
  EXPECT_EQ(fake.ListCount("frmParameter", "cmbNeighborhood"), 3);
  EXPECT_FALSE(fake.ended);
}

TEST_F(SplashTest, SplashCloseBoxIsIgnored) {
  Fire("frmLogo", "", ui::EventKind::CloseBox);
  EXPECT_TRUE(fake.IsVisible("frmLogo"));
  EXPECT_TRUE(fake.TimerEnabled("frmLogo", "tmrLogo"));
}

// Opening the panel on its own, for catalogue sizes at both ends.
class OpenPanelTest : public ProgramTest {
 protected:
  // Makes room for count + 1 entries because the list starts at index 1. A count of 1 gives two
  // entries, with "SAT 1" in the second and index 0 left unnamed.
  void WithCatalogue(int count) {
    state->catalogue.entries.resize(static_cast<size_t>(count) + 1);
    state->catalogue.count = count;
    for (int i = 1; i <= count; ++i) state->catalogue.entries[static_cast<size_t>(i)].name = "SAT " + std::to_string(i);
  }
};

TEST_F(OpenPanelTest, OneEntryListsItAndShowsIt) {
  WithCatalogue(1);
  OpenPanel(state->catalogue, ui);
  ASSERT_EQ(fake.ListCount("frmParameter", "cmbNeighborhood"), 1);
  EXPECT_EQ(fake.ListItem("frmParameter", "cmbNeighborhood", 0), "SAT 1");
  EXPECT_EQ(fake.GetText("frmParameter", "cmbNeighborhood"), "SAT 1");
  EXPECT_TRUE(fake.IsVisible("frmParameter"));
}

TEST_F(OpenPanelTest, FullCatalogueIsListedInCatalogueOrder) {
  WithCatalogue(kMaxSatellites);
  OpenPanel(state->catalogue, ui);
  ASSERT_EQ(fake.ListCount("frmParameter", "cmbNeighborhood"), kMaxSatellites);
  // An assertion that stops at the first wrong line, so a shifted list gives one failure instead
  // of one for every line.
  for (int k = 0; k < kMaxSatellites; ++k)
    ASSERT_EQ(fake.ListItem("frmParameter", "cmbNeighborhood", k), "SAT " + std::to_string(k + 1)) << "line " << k;
  EXPECT_EQ(fake.GetText("frmParameter", "cmbNeighborhood"), "SAT 1");
}

}  // namespace
}  // namespace n4::control_test
