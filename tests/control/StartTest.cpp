// Start-up: what a successful start leaves behind, and how a failing data file stops it.

#include <functional>

#include "control/ControlFixture.h"

namespace n4::control_test {
namespace {

using StartTest = ProgramTest;

TEST_F(StartTest, SuccessLeavesOnlyTheSplashWindowVisibleWithItsTimerRunning) {
  ASSERT_TRUE(TheProgram().Start());
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmLogo"});
  EXPECT_TRUE(fake.TimerEnabled("frmLogo", "tmrLogo"));
  EXPECT_EQ(state->logoTicks, 0);
  // Showing the splash is the last logged step of a start, so everything that can fail has been
  // dealt with before a window appears.
  EXPECT_EQ(ui.log.back(), "ShowWindow frmLogo");
}

TEST_F(StartTest, LaunchesTheUpdateDownloadFirstMinimized) {
  ASSERT_TRUE(TheProgram().Start());
  // Only the dim.csv download belongs to start-up; the element data download waits for a yes at
  // the prompt.
  ASSERT_EQ(fake.launched.size(), 1u);
  EXPECT_EQ(fake.launched[0].program, (env.programDir / "netget").string());
  EXPECT_EQ(fake.launched[0].args, std::vector<std::string>{"dim.csv"});
  EXPECT_EQ(fake.launched[0].mode, ui::WindowMode::Minimized);
  ASSERT_FALSE(ui.log.empty());
  // The launch comes ahead of every other logged call, windows included.
  EXPECT_EQ(ui.log.front(), "Launch " + (env.programDir / "netget").string());
}

TEST_F(StartTest, ACompanionThatCannotBeStartedDoesNotStopStartUp) {
  // Makes launches fail in the fake. Start must still return true and stay silent, because the
  // download is not a condition for running.
  fake.launchSucceeds = false;
  EXPECT_TRUE(TheProgram().Start());
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_TRUE(fake.IsVisible("frmLogo"));
}

TEST_F(StartTest, SetsTheRefreshTimerTiltAndDotRadii) {
  // The panel's controls are given other values first, so that start-up must set them.
  fake.SetTimerInterval("frmParameter", "tmrTrace", 1);
  fake.SetScrollValue("frmParameter", "scrAV", 0);
  fake.SetCaption("frmParameter", "lblAV", "");
  ASSERT_TRUE(TheProgram().Start());
  // Ten seconds in milliseconds, the same value as option 2 of the panel. The timer itself stays
  // off until tracking is started.
  EXPECT_EQ(fake.TimerInterval("frmParameter", "tmrTrace"), 10000);
  EXPECT_FALSE(fake.TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_EQ(state->settings.tiltDeg, 30);
  EXPECT_EQ(fake.ScrollValue("frmParameter", "scrAV"), 30);
  EXPECT_EQ(fake.Caption("frmParameter", "lblAV"), "30");
  EXPECT_EQ(state->frames.dotRadius, 3.0f);
  EXPECT_EQ(state->frames.dotRadiusSmall, 2.0f);
}

TEST_F(StartTest, MeasuresThePicturesOfTheDesigns) {
  // Drawable areas of the designs: map 605 x 301, globe 301 x 301, zoom 197 x 197, search
  // 301 x 301 pixels; the globe view spans +-45000 km, the zoom view +-10000 km.
  ASSERT_TRUE(TheProgram().Start());
  // Half of each drawable size: 605 / 2 = 302.5, 301 / 2 = 150.5, 197 / 2 = 98.5. Halves are exact
  // in binary, so plain equality is enough here.
  EXPECT_EQ(state->frames.map.halfW, 302.5);
  EXPECT_EQ(state->frames.map.halfH, 150.5);
  EXPECT_EQ(state->frames.globe.half, 150.5);
  EXPECT_EQ(state->frames.zoom.half, 98.5);
  EXPECT_EQ(state->frames.searchHalf, 150.5);
  // Pixels per kilometre, half the picture over half the span: 98.5 / 10000 = 0.00985 for the zoom
  // view. These quotients are not exact in binary, hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(state->frames.globe.scale, 150.5 / 45000);
  EXPECT_DOUBLE_EQ(state->frames.zoom.scale, 98.5 / 10000);
}

TEST_F(StartTest, RecordsTheDesignPositionsThenAppliesTheSxgaLayout) {
  ASSERT_TRUE(TheProgram().Start());
  // winPos(1, k), winPos(2, k): the design positions of frmParameter, frmTrace, frm3DZoom,
  // frmSearch, frmSATData (twips).
  const int left[5] = {285, 5670, 11115, 2415, 435};
  const int top[5] = {945, 480, 5940, 1425, 4800};
  // The positions must be recorded before the layout moves the windows, otherwise the moved ones
  // would be stored. For frmTrace (k = 1) the record keeps left 5670 while the window ends at
  // 3960.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(state->layout.left[k], left[k]) << "k = " << k;
    EXPECT_EQ(state->layout.top[k], top[k]) << "k = " << k;
  }
  // The layout box of the orbit window is checked in its design.
  EXPECT_EQ(fake.WindowLeft("frmTrace"), 3960);
  EXPECT_EQ(fake.WindowTop("frmTrace"), 480);
  EXPECT_EQ(fake.WindowLeft("frmSATData"), 285);
  EXPECT_EQ(fake.WindowTop("frmSATData"), 7635);
}

TEST_F(StartTest, LoadsTheCatalogueAndMarksThePresets) {
  ASSERT_TRUE(TheProgram().Start());
  ASSERT_EQ(state->catalogue.count, 3);
  EXPECT_EQ(state->catalogue.presetCount, 1);
  EXPECT_EQ(state->catalogue.entries[1].name, "HIMAWARI-8              ");
  // The flag is set on the entry where it stands: the preset is the second of three and is not
  // moved to the front.
  EXPECT_TRUE(state->catalogue.entries[2].preset);
  EXPECT_FALSE(state->catalogue.entries[1].preset);
  EXPECT_FALSE(state->catalogue.entries[3].preset);
  EXPECT_EQ(state->globe.vertexCount, 4);
  EXPECT_EQ(state->globe.faceCount, 4);
}

// A failing data file: one error box, nothing shown, start-up reports failure.
struct FailureCase {
  // Becomes the last part of the test name, so it may hold only letters, digits and underscores
  // and must differ between the cases.
  const char* name;
  // Damages one data file in the working directory; it runs before Start.
  std::function<void(const fs::path&)> arrange;
  const char* message;
};

// Adds only the parameter interface, because the fixture already brings the test base class;
// TestWithParam would bring in a second one.
class StartFailure : public ProgramTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailure, ShowsOneErrorBoxAndNoWindow) {
  const FailureCase& c = GetParam();
  c.arrange(work.path());
  EXPECT_FALSE(TheProgram().Start());
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, c.message);
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(fake.messages[0].title, "error");
  EXPECT_TRUE(VisibleWindows().empty());
  // Passes when the splash does not exist or its timer is off. The window is tested first, so the
  // timer of a missing window is not asked for.
  EXPECT_FALSE(fake.WindowExists("frmLogo") && fake.TimerEnabled("frmLogo", "tmrLogo"));
}

// Removing a file that does not exist is no error for the library, so a misspelt name in a case
// would show only as a start that unexpectedly succeeds.
void Remove(const fs::path& file) { fs::remove(file); }

// A record whose line 1 has 68 characters.
std::string Line1Short() {
  auto lines = RecordLines();
  return lines[0] + "\n" + lines[1].substr(0, 68) + "\n" + lines[2] + "\n";
}

// The numbers in the length messages count records from 0: the short line follows Records(0, 0)
// and is reported as 1, the long name sits in the first preset and is reported as 0. A missing
// catalogue and missing presets share one text.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, StartFailure,
    ::testing::Values(
        FailureCase{"CatalogueMissing", [](const fs::path& d) { Remove(d / "TLE_comp.txt"); },
                    "軌道要素(TLE)ﾌｧｲﾙが見つかりません。"},
        FailureCase{"CatalogueLine1TooShort",
                    [](const fs::path& d) { WriteFile(d / "TLE_comp.txt", Records(0, 0) + Line1Short()); },
                    "TLEﾃﾞｰﾀ(1)のﾚｺｰﾄﾞ長が不正です。"},
        FailureCase{"CatalogueEmpty", [](const fs::path& d) { WriteFile(d / "TLE_comp.txt", ""); },
                    "軌道要素(TLE)がありません。"},
        FailureCase{"PresetsMissing", [](const fs::path& d) { Remove(d / "TLE.txt"); },
                    "軌道要素(TLE)ﾌｧｲﾙが見つかりません。"},
        FailureCase{"PresetNameTooLong",
                    [](const fs::path& d) {
                      auto lines = RecordLines();
                      // One blank after the name is enough to make the record invalid; the other
                      // two lines stay intact.
                      WriteFile(d / "TLE.txt", lines[0] + " \n" + lines[1] + "\n" + lines[2] + "\n");
                    },
                    "TLEﾃﾞｰﾀ(0)のﾚｺｰﾄﾞ長が不正です。"},
        FailureCase{"GlobeModelMissing", [](const fs::path& d) { Remove(d / "planets2.csv"); },
                    "地球ﾓﾃﾞﾙ(planets2.csv)が見つかりません。"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::control_test
