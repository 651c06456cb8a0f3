// Window placement in the two layouts.

#include "control/Winpos.h"

#include <map>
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
  void Layout(bool sxga) {
    fake.SetChecked("frmTrace", "chkMonSize", sxga);
    winpos(state->layout, fake);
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
