// The controls that steer tracking, on the real widgets: the interval options in every state,
// the tilt slider (acting from the next frame), quit while stopped, and the two window layouts.

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include "QtFixture.h"

namespace qttest {
namespace {

using ui::EventKind;

class PanelControls : public ProgramOnQt {
 protected:
  void StartTracking() {
    OpenPanel();
    Click("frmParameter", "cmdStart");
    ASSERT_TRUE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  }
};

struct IntervalRow {
  const char* name;
  int option;    // index of optWDT
  int interval;  // ms
};

void PrintTo(const IntervalRow& row, std::ostream* os) { *os << row.name; }

class IntervalOption : public PanelControls, public ::testing::WithParamInterface<IntervalRow> {};

// An option sets the interval before a start and while stopped, and never starts the timer.
TEST_P(IntervalOption, SetsTheIntervalWithoutTouchingTheTimer) {
  const IntervalRow& row = GetParam();
  const std::string option = "optWDT(" + std::to_string(row.option) + ")";
  const std::string other = "optWDT(" + std::to_string((row.option + 1) % 3) + ")";
  OpenPanel();
  Click("frmParameter", option);
  EXPECT_EQ(kit->TimerInterval("frmParameter", "tmrTrace"), row.interval) << "before a start";
  EXPECT_FALSE(kit->TimerEnabled("frmParameter", "tmrTrace"));

  Click("frmParameter", other);  // another interval first, so that the row's option has to change it
  Click("frmParameter", "cmdStart");
  Click("frmTrace", "cmdStop");
  Click("frmParameter", option);
  EXPECT_EQ(kit->TimerInterval("frmParameter", "tmrTrace"), row.interval) << "while stopped";
  EXPECT_FALSE(kit->TimerEnabled("frmParameter", "tmrTrace")) << "the option does not resume";
  EXPECT_EQ(Control<QAbstractButton>("frmTrace", "cmdStop")->text().toStdString(), "resume");

  Click("frmTrace", "cmdStop");
  EXPECT_TRUE(kit->TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_EQ(kit->TimerInterval("frmParameter", "tmrTrace"), row.interval);
  EXPECT_TRUE(kit->IsSelected("frmParameter", option));
}

INSTANTIATE_TEST_SUITE_P(Options, IntervalOption,
                         ::testing::Values(IntervalRow{"OneSecond", 0, 1000}, IntervalRow{"FiveSeconds", 1, 5000},
                                           IntervalRow{"TenSeconds", 2, 10000}),
                         [](const ::testing::TestParamInfo<IntervalRow>& row) { return std::string(row.param.name); });

// The slider shows its value at once; the globe views turn only with the next frame.
TEST_F(PanelControls, TiltActsFromTheNextFrame) {
  StartTracking();
  const QImage globe = Drawing("frmTrace", "pic3D");
  const QImage zoom = Drawing("frm3DZoom", "pic3DZoom");

  Control<QScrollBar>("frmParameter", "scrAV")->setValue(-90);
  EXPECT_EQ(Control<QLabel>("frmParameter", "lblAV")->text().toStdString(), "-90");
  EXPECT_EQ(state->settings.tiltDeg, -90);
  EXPECT_EQ(Drawing("frmTrace", "pic3D"), globe) << "no redraw by the slider";

  Fire("frmParameter", "tmrTrace", EventKind::Timer);
  EXPECT_NE(Drawing("frmTrace", "pic3D"), globe);
  EXPECT_NE(Drawing("frm3DZoom", "pic3DZoom"), zoom);

  // Back to the first tilt: the next frame is the first one again (the clock stands still).
  Control<QScrollBar>("frmParameter", "scrAV")->setValue(30);
  EXPECT_EQ(Control<QLabel>("frmParameter", "lblAV")->text().toStdString(), "30");
  Fire("frmParameter", "tmrTrace", EventKind::Timer);
  EXPECT_EQ(Drawing("frmTrace", "pic3D"), globe);
}

TEST_F(PanelControls, QuitWhileStoppedEndsTheProgram) {
  StartTracking();
  Click("frmTrace", "cmdStop");
  Write("dim.csv", "left over");
  Click("frmParameter", "cmdQuit");
  EXPECT_EQ(endCalls, 1);
  EXPECT_FALSE(std::filesystem::exists(work / "dim.csv"));
}

struct Place {
  const char* window;
  int left, top;  // twips
};

// The design positions, and the layout for a 1280 x 1024 screen: the panel on the left with
// the statistics below it, the orbit window right of the panel, the search window at the right
// edge, the zoom window below the right part of the orbit window (from the design sizes:
// panel 3615 x 6630, orbit window 9375 x 9615).
constexpr Place kDesign[] = {{"frmParameter", 285, 945}, {"frmTrace", 5670, 480}, {"frm3DZoom", 11115, 5940},
                             {"frmSearch", 2415, 1425},  {"frmSATData", 435, 4800}};
constexpr Place kSxga[] = {{"frmParameter", 285, 945}, {"frmTrace", 285 + 3615 + 60, 480},
                           {"frm3DZoom", 285 + 3615 + 9375 - 4080, 480 + 9615 + 60},
                           {"frmSearch", 285 + 3615 + 9375 + 120, 480}, {"frmSATData", 285, 945 + 6630 + 60}};

template <size_t N>
void ExpectPlaces(ui::Toolkit& kit, const Place (&places)[N], const char* layout) {
  for (const Place& p : places) {
    EXPECT_EQ(kit.WindowLeft(p.window), p.left) << layout << ": " << p.window;
    EXPECT_EQ(kit.WindowTop(p.window), p.top) << layout << ": " << p.window;
  }
}

// The layout check box switches between the two layouts at once; windows the user moved go
// back, a minimized window stays where it was.
TEST_F(PanelControls, LayoutCheckBoxSwitchesBetweenTheTwoLayouts) {
  StartTracking();
  ExpectPlaces(*kit, kSxga, "at the start");

  kit->MoveWindow("frmParameter", 1500, 1500);  // moved by the user
  auto* layout = Control<QCheckBox>("frmTrace", "chkMonSize");
  layout->click();
  ASSERT_FALSE(layout->isChecked());
  ExpectPlaces(*kit, kDesign, "unchecked");

  kit->MoveWindow("frmTrace", 3000, 3000);
  layout->click();
  ASSERT_TRUE(layout->isChecked());
  ExpectPlaces(*kit, kSxga, "checked");

  kit->SetWindowState("frmSATData", ui::WindowState::Minimized);
  layout->click();
  EXPECT_EQ(kit->WindowLeft("frmSATData"), 285) << "a minimized window is not moved";
  EXPECT_EQ(kit->WindowTop("frmSATData"), 7635);
  EXPECT_EQ(kit->WindowLeft("frmTrace"), 5670);
}

}  // namespace
}  // namespace qttest
