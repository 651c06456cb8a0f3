// Window placement in the two layouts.

#include "control/Winpos.h"

#include <map>
#include <vector>

#include "control/ScreenFit.h"
#include <ostream>

#include "control/ControlFixture.h"

namespace n4::control_test {
namespace {

struct Place {
  int left, top;
  friend bool operator==(const Place&, const Place&) = default;
};
std::ostream& operator<<(std::ostream& out, const Place& p) { return out << "(" << p.left << ", " << p.top << ")"; }

// Design positions (twips) of the five placed windows.
const std::map<std::string, Place> kDesign = {{"frmParameter", {285, 945}},
                                              {"frmTrace", {5670, 480}},
                                              {"frm3DZoom", {11115, 5940}},
                                              {"frmSearch", {2415, 1425}},
                                              {"frmSATData", {435, 4800}}};
// The checked layout with the design sizes: panel 3615 x 6630, orbit window 9375 x 9615.
//   frmTrace   (285 + 3615 + 60, 480)
//   frmSearch  (285 + 3615 + 9375 + 120, 480)
//   frm3DZoom  (285 + 3615 + 9375 - 4080, 480 + 9615 + 60)
//   frmSATData (285, 945 + 6630 + 60)
const std::map<std::string, Place> kSxga = {{"frmParameter", {285, 945}},
                                            {"frmTrace", {3960, 480}},
                                            {"frm3DZoom", {9195, 10155}},
                                            {"frmSearch", {13395, 480}},
                                            {"frmSATData", {285, 7635}}};

class WinposTest : public ::testing::Test {
 protected:
  WinposTest() {
    const char* order[5] = {"frmParameter", "frmTrace", "frm3DZoom", "frmSearch", "frmSATData"};
    for (int k = 0; k < 5; ++k) {
      state->layout.left[k] = static_cast<std::int16_t>(kDesign.at(order[k]).left);
      state->layout.top[k] = static_cast<std::int16_t>(kDesign.at(order[k]).top);
    }
  }
  Place At(const std::string& w) { return {fake.WindowLeft(w), fake.WindowTop(w)}; }
  // Moves every window somewhere else first, so that the layout must place each one.
  void Scatter() {
    int n = 0;
    for (const auto& [w, p] : kDesign) fake.MoveWindow(w, 100 + n, 200 + n), ++n;
  }
  bool Layout(bool sxga) {
    fake.SetChecked("frmTrace", "chkMonSize", sxga);
    return winpos(state->layout, fake);
  }

  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  fake::FakeToolkit fake{WindowDesigns()};
};

TEST_F(WinposTest, CheckedLayoutPlacesTheWindowsSideBySide) {
  Scatter();
  Layout(true);
  for (const auto& [w, p] : kSxga) EXPECT_EQ(At(w), p) << w;
}

TEST_F(WinposTest, UncheckedLayoutReturnsEveryWindowToItsDesignPosition) {
  Scatter();
  Layout(false);
  for (const auto& [w, p] : kDesign) EXPECT_EQ(At(w), p) << w;
}

struct StateCase {
  std::string name;
  const char* window;
  ui::WindowState windowState;
  bool sxga;
};

class WinposState : public WinposTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(WinposState, AMinimizedOrMaximizedWindowIsNotMoved) {
  const StateCase& c = GetParam();
  Scatter();
  const Place before = At(c.window);
  fake.SetWindowState(c.window, c.windowState);
  Layout(c.sxga);
  const auto& expected = c.sxga ? kSxga : kDesign;
  for (const auto& [w, p] : expected) {
    if (w == c.window)
      EXPECT_EQ(At(w), before) << w;
    else
      EXPECT_EQ(At(w), p) << w;
  }
}

std::vector<StateCase> StateCases() {
  std::vector<StateCase> cases;
  static const char* names[] = {"Parameter", "Trace", "Zoom", "Search", "SatData"};
  static const char* windows[] = {"frmParameter", "frmTrace", "frm3DZoom", "frmSearch", "frmSATData"};
  for (int k = 0; k < 5; ++k)
    for (auto ws : {ui::WindowState::Minimized, ui::WindowState::Maximized})
      for (bool sxga : {true, false}) {
        cases.push_back({std::string(names[k]) + (ws == ui::WindowState::Minimized ? "Minimized" : "Maximized") +
                             (sxga ? "Sxga" : "Design"),
                         windows[k], ws, sxga});
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(States, WinposState, ::testing::ValuesIn(StateCases()),
                         [](const ::testing::TestParamInfo<StateCase>& row) { return row.param.name; });

TEST_F(WinposTest, AWidenedPanelShiftsTheWindowsOnItsRight) {
  fake.ResizeWindow("frmParameter", 3615 + 600, 6630 + 300);
  Layout(true);
  EXPECT_EQ(At("frmTrace"), (Place{3960 + 600, 480}));
  EXPECT_EQ(At("frmSearch"), (Place{13395 + 600, 480}));
  EXPECT_EQ(At("frm3DZoom"), (Place{9195 + 600, 10155}));
  EXPECT_EQ(At("frmSATData"), (Place{285, 7635 + 300}));
  EXPECT_EQ(At("frmParameter"), (Place{285, 945}));
}

TEST_F(WinposTest, AResizedOrbitWindowMovesTheSearchAndZoomWindows) {
  fake.ResizeWindow("frmTrace", 9375 + 450, 9615 - 1000);
  Layout(true);
  EXPECT_EQ(At("frmTrace"), (Place{3960, 480}));
  EXPECT_EQ(At("frmSearch"), (Place{13395 + 450, 480}));
  EXPECT_EQ(At("frm3DZoom"), (Place{9195 + 450, 10155 - 1000}));
}

TEST_F(WinposTest, TheLayoutStartsFromTheRecordedPanelPositionNotItsCurrentOne) {
  fake.MoveWindow("frmParameter", 7000, 7000);
  Layout(true);
  for (const auto& [w, p] : kSxga) EXPECT_EQ(At(w), p) << w;
}

TEST_F(WinposTest, FocusGoesToTheZoomWindowWhenVisible) {
  fake.ShowWindow("frm3DZoom");
  Layout(true);
  EXPECT_EQ(fake.focusLog, std::vector<std::string>{"frm3DZoom"});
  fake.focusLog.clear();
  Layout(false);
  EXPECT_EQ(fake.focusLog, std::vector<std::string>{"frm3DZoom"});
}

TEST_F(WinposTest, NoFocusChangeWhileTheZoomWindowIsHidden) {
  Layout(true);
  Layout(false);
  EXPECT_TRUE(fake.focusLog.empty());
}

// The checked layout on screens of several sizes. Free areas in twips at 15 twips a pixel;
// the expected places worked out by hand from the design sizes (panel 3615 x 6630, orbit
// window 9375 x 9615, zoom 3255 x 3255, search 4830 x 8415, statistics 7095 x 6135):
// the layout spans 285..18225 across and 480..13770 down.
struct ScreenCase {
  std::string name;
  ui::Area area;
  std::map<std::string, Place> expected;
  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class WinposScreen : public WinposTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WinposScreen, EveryWindowStartsInsideTheFreeArea) {
  const ScreenCase& c = GetParam();
  fake.availableArea = c.area;
  Scatter();
  const bool fitted = Layout(true);
  for (const auto& [w, p] : c.expected) EXPECT_EQ(At(w), p) << w;
  EXPECT_EQ(fitted, c.expected != kSxga);
  // The panel goes above the windows that may now overlap it, and only then.
  EXPECT_EQ(fake.raiseLog, fitted ? std::vector<std::string>{"frmParameter"} : std::vector<std::string>{});
}

std::vector<ScreenCase> ScreenCases() {
  return {
      // 1280 x 1024 holds the layout it was made for: nothing moves.
      {"Sxga1280x1024", {0, 0, 19200, 15360}, kSxga},
      // The toolkit cannot tell: nothing moves.
      {"UnknownScreen", {}, kSxga},
      // 1366 x 768 at the designed scale: the statistics window goes right of the orbit
      // window (3960 + 9375 + 60) and the zoom window below the panel (945 + 6630 + 60); the
      // search window, shown only with the neighbourhood search, stays where it was designed.
      {"Laptop1366x768",
       {0, 0, 20490, 11520},
       {{"frmParameter", {285, 945}},
        {"frmTrace", {3960, 480}},
        {"frm3DZoom", {285, 7635}},
        {"frmSearch", {13395, 480}},
        {"frmSATData", {13395, 480}}}},
      // 1600 x 1000 at scale 2 is 800 x 500 pixels: the layout moves left by 285 and up by
      // 480; the orbit, search and zoom windows move left to the right edge (12000 - 9375,
      // 12000 - 4830, 12000 - 3255), the statistics and zoom windows up to the bottom edge;
      // the orbit and search windows, taller than the screen, start at its top.
      {"Scale2On1600x1000",
       {0, 0, 12000, 7500},
       {{"frmParameter", {0, 465}},
        {"frmTrace", {2625, 0}},
        {"frm3DZoom", {8745, 4245}},
        {"frmSearch", {7170, 0}},
        {"frmSATData", {0, 1365}}}},
      // A 40-pixel panel along the top of a 1280 x 1024 screen: the two windows at the top
      // start at its lower edge; the others stay.
      {"TopPanel",
       {0, 600, 19200, 14760},
       {{"frmParameter", {285, 945}},
        {"frmTrace", {3960, 600}},
        {"frm3DZoom", {9195, 10155}},
        {"frmSearch", {13395, 600}},
        {"frmSATData", {285, 7635}}}},
      // 1366 x 768 drawn at 0.787 is 1735 x 975 design pixels: the statistics window, which
      // would overlap the orbit window, goes right of the search window (13395 + 4830 + 60).
      {"Laptop1366x768Scaled",
       {0, 0, 26025, 14625},
       {{"frmParameter", {285, 945}},
        {"frmTrace", {3960, 480}},
        {"frm3DZoom", {9195, 10155}},
        {"frmSearch", {13395, 480}},
        {"frmSATData", {18285, 480}}}},
      // 1250 x 1150 pixels, too narrow for that: it goes below the orbit window instead
      // (480 + 9615 + 60), left of the zoom window.
      {"Narrow1250x1150",
       {0, 0, 18750, 17250},
       {{"frmParameter", {285, 945}},
        {"frmTrace", {3960, 480}},
        {"frm3DZoom", {9195, 10155}},
        {"frmSearch", {13395, 480}},
        {"frmSATData", {285, 10155}}}},
      // A 60-pixel dock along the left of a 1366 x 768 screen: the layout cannot move left, so
      // the panel and the statistics window start at the dock's edge.
      {"LeftDock1366x768",
       {900, 0, 19590, 11520},
       {{"frmParameter", {900, 465}},
        {"frmTrace", {3960, 0}},
        {"frm3DZoom", {9195, 8265}},
        {"frmSearch", {13395, 0}},
        {"frmSATData", {900, 5385}}}},
  };
}

INSTANTIATE_TEST_SUITE_P(Screens, WinposScreen, ::testing::ValuesIn(ScreenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& row) { return row.param.name; });

// Screen pixels per design pixel on screens of several sizes (free areas in screen pixels).
// The layouts for small screens span 1692 x 894 (statistics window right of the search
// window) and 1215 x 1086 design pixels (below the orbit window), and the frames add 32
// across and 64 down: the expected scales are worked out by hand from those.
// 1600 x 1000 at scale 2 drawn at 0.927 screen pixels per design pixel is 1726 x 1079 design
// pixels, more than the designed screen: the windows drawn smaller are still kept apart.
TEST_F(WinposTest, WindowsDrawnSmallerAreKeptApartOnAnyArea) {
  fake.availableArea = {0, 0, 25890, 16185};
  state->layout.shrunk = true;
  Layout(true);
  EXPECT_EQ(At("frmSATData"), (Place{18285, 480}));
  state->layout.shrunk = false;
  Layout(true);
  EXPECT_EQ(At("frmSATData"), kSxga.at("frmSATData"));
}

TEST(WindowScale, TheLargestThatFitsBetweenTheLeastAndTheDesktops) {
  struct Row {
    const char* name;
    int width, height;
    double desktop, expected;
  } rows[] = {
      {"1280 x 1024 holds the design", 1280, 1024, 1, 1},
      {"a 30-pixel panel on 1280 x 1024 still does", 1280, 994, 1, 1},
      {"2560 x 2048 at scale 2", 2560, 2048, 2, 2},
      {"1366 x 768: (768 - 64) / 894", 1366, 768, 1, 704.0 / 894},
      {"1920 x 1080 at scale 2: (1920 - 32) / 1692", 1920, 1080, 2, 1888.0 / 1692},
      {"1600 x 1000 at scale 2: (1600 - 32) / 1692", 1600, 1000, 2, 1568.0 / 1692},
      {"1280 x 1024 at scale 2: (1024 - 64) / 1086", 1280, 1024, 2, 960.0 / 1086},
      {"1024 x 600: never below 0.6", 1024, 600, 1, 0.6},
      {"unknown: the desktop's", 0, 0, 1.5, 1.5},
  };
  for (const Row& r : rows) EXPECT_NEAR(WindowScale(r.width, r.height, r.desktop), r.expected, 1e-9) << r.name;
}

TEST(FitToArea, TheLayoutMovesAsOneWhileItFits) {
  // Two windows 100 apart in a layout 1000 wide; the area is 900 wide from 0: the layout
  // moves left by 100 and keeps its gap.
  const std::vector<ui::Area> laidOut = {{300, 0, 200, 50}, {600, 0, 400, 50}};
  const std::vector<ui::Area> fitted = FitToArea(laidOut, {0, 0, 900, 500});
  EXPECT_EQ(fitted, (std::vector<ui::Area>{{200, 0, 200, 50}, {500, 0, 400, 50}}));
}

TEST(LeastCoveringPlace, ItsOwnPlaceWhenFreeElseTheCornerThatCoversLeast) {
  const ui::Area area{0, 0, 1000, 600}, window{100, 500, 300, 200};
  // Its own place, moved up to end inside the area, covers nothing: kept.
  EXPECT_EQ(LeastCoveringPlace(window, {{0, 0, 1000, 300}}, area), (ui::Area{100, 400, 300, 200}));
  // There it covers a window; the bottom right corner is free.
  EXPECT_EQ(LeastCoveringPlace(window, {{0, 300, 600, 300}}, area), (ui::Area{700, 400, 300, 200}));
  // Covering something everywhere: the least, the first of equals.
  EXPECT_EQ(LeastCoveringPlace(window, {{0, 0, 1000, 600}}, area), (ui::Area{100, 400, 300, 200}));
  // The toolkit cannot tell the area: where it was designed.
  EXPECT_EQ(LeastCoveringPlace(window, {{0, 300, 600, 300}}, {}), window);
}

// The layout box of the orbit window while tracking.
using LayoutBoxTest = ProgramTest;

TEST_F(LayoutBoxTest, ClickingTheBoxAppliesTheLayoutAtOnceAndFocusesTheZoomWindow) {
  StartTracking();
  fake.SetChecked("frmTrace", "chkMonSize", false);
  fake.Click("frmTrace", "chkMonSize");
  for (const auto& [w, p] : kDesign) EXPECT_EQ((Place{fake.WindowLeft(w), fake.WindowTop(w)}), p) << w;
  EXPECT_EQ(fake.focusLog.back(), "frm3DZoom");
  fake.SetChecked("frmTrace", "chkMonSize", true);
  fake.Click("frmTrace", "chkMonSize");
  for (const auto& [w, p] : kSxga) EXPECT_EQ((Place{fake.WindowLeft(w), fake.WindowTop(w)}), p) << w;
}

}  // namespace
}  // namespace n4::control_test
