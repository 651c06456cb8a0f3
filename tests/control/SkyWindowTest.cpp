// The sky window on the fake toolkit: opened and closed from the orbit window's menu and
// remembered in the settings file, the name search of its list (in any case), the pass search
// run on its worker and put into the window by its timer, SGP4's sky and passes under the
// Keplerian map, and the chosen satellite's track on the map (nothing on the map without one).

#include "app/UserSettings.h"
#include "control/ControlFixture.h"
#include "control/SkyWindow.h"

namespace n4::control_test {
namespace {

class SkyWindowTest : public ProgramTest {
 protected:
  SkyWindowTest() { env.settingsFile = work.path() / "config" / "n4vex" / "settings.ini"; }

  bool SkyItemChecked() {
    for (const auto& item : fake.Menu(ui::kOrbitWindow))
      if (item.name == ui::kSkyItem) return item.checked;
    ADD_FAILURE() << "no sky item in the menu";
    return false;
  }
  bool SkyShown() { return fake.WindowExists(ui::kSkyWindow) && fake.IsVisible(ui::kSkyWindow); }
  UserChoices Saved() { return ReadUserSettings(env.settingsFile); }
  void Cycle() { Fire(ui::kPanel, ui::kTraceTimer, ui::EventKind::Timer); }
  // The lines drawn on the map in a colour.
  std::size_t MapLines(ui::Rgb colour) {
    std::size_t n = 0;
    for (const auto& op : fake.FakePic(ui::kOrbitWindow, ui::kMapPicture).OpsOfKind(fake::DrawOp::Line))
      n += op.colour == colour;
    return n;
  }
  void ChooseByName(const std::string& text) {
    fake.Click(ui::kSkyWindow, ui::kSkySearchText);
    fake.SetText(ui::kSkyWindow, ui::kSkySearchText, text);
    fake.Click(ui::kSkyWindow, ui::kSkySearchButton);
    fake.Click(ui::kSkyWindow, ui::kSkyPassButton);
    FinishPassSearch(*state, fake);
  }
};

TEST_F(SkyWindowTest, TheMenuOpensAndClosesItAndTheFileRemembers) {
  StartTracking();
  EXPECT_FALSE(SkyShown());
  EXPECT_FALSE(SkyItemChecked());
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  EXPECT_TRUE(SkyShown());
  EXPECT_TRUE(SkyItemChecked());
  EXPECT_TRUE(Saved().skyWindowOpen);
  EXPECT_EQ(fake.ListCount(ui::kSkyWindow, ui::kSkyList), 3);
  // The plot is drawn at once: the sky's disc at least.
  EXPECT_FALSE(fake.FakePic(ui::kSkyWindow, ui::kSkyPicture).ops.empty());

  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  EXPECT_FALSE(SkyShown());
  EXPECT_FALSE(SkyItemChecked());
  EXPECT_FALSE(Saved().skyWindowOpen);

  // The close box does what the menu does.
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  Fire(ui::kSkyWindow, "", ui::EventKind::CloseBox);
  EXPECT_FALSE(SkyShown());
  EXPECT_FALSE(SkyItemChecked());
  EXPECT_FALSE(Saved().skyWindowOpen);
  // The model choice saved before stays as it was.
  EXPECT_EQ(Saved().model, OrbitModelKind::Kepler);
}

TEST_F(SkyWindowTest, ThePanelsButtonOpensItWhileTrackingAndItNamesItsPlace) {
  StartUpToPanel();
  EXPECT_FALSE(fake.IsEnabled(ui::kPanel, ui::kSkyButton));  // nothing to show before tracking
  fake.Click(ui::kPanel, ui::kStartButton);
  ASSERT_TRUE(fake.IsEnabled(ui::kPanel, ui::kSkyButton));
  fake.Click(ui::kPanel, ui::kSkyButton);
  EXPECT_TRUE(SkyShown());
  EXPECT_TRUE(SkyItemChecked());
  EXPECT_TRUE(Saved().skyWindowOpen);
  // The designed landmark, 137.0 east and 35.0 north, at the ground.
  EXPECT_EQ(fake.Caption(ui::kSkyWindow, ui::kSkyPlace), "観測地 35.000°N 137.000°E 高さ 0 m");
  fake.Click(ui::kPanel, ui::kSkyButton);
  EXPECT_FALSE(SkyShown());
  fake.Click(ui::kOrbitWindow, ui::kCloseButton);
  EXPECT_FALSE(fake.IsEnabled(ui::kPanel, ui::kSkyButton));
}

TEST_F(SkyWindowTest, ALandmarkEditedWhileTrackingSaysItWaitsForTheNextStart) {
  StartUpToPanel();
  Fire(ui::kPanel, ui::kLandmarkLatText, ui::EventKind::Change);
  EXPECT_EQ(fake.Caption(ui::kPanel, ui::kLandmarkNote), "");  // before tracking it applies at the start anyway
  fake.Click(ui::kPanel, ui::kStartButton);
  fake.SetText(ui::kPanel, ui::kLandmarkLonText, "139.7");
  Fire(ui::kPanel, ui::kLandmarkLonText, ui::EventKind::Change);
  EXPECT_EQ(fake.Caption(ui::kPanel, ui::kLandmarkNote), "次回の開始から有効");
  fake.Click(ui::kOrbitWindow, ui::kCloseButton);
  EXPECT_EQ(fake.Caption(ui::kPanel, ui::kLandmarkNote), "");
  fake.Click(ui::kPanel, ui::kStartButton);
  EXPECT_EQ(fake.Caption(ui::kPanel, ui::kLandmarkNote), "");
  EXPECT_DOUBLE_EQ(state->settings.landmarkLonDeg, 139.7);
}

TEST_F(SkyWindowTest, OpenAtTheNextStartWhenItWasLeftOpen) {
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  fake.Click(ui::kOrbitWindow, ui::kCloseButton);  // tracking ends: the window goes, the choice stays
  EXPECT_FALSE(fake.WindowExists(ui::kSkyWindow));
  fake.Click(ui::kPanel, ui::kStartButton);
  EXPECT_TRUE(SkyShown());
  EXPECT_TRUE(SkyItemChecked());

  // A new run of the program reads it from the file, as the start-up does.
  auto fresh = std::make_unique<ProgramState>();
  fresh->sky.open = ReadUserSettings(env.settingsFile).skyWindowOpen;
  EXPECT_TRUE(fresh->sky.open);
}

TEST_F(SkyWindowTest, TheMapShowsTheChosenSatellitesTrackOnlyWhileItIsChosen) {
  StartTracking();
  const ui::Rgb track = ui::Palette16(11), footprint = ui::Palette16(14);
  Cycle();
  EXPECT_EQ(MapLines(track), 0u);
  EXPECT_EQ(MapLines(footprint), 0u);
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  Cycle();
  EXPECT_EQ(MapLines(track), 0u);  // the window open, nothing chosen: the map as ever

  ChooseByName("HIMAWARI-9");
  EXPECT_EQ(state->sky.chosen, 2);
  EXPECT_EQ(fake.SelectedIndex(ui::kSkyWindow, ui::kSkyList), 1);
  Cycle();
  EXPECT_GT(MapLines(track), 100u);
  EXPECT_GT(MapLines(footprint), 50u);

  fake.Click(ui::kSkyWindow, ui::kSkyClearButton);
  Cycle();
  EXPECT_EQ(MapLines(track), 0u);
  EXPECT_EQ(MapLines(footprint), 0u);
}

TEST_F(SkyWindowTest, AGeostationarySatelliteOverTheLandmarkIsAlwaysAbove) {
  StartTracking();  // landmark 137 E 35 N; HIMAWARI-9 stands at 140.7 E
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  ChooseByName("HIMAWARI-9");
  const std::string list = fake.GetText(ui::kSkyWindow, ui::kSkyPassText);
  EXPECT_NE(list.find("always above"), std::string::npos) << list;
  EXPECT_EQ(list.rfind("HIMAWARI-9  (2日間, 最低仰角 0.0°)\r\n", 0), 0u) << list;
  // Its track in the plot, and the satellite circled on it.
  EXPECT_FALSE(state->sky.scene.passTrack.empty());
  EXPECT_FALSE(fake.TimerEnabled(ui::kSkyWindow, ui::kSkyTimer));  // nothing more to wait for
}

// The map is drawn with the Keplerian model (the default); the sky window is SGP4's all the
// same: its satellites, its passes, its title.
TEST_F(SkyWindowTest, TheSkyAndThePassesAreSgp4sWhateverDrawsTheMap) {
  StartTracking();
  ASSERT_EQ(state->settings.model, OrbitModelKind::Kepler);
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  EXPECT_EQ(fake.Caption(ui::kSkyWindow, ""), "N4 VEX (sky)  [SGP4]");
  ChooseByName("QZS-1R");
  ASSERT_EQ(state->sky.chosen, 3);

  const double now = static_cast<double>(state->tracking.cycle.now.UnixSec());
  const sky::Observer landmark{state->settings.landmarkLatDeg, state->settings.landmarkLonDeg, 0};
  const sky::Topocentric here(landmark);
  ASSERT_FALSE(state->sky.scene.dots.empty());
  for (const skyview::SkyDot& dot : state->sky.scene.dots) {
    sky::EarthFixed r;
    ASSERT_TRUE(sky::MakeSkyTrack(state->catalogue[dot.index])->EarthFixedAt(now, r));
    const sky::Look look = here.LookAt(r);
    EXPECT_NEAR(dot.look.azimuthDeg, look.azimuthDeg, 1e-6) << dot.index;
    EXPECT_NEAR(dot.look.elevationDeg, look.elevationDeg, 1e-6) << dot.index;
  }

  const sky::PassSearch sgp4 =
      sky::FindPasses(*sky::MakeSkyTrack(state->catalogue[3]), landmark, {now, sky::kDefaultPassDays, 0});
  ASSERT_TRUE(state->sky.passes);
  ASSERT_EQ(state->sky.passes->passes.size(), sgp4.passes.size());
  ASSERT_FALSE(sgp4.passes.empty());
  for (std::size_t i = 0; i < sgp4.passes.size(); ++i)
    EXPECT_EQ(state->sky.passes->passes[i].culminationUnix, sgp4.passes[i].culminationUnix) << i;
  // Its head says so, with the age of QZS-1R's elements at the clock (2025-10-02 19:29 UT,
  // 1170.7 days after 2022-07-20 03:35 UT): long beyond two weeks.
  const std::string list = fake.GetText(ui::kSkyWindow, ui::kSkyPassText);
  EXPECT_NE(list.find("\r\nSGP4, 軌道要素 1171日後 ("), std::string::npos) << list;
  EXPECT_NE(list.find("\r\n元期から2週間を超える予報は信頼できません\r\n"), std::string::npos) << list;
}

TEST_F(SkyWindowTest, TheOrbitWindowTellsTheCataloguesAge) {
  StartTracking();
  // The median of the three epochs, 2025-10-03 12:36 UT, is 1171.4 days after the clock.
  EXPECT_EQ(fake.Caption(ui::kOrbitWindow, ui::kElementAgeLabel), "軌道要素 1171日後 (全衛星の中央値)");
  EXPECT_EQ(fake.Caption(ui::kOrbitWindow, ""), "N4 VEX (orbit)");  // the title as designed
}

TEST_F(SkyWindowTest, TheNameSearchIsThePanelsInAnyCase) {
  StartTracking();
  ASSERT_TRUE(fake.Choose(ui::kOrbitWindow, ui::kSkyItem));
  fake.Click(ui::kSkyWindow, ui::kSkySearchText);
  EXPECT_EQ(fake.GetText(ui::kSkyWindow, ui::kSkySearchText), "");
  EXPECT_EQ(fake.DefaultButton(ui::kSkyWindow), ui::kSkySearchButton);
  fake.SetText(ui::kSkyWindow, ui::kSkySearchText, "QZS");
  fake.Click(ui::kSkyWindow, ui::kSkySearchButton);
  EXPECT_EQ(fake.SelectedIndex(ui::kSkyWindow, ui::kSkyList), 2);
  // Any case finds the name, unlike the panel's.
  fake.SetText(ui::kSkyWindow, ui::kSkySearchText, "himawari-9");
  fake.Click(ui::kSkyWindow, ui::kSkySearchButton);
  EXPECT_EQ(fake.SelectedIndex(ui::kSkyWindow, ui::kSkyList), 1);
  fake.SetText(ui::kSkyWindow, ui::kSkySearchText, "qzs");
  fake.Click(ui::kSkyWindow, ui::kSkySearchButton);
  EXPECT_EQ(fake.SelectedIndex(ui::kSkyWindow, ui::kSkyList), 2);
  fake.SetText(ui::kSkyWindow, ui::kSkySearchText, "NOSUCH");
  fake.Click(ui::kSkyWindow, ui::kSkySearchButton);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "該当衛星は見つかりません。");
  EXPECT_EQ(fake.SelectedIndex(ui::kSkyWindow, ui::kSkyList), 2);
}

}  // namespace
}  // namespace n4::control_test
