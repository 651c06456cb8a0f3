// The orbit model and the Earth's rotation switched from the orbit window's context menu: what
// each item does to the settings, the menu and title shown, the model made and prepared for
// the next cycle, and the choice saved for the next start.

#include "app/UserSettings.h"
#include "control/ControlFixture.h"
#include "control/ModelChoice.h"
#include "display/Sun.h"
#include "orbit/NamedRows.h"

namespace n4::control_test {
namespace {

constexpr OrbitModelKind kKepler = OrbitModelKind::Kepler, kSgp4 = OrbitModelKind::Sgp4;
constexpr EarthRotation kModel = EarthRotation::Model, kTrue = EarthRotation::True;

Settings With(OrbitModelKind model, EarthRotation rotation) {
  Settings s;
  s.model = model;
  s.earthRotation = rotation;
  return s;
}

struct ChoiceRow {
  const char* name;
  OrbitModelKind model;
  EarthRotation rotation;
  const char* item;
  ModelChoiceChange change;
  OrbitModelKind modelAfter;
  EarthRotation rotationAfter;
};

class MenuChoice : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(MenuChoice, ChangesTheSettingsOnlyWhenItMeansSomethingNew) {
  const ChoiceRow& row = GetParam();
  Settings s = With(row.model, row.rotation);
  EXPECT_EQ(ApplyModelChoice(s, row.item), row.change);
  EXPECT_EQ(s.model, row.modelAfter);
  EXPECT_EQ(s.earthRotation, row.rotationAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuChoice,
    ::testing::Values(
        ChoiceRow{"sgp4", kKepler, kModel, ui::kSgp4Item, ModelChoiceChange::Model, kSgp4, kModel},
        ChoiceRow{"kepler", kSgp4, kTrue, ui::kKeplerItem, ModelChoiceChange::Model, kKepler, kTrue},
        ChoiceRow{"kepler_again", kKepler, kTrue, ui::kKeplerItem, ModelChoiceChange::None, kKepler, kTrue},
        ChoiceRow{"true_rotation", kKepler, kModel, ui::kTrueRotationItem, ModelChoiceChange::Rotation, kKepler, kTrue},
        ChoiceRow{"model_rotation", kKepler, kTrue, ui::kModelRotationItem, ModelChoiceChange::Rotation, kKepler, kModel},
        ChoiceRow{"rotation_again", kKepler, kModel, ui::kModelRotationItem, ModelChoiceChange::None, kKepler, kModel},
        // With SGP4 the rotation is forced: the user's own rotation stays for the Keplerian model.
        ChoiceRow{"rotation_under_sgp4", kSgp4, kModel, ui::kTrueRotationItem, ModelChoiceChange::None, kSgp4, kModel},
        ChoiceRow{"other_name", kKepler, kModel, ui::kStopButton, ModelChoiceChange::None, kKepler, kModel}),
    test::RowName{});

struct ShownRow {
  const char* name;
  OrbitModelKind model;
  EarthRotation rotation;
  std::vector<std::string> checked;  // the items checked, in menu order
  bool rotationEnabled;
  const char* mark;
};

class ChoiceShown : public ::testing::TestWithParam<ShownRow> {};

TEST_P(ChoiceShown, MenuAndTitleMarkShowTheChoiceInForce) {
  const ShownRow& row = GetParam();
  const auto items = ModelMenuItems(With(row.model, row.rotation));
  std::vector<std::string> names, checked, groups;
  std::vector<bool> enabled;
  for (const auto& item : items) {
    names.push_back(item.name);
    groups.push_back(item.group);
    enabled.push_back(item.enabled);
    if (item.checked) checked.push_back(item.name);
  }
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, row.rotationEnabled, row.rotationEnabled}));
  EXPECT_EQ(names, (std::vector<std::string>{ui::kKeplerItem, ui::kSgp4Item, ui::kModelRotationItem,
                                             ui::kTrueRotationItem}));
  EXPECT_EQ(groups[0], groups[1]);
  EXPECT_EQ(groups[2], groups[3]);
  EXPECT_NE(groups[0], groups[2]);
  EXPECT_EQ(checked, row.checked);
  EXPECT_EQ(ModelTitleMark(With(row.model, row.rotation)), row.mark);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceShown,
    ::testing::Values(ShownRow{"defaults", kKepler, kModel, {ui::kKeplerItem, ui::kModelRotationItem}, true, ""},
                      ShownRow{"true_rotation", kKepler, kTrue, {ui::kKeplerItem, ui::kTrueRotationItem}, true,
                               "  [true rotation]"},
                      ShownRow{"sgp4", kSgp4, kModel, {ui::kSgp4Item, ui::kTrueRotationItem}, false, "  [SGP4]"},
                      ShownRow{"sgp4_true", kSgp4, kTrue, {ui::kSgp4Item, ui::kTrueRotationItem}, false, "  [SGP4]"}),
    test::RowName{});

// The whole course on the fake toolkit: the menu on the orbit window, a choice, the next cycle.
class ModelSwitch : public ProgramTest {
 protected:
  ModelSwitch() { env.settingsFile = work.path() / "config" / "n4vex" / "settings.ini"; }

  std::string Title() { return fake.Caption(ui::kOrbitWindow, ""); }
  std::vector<std::string> Checked() {
    std::vector<std::string> names;
    for (const auto& item : fake.Menu(ui::kOrbitWindow))
      if (item.checked) names.push_back(item.name);
    return names;
  }
  std::string Saved() { return fs::exists(env.settingsFile) ? ReadFile(env.settingsFile) : "(none)"; }
  void Cycle() { Fire(ui::kPanel, ui::kTraceTimer, ui::EventKind::Timer); }

  const std::string design = "N4 VEX (orbit)";
};

TEST_F(ModelSwitch, DefaultsLeaveTheTitleAsDesignedAndWriteNothing) {
  StartTracking();
  EXPECT_EQ(Title(), design);
  EXPECT_EQ(Checked(), (std::vector<std::string>{ui::kKeplerItem, ui::kModelRotationItem}));
  EXPECT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kKeplerItem));  // already in force
  EXPECT_EQ(Title(), design);
  EXPECT_EQ(Saved(), "(none)");
  EXPECT_FALSE(ui.HasPrefix("SetCaption frmTrace.="));
}

TEST_F(ModelSwitch, Sgp4TakesOverAtTheNextCycleAndIsSaved) {
  StartTracking();
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(state->tracking.model->InertialState(i, state->tracking.states[i]).hasVelocity);

  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSgp4Item));
  EXPECT_EQ(state->settings.model, kSgp4);
  EXPECT_EQ(state->tracking.modelKind, kSgp4);
  EXPECT_EQ(Title(), design + "  [SGP4]");
  EXPECT_EQ(Checked(), (std::vector<std::string>{ui::kSgp4Item, ui::kTrueRotationItem}));
  EXPECT_FALSE(fake.Choose(ui::kOrbitWindow, ui::kModelRotationItem));  // disabled under SGP4
  EXPECT_EQ(Saved(), UserSettingsText({kSgp4, kModel}));

  // The next cycle places every satellite with SGP4 (its inertial state has a velocity) and
  // turns the Earth by the true rotation.
  Cycle();
  const TrackingState& t = state->tracking;
  for (int i = 1; i <= 3; ++i) {
    const auto inertial = t.model->InertialState(i, t.states[static_cast<size_t>(i)]);
    EXPECT_TRUE(inertial.hasVelocity) << i;
    EXPECT_EQ(inertial.error, 0) << i;
  }
  EXPECT_EQ(t.cycle.sun.siderealDeg, display::PlaceSun(t.cycle.nowJD, kTrue).siderealDeg);

  // Back to the Keplerian model: the title as designed, the file says so.
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kKeplerItem));
  EXPECT_EQ(state->tracking.modelKind, kKepler);
  EXPECT_EQ(Title(), design);
  EXPECT_EQ(Saved(), UserSettingsText({kKepler, kModel}));
}

TEST_F(ModelSwitch, TrueRotationMarkFollowsTheSimulatedClockMarkAndOutlivesAClose) {
  TheProgram().SetOrbitTitleMark("  [simulated clock x60]");
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kTrueRotationItem));
  EXPECT_EQ(state->settings.Rotation(), kTrue);
  EXPECT_EQ(Title(), design + "  [simulated clock x60]  [true rotation]");
  EXPECT_EQ(Saved(), UserSettingsText({kKepler, kTrue}));
  Cycle();
  EXPECT_EQ(state->tracking.cycle.sun.siderealDeg, display::PlaceSun(state->tracking.cycle.nowJD, kTrue).siderealDeg);

  // The orbit window is made afresh at the next start, with the choice's menu and marks.
  fake.Click(ui::kOrbitWindow, ui::kCloseButton);
  fake.Click(ui::kPanel, ui::kStartButton);
  EXPECT_EQ(Title(), design + "  [simulated clock x60]  [true rotation]");
  EXPECT_EQ(Checked(), (std::vector<std::string>{ui::kKeplerItem, ui::kTrueRotationItem}));
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kModelRotationItem));
  EXPECT_EQ(Title(), design + "  [simulated clock x60]");
}

// A choice the command line made for this run is not written: only the item switched is.
TEST_F(ModelSwitch, OnlyTheSwitchedChoiceIsWritten) {
  fs::create_directories(env.settingsFile.parent_path());
  WriteFile(env.settingsFile, "model=sgp4\n");
  state->settings.model = kSgp4;             // from the file
  state->settings.earthRotation = kTrue;     // --earth-rotation true
  StartTracking();
  EXPECT_EQ(Title(), design + "  [SGP4]");
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kKeplerItem));
  EXPECT_EQ(Title(), design + "  [true rotation]");
  EXPECT_EQ(Saved(), "model=kepler\n");
}

// A file with a value the program cannot read: the first choice writes only itself, every
// line of the file kept (the language with it).
TEST_F(ModelSwitch, AFileWithAnUnreadableValueKeepsItsLines) {
  fs::create_directories(env.settingsFile.parent_path());
  const std::string text = "model=sgp4\nsky-window=maybe\nlanguage=en\n";
  WriteFile(env.settingsFile, text);
  state->settings.model = kSgp4;
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kKeplerItem));
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(Saved(), "model=kepler\nsky-window=maybe\nlanguage=en\n");
}

// A file that could not be read is not written over: the save is refused with the reason.
TEST_F(ModelSwitch, AFileThatCouldNotBeReadIsNotWrittenOver) {
  fs::create_directories(env.settingsFile);
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSgp4Item));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "ﾌｧｲﾙの保存に失敗しました。\r\n" + env.settingsFile.string() + ": Is a directory");
  EXPECT_TRUE(fs::is_directory(env.settingsFile));
  EXPECT_EQ(state->tracking.modelKind, kSgp4);
}

// The notice of a settings file that could not be read comes once, before the splash.
TEST_F(ModelSwitch, TheStartNoticeIsShownOnceBeforeTheSplash) {
  TheProgram().SetStartNotice("the notice");
  ASSERT_TRUE(TheProgram().Start());
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "the notice");
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Information);
  fake.messages.clear();
  WriteWork("dim.csv", "人工衛星の軌道要素(TLE),2000/01/01\n");
  for (int tick = 0; tick < 10; ++tick) Fire("frmLogo", "tmrLogo", ui::EventKind::Timer);
  fake.Click("frmParameter", "cmdStart");
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ModelSwitch, AFailedSaveIsToldAndTheSwitchStands) {
  WriteWork("config", "a file where the folder should be");
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSgp4Item));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text.rfind("ﾌｧｲﾙの保存に失敗しました。\r\n" + (work.path() / "config").string(), 0), 0u)
      << fake.messages[0].text;
  EXPECT_EQ(state->tracking.modelKind, kSgp4);
  EXPECT_EQ(Title(), design + "  [SGP4]");
}

TEST_F(ModelSwitch, WithoutASettingsFileNothingIsWritten) {
  env.settingsFile.clear();
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSgp4Item));
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_FALSE(fs::exists(work.path() / "config"));
  EXPECT_EQ(state->tracking.modelKind, kSgp4);
}

}  // namespace
}  // namespace n4::control_test
