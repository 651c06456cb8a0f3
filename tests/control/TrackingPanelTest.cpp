// The refresh cycle and the controls that steer it: interval, tilt, stop and resume, close,
// quit, help, document, version, and the title-bar close boxes.

#include "control/ControlFixture.h"
#include "control/Tracking.h"

namespace n4::control_test {
namespace {

// Sends events to the panel and the tracking windows and checks the refresh timer, the windows and
// the logged calls. A test begins with StartUpToPanel, which leaves the panel open and the timer
// idle, or with StartTracking, which leaves the cycle running. Stopping halts the timer but keeps
// the windows; closing removes them and enables cmdStart again. The interval and tilt controls
// change settings without starting or stopping the timer or drawing. Quitting ends the program and
// deletes dim.csv.
class TrackingPanelTest : public ProgramTest {
 protected:
  void Tick() { Fire("frmParameter", "tmrTrace", ui::EventKind::Timer); }
  bool TimerOn() { return fake.TimerEnabled("frmParameter", "tmrTrace"); }
  int Interval() { return fake.TimerInterval("frmParameter", "tmrTrace"); }
};

TEST_F(TrackingPanelTest, EachTickRedrawsFromAClearedPictureAtTheClockTime) {
  StartTracking();
  // Ten seconds after the 12:34:56 of the first cycle. The step carries into the minute, so second
  // 6 and minute 35 together show that the tick read the clock anew.
  clock.Set({"2022/07/20", "12:35:06", 9 * 3600});
  Tick();
  for (const char* picture : {"frmTrace.picMap", "frmTrace.pic3D", "frm3DZoom.pic3DZoom"}) {
    const size_t clear = ui.Find(std::string("Clear ") + picture);
    EXPECT_LT(clear, ui.log.size()) << picture;
    // The search begins at the clear, so a drawing logged before it does not count; at least one
    // has to follow.
    EXPECT_LT(ui.Find(std::string("Draw ") + picture, clear), ui.log.size()) << picture;
  }
  EXPECT_EQ(state->tracking.cycle.now.second, 6);
  EXPECT_EQ(state->tracking.cycle.now.minute, 35);
  // The wireframe stays within the globe views: nothing of the cycle moves or shows windows.
  EXPECT_FALSE(ui.HasPrefix("ShowWindow "));
  // Both checks cover the whole log, so they hold only if the window calls made while starting are
  // no longer in it.
  EXPECT_FALSE(ui.HasPrefix("MoveWindow "));
}

struct IntervalCase {
  const char* name;
  // Index of the radio button within optWDT, counted from 0; the interval below is in
  // milliseconds.
  int option;
  int interval;
};

class IntervalOptions : public TrackingPanelTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalOptions, SetTheIntervalWithoutStartingOrStoppingTheTimer) {
  StartUpToPanel();
  // The index is part of the control name, for example "optWDT(2)" for ten seconds.
  Fire("frmParameter", "optWDT(" + std::to_string(GetParam().option) + ")", ui::EventKind::Click);
  EXPECT_EQ(Interval(), GetParam().interval);
  EXPECT_FALSE(TimerOn()) << "idle: the choice does not start the timer";

  fake.Click("frmParameter", "cmdStart");
  ASSERT_TRUE(TimerOn());
  EXPECT_EQ(Interval(), GetParam().interval) << "the start keeps the chosen interval";
  // Passes through option 0 first, so the choice that follows is a real change for the five and
  // ten second cases. For option 0 it is the same choice made twice.
  Fire("frmParameter", "optWDT(0)", ui::EventKind::Click);
  Fire("frmParameter", "optWDT(" + std::to_string(GetParam().option) + ")", ui::EventKind::Click);
  EXPECT_EQ(Interval(), GetParam().interval);
  EXPECT_TRUE(TimerOn()) << "running: the choice does not stop the timer";
}

INSTANTIATE_TEST_SUITE_P(Options, IntervalOptions,
                         ::testing::Values(IntervalCase{"OneSecond", 0, 1000}, IntervalCase{"FiveSeconds", 1, 5000},
                                           IntervalCase{"TenSeconds", 2, 10000}),
                         [](const ::testing::TestParamInfo<IntervalCase>& row) { return std::string(row.param.name); });

TEST_F(TrackingPanelTest, OneSecondWhileStoppedDoesNotResume) {
  StartTracking();
  fake.Click("frmTrace", "cmdStop");
  ASSERT_FALSE(TimerOn());
  Fire("frmParameter", "optWDT(0)", ui::EventKind::Click);
  EXPECT_FALSE(TimerOn());
  EXPECT_EQ(Interval(), 1000);
  // The second click resumes, and the timer must run with the interval chosen during the stop, not
  // with the earlier one.
  fake.Click("frmTrace", "cmdStop");
  EXPECT_TRUE(TimerOn());
  EXPECT_EQ(Interval(), 1000);
}

struct TiltCase {
  const char* name;
  int value;
  const char* caption;
};

class Tilt : public TrackingPanelTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, SetsTheTiltAndItsCaptionWithoutRedrawing) {
  StartTracking();
  // The position has to be in place before the Change event, whose handling takes it over into the
  // setting and the caption.
  fake.SetScrollValue("frmParameter", "scrAV", GetParam().value);
  Fire("frmParameter", "scrAV", ui::EventKind::Change);
  EXPECT_EQ(state->settings.tiltDeg, GetParam().value);
  EXPECT_EQ(fake.Caption("frmParameter", "lblAV"), GetParam().caption);
  // Moving the slider clears and draws nothing by itself, so a drag does not cost a redraw for
  // each step.
  EXPECT_FALSE(ui.HasPrefix("Clear ")) << "the next frame uses the tilt";
  EXPECT_FALSE(ui.HasPrefix("Draw "));
}

// Both ends of the slider, zero and a small negative value. The captions carry a minus sign where
// needed, but no plus sign or leading blank: 90 gives "90".
INSTANTIATE_TEST_SUITE_P(Slider, Tilt,
                         ::testing::Values(TiltCase{"Minus90", -90, "-90"}, TiltCase{"Zero", 0, "0"},
                                           TiltCase{"Minus5", -5, "-5"}, TiltCase{"Plus90", 90, "90"}),
                         [](const ::testing::TestParamInfo<TiltCase>& row) { return std::string(row.param.name); });

// The slider must work with only the panel open, when no tracking window has been shown yet.
TEST_F(TrackingPanelTest, TiltWorksBeforeAnyStart) {
  StartUpToPanel();
  fake.SetScrollValue("frmParameter", "scrAV", -90);
  Fire("frmParameter", "scrAV", ui::EventKind::Change);
  EXPECT_EQ(state->settings.tiltDeg, -90);
  EXPECT_EQ(fake.Caption("frmParameter", "lblAV"), "-90");
}

TEST_F(TrackingPanelTest, StopThenResume) {
  StartTracking();
  fake.Click("frmTrace", "cmdStop");
  EXPECT_FALSE(TimerOn());
  // The caption names what the next click will do, so one button serves as stop and resume.
  EXPECT_EQ(fake.Caption("frmTrace", "cmdStop"), "resume");
  fake.Click("frmTrace", "cmdStop");
  EXPECT_TRUE(TimerOn());
  EXPECT_EQ(fake.Caption("frmTrace", "cmdStop"), "stop");
  // The start button stays disabled from the start of tracking until it is closed; a stop does not
  // release it.
  EXPECT_FALSE(fake.IsEnabled("frmParameter", "cmdStart")) << "stopped is not idle";
}

TEST_F(TrackingPanelTest, CloseReturnsToIdle) {
  StartTracking();
  fake.Click("frmTrace", "cmdClose");
  EXPECT_FALSE(TimerOn());
  EXPECT_TRUE(fake.IsEnabled("frmParameter", "cmdStart"));
  const size_t zoom = ui.Find("CloseWindow frm3DZoom");
  const size_t trace = ui.Find("CloseWindow frmTrace");
  const size_t data = ui.Find("CloseWindow frmSATData");
  const size_t search = ui.Find("CloseWindow frmSearch");
  // With the last of the four inside the log, the comparisons below also place the other three
  // there, in the order zoom, orbit, statistics, search.
  ASSERT_LT(search, ui.log.size());
  EXPECT_LT(zoom, trace);
  EXPECT_LT(trace, data);
  EXPECT_LT(data, search);
  for (const char* w : {"frm3DZoom", "frmTrace", "frmSATData", "frmSearch"}) EXPECT_FALSE(fake.WindowExists(w)) << w;
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
}

// The timer is already off here, so closing must release the start button and the windows without
// relying on a running cycle.
TEST_F(TrackingPanelTest, CloseWhileStoppedAlsoReturnsToIdle) {
  StartTracking();
  fake.Click("frmTrace", "cmdStop");
  fake.Click("frmTrace", "cmdClose");
  EXPECT_FALSE(TimerOn());
  EXPECT_TRUE(fake.IsEnabled("frmParameter", "cmdStart"));
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
}

TEST_F(TrackingPanelTest, ANewStartAfterCloseHasTheWindowsOfTheirDesign) {
  StartTracking();
  // Together with the stop below, this leaves the orbit window in a state that differs from its
  // design in two places: the box and the button caption. Neither may survive the close.
  fake.SetChecked("frmTrace", "chkMonSize", false);
  fake.Click("frmTrace", "cmdStop");
  ASSERT_EQ(fake.Caption("frmTrace", "cmdStop"), "resume");
  fake.Click("frmTrace", "cmdClose");
  fake.Click("frmParameter", "cmdStart");
  ASSERT_TRUE(fake.messages.empty());
  EXPECT_EQ(fake.IsChecked("frmTrace", "chkMonSize"), 1);
  EXPECT_EQ(fake.Caption("frmTrace", "cmdStop"), "stop");
  EXPECT_TRUE(TimerOn());
  // The checked layout again.
  EXPECT_EQ(fake.WindowLeft("frmTrace"), 3960);
  // The design places frm3DZoom at 11115, 5940, so 9195 and 10155 show that the layout was applied
  // again to the new windows.
  EXPECT_EQ(fake.WindowLeft("frm3DZoom"), 9195);
  EXPECT_EQ(fake.WindowTop("frm3DZoom"), 10155);
}

TEST_F(TrackingPanelTest, QuitDeletesTheUpdateFileAndEnds) {
  StartTracking();
  WriteWork("dim.csv", "人工衛星の軌道要素(TLE),2022/07/21\n");
  fake.Click("frmParameter", "cmdQuit");
  // A dim.csv left behind would still be there for the check at the next start.
  EXPECT_FALSE(fs::exists(WorkFile("dim.csv")));
  EXPECT_TRUE(fake.ended);
  EXPECT_TRUE(fake.messages.empty());
}

// There is nothing to delete in this case, and that must not count as an error.
TEST_F(TrackingPanelTest, QuitWithoutAnUpdateFileEndsWithoutAMessage) {
  StartUpToPanel();
  fake.Click("frmParameter", "cmdQuit");
  EXPECT_TRUE(fake.ended);
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(TrackingPanelTest, HelpOpensTheHelpTextOfTheWorkingDirectory) {
  StartUpToPanel();
  fake.Click("frmParameter", "cmdHelp");
  // The viewer receives the full path in the working directory, not the bare file name.
  EXPECT_EQ(fake.opened, std::vector<std::string>{WorkFile("N4_vex.txt").string()});
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(TrackingPanelTest, DoubleClickOnThePresetFrameOpensTheDocument) {
  StartTracking();
  Fire("frmParameter", "fraTLE", ui::EventKind::DblClick);
  EXPECT_EQ(fake.opened, std::vector<std::string>{WorkFile("satellite.html").string()});
  EXPECT_TRUE(fake.messages.empty());
  // Opening the document leaves the refresh cycle running.
  EXPECT_TRUE(TimerOn());
}

TEST_F(TrackingPanelTest, AViewerThatCannotBeStartedShowsNothing) {
  StartUpToPanel();
  // Set only after start-up, so the failure concerns just the two openings below.
  fake.launchSucceeds = false;
  fake.Click("frmParameter", "cmdHelp");
  Fire("frmParameter", "fraTLE", ui::EventKind::DblClick);
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_FALSE(fake.ended);
}

TEST_F(TrackingPanelTest, VersionMessage) {
  StartUpToPanel();
  fake.Click("frmParameter", "cmdVersion");
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Information);
  EXPECT_EQ(fake.messages[0].title, "version");
  const std::string& text = fake.messages[0].text;
  // This equality alone would accept any wording, so the checks below take the text apart.
  EXPECT_EQ(text, VersionText());
  // Three lines joined by CR LF: title and "2.40" (major "." minor revision), the rights
  // notice, its second line indented by six blanks.
  const size_t first = text.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  // The + 2 steps over the CR LF just found. The third search finds nothing, which makes it
  // exactly three lines.
  const size_t second = text.find("\r\n", first + 2);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(text.find("\r\n", second + 2), std::string::npos);
  EXPECT_EQ(text.substr(0, first), "N4 VEX (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.40");
  // The length leaves out both line breaks: with breaks at 10 and 30 the text starts at 12 and has
  // 18 characters.
  const std::string notice1 = text.substr(first + 2, second - first - 2);
  const std::string notice2 = text.substr(second + 2);
  EXPECT_FALSE(notice1.empty());
  EXPECT_NE(notice1.front(), ' ');
  // Must hold before position 6 is read; it also rules out a line made of the indent alone.
  ASSERT_GT(notice2.size(), 6u);
  EXPECT_EQ(notice2.substr(0, 6), "      ");
  // Position 6 is not blank, so the indent is exactly six blanks and not more.
  EXPECT_NE(notice2[6], ' ');
}

// Title-bar close boxes.
TEST_F(TrackingPanelTest, PanelCloseBoxQuits) {
  StartTracking();
  // The content is no valid announcement; the file is deleted without regard to what it says.
  WriteWork("dim.csv", "x,y\n");
  Fire("frmParameter", "", ui::EventKind::CloseBox);
  EXPECT_TRUE(fake.ended);
  EXPECT_FALSE(fs::exists(WorkFile("dim.csv")));
}

TEST_F(TrackingPanelTest, OrbitWindowCloseBoxEndsTracking) {
  StartTracking();
  // Has the effect of cmdClose on the same window: tracking ends, but the program goes on with the
  // panel.
  Fire("frmTrace", "", ui::EventKind::CloseBox);
  EXPECT_FALSE(TimerOn());
  EXPECT_TRUE(fake.IsEnabled("frmParameter", "cmdStart"));
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
  EXPECT_FALSE(fake.ended);
}

TEST_F(TrackingPanelTest, StatisticsWindowCloseBoxOnlyClosesIt) {
  StartTracking();
  // Unlike the orbit window, this one can go alone: the timer keeps running and a later tick must
  // not bring it back.
  Fire("frmSATData", "", ui::EventKind::CloseBox);
  EXPECT_FALSE(fake.IsVisible("frmSATData"));
  EXPECT_TRUE(TimerOn());
  Tick();  // the cycle still runs with the window gone
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_FALSE(fake.IsVisible("frmSATData"));
  EXPECT_TRUE(fake.IsVisible("frmTrace"));
}

TEST_F(TrackingPanelTest, ZoomWindowCloseBoxThenAStartShowsItAgain) {
  StartTracking();
  Fire("frm3DZoom", "", ui::EventKind::CloseBox);
  EXPECT_FALSE(fake.IsVisible("frm3DZoom"));
  // A cycle has to get through without the zoom window, and the close that follows must cope with
  // it being gone already.
  Tick();
  fake.Click("frmTrace", "cmdClose");
  fake.Click("frmParameter", "cmdStart");
  // Only a new start creates the window again, so a user who closed it gets it back by closing and
  // starting the tracking.
  EXPECT_TRUE(fake.IsVisible("frm3DZoom"));
}

}  // namespace
}  // namespace n4::control_test
