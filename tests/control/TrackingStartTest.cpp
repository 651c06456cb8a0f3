// The start button: checks of the panel's settings, the tracking set, the Earth-orbit
// elements, the first frame and the windows it opens.

#include <cmath>

#include "control/ControlFixture.h"

namespace n4::control_test {
namespace {

// Presses the start button of the panel in a fake toolkit and compares the program state, the
// messages and the logged window calls with values worked out beforehand. The fixture opens the
// panel first; a test then changes the fields, the clock or the old state, calls Start and reads
// the results through state, fake and ui. The parameterized suites take their rows from tables,
// while the Earth-orbit test calls its function without a fixture. Changes to the state must come
// before Start, since the checks tell a value that Start wrote from one that was already there.
constexpr const char* kLon = "経度が不正です。";
constexpr const char* kLat = "緯度が不正です。";
constexpr const char* kDistance = "中心衛星からの距離が不正です。";

class TrackingStartTest : public ProgramTest {
 protected:
  void SetUp() override { StartUpToPanel(); }
  void SetPanel(const char* lon, const char* lat, bool search, const char* distance) {
    fake.SetText("frmParameter", "txtLandmark(0)", lon);
    fake.SetText("frmParameter", "txtLandmark(1)", lat);
    fake.SetChecked("frmParameter", "chkNeighborhood", search);
    fake.SetText("frmParameter", "txtNeighborhood", distance);
  }
  void Start() { fake.Click("frmParameter", "cmdStart"); }
};

// One row of panel input and its outcome. The rows probe both sides of each limit: longitude 180
// passes and 180.1 does not, latitude 90 passes and 90.5 does not, and a distance must lie above 0
// and go no further than 5000, so 0.001 and 5000 pass while 0 and 5000.5 do not.
struct SettingsCase {
  const char* name;
  const char* lon;
  const char* lat;
  bool search;
  const char* distance;
  const char* message;  // nullptr: accepted
};

class StartSettings : public TrackingStartTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(StartSettings, AcceptsOrRefusesWithOneMessage) {
  const SettingsCase& c = GetParam();
  SetPanel(c.lon, c.lat, c.search, c.distance);
  // Values that a refused start must leave as they are.
  state->tracking.cycle.firstDrawDone = true;
  // 5 is far from the Julian dates the clock gives, so finding it after a refusal shows that no
  // start instant was stored.
  state->tracking.cycle.startJD = 5;
  state->settings.searchEnabled = true;
  // Differs from 1, the centre that an untouched list gives, so a premature copy of the list
  // choice shows up.
  state->settings.centerIndex = 7;
  state->settings.searchRadiusKm = 123;
  Start();
  if (c.message == nullptr) {
    // The text after << is evaluated on failure only, so front() is not called on an empty list.
    EXPECT_TRUE(fake.messages.empty()) << fake.messages.front().text;
    EXPECT_TRUE(fake.TimerEnabled("frmParameter", "tmrTrace"));
    EXPECT_EQ(state->tracking.states.size(), state->catalogue.entries.size());
    if (!c.search) {
      EXPECT_EQ(state->settings.searchRadiusKm, 123) << "the distance is not read when the search is off";
    }
    return;
  }
  // ASSERT stops the test here, because messages[0] below needs an element. The fields are judged
  // in the order longitude, latitude, distance, ending at the first failure: "abc" with latitude
  // 100 reports the longitude alone.
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, c.message);
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(fake.messages[0].title, "error");
  // Nothing further: no model prepared, no window, no timer, the button still enabled.
  EXPECT_EQ(state->tracking.states.size(), 1u);
  EXPECT_EQ(state->tracking.cycle.startJD, 5);
  EXPECT_TRUE(state->tracking.cycle.firstDrawDone);
  EXPECT_TRUE(state->settings.searchEnabled);
  EXPECT_EQ(state->settings.centerIndex, 7);
  EXPECT_EQ(VisibleWindows(), std::vector<std::string>{"frmParameter"});
  EXPECT_FALSE(fake.TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_TRUE(fake.IsEnabled("frmParameter", "cmdStart"));
  EXPECT_FALSE(ui.HasPrefix("Clear ")) << "no frame drawn";
  EXPECT_FALSE(ui.HasPrefix("Draw "));
  EXPECT_FALSE(ui.HasPrefix("MoveWindow ")) << "windows not placed";
}

INSTANTIATE_TEST_SUITE_P(
    Panel, StartSettings,
    ::testing::Values(
        SettingsCase{"Defaults", "137.0", "35.0", false, "500.0", nullptr},
        SettingsCase{"Lon180", "180", "35.0", false, "500.0", nullptr},
        SettingsCase{"LonMinus180", "-180", "35.0", false, "500.0", nullptr},
        SettingsCase{"Lat90", "137.0", "90", false, "500.0", nullptr},
        SettingsCase{"LatMinus90", "137.0", "-90", false, "500.0", nullptr},
        SettingsCase{"BlanksAroundNumbers", " 137 ", "\t35.5 ", false, "500.0", nullptr},
        SettingsCase{"Exponent", "1.37e2", "3.5E+1", false, "500.0", nullptr},
        SettingsCase{"Lon180Point1", "180.1", "35.0", false, "500.0", kLon},
        SettingsCase{"LonMinus180Point1", "-180.1", "35.0", false, "500.0", kLon},
        SettingsCase{"LonEmpty", "", "35.0", false, "500.0", kLon},
        SettingsCase{"LonWithUnit", "137度", "35.0", false, "500.0", kLon},
        SettingsCase{"LonAbcAndLat100OnlyLon", "abc", "100", false, "500.0", kLon},
        SettingsCase{"Lat90Point5", "137.0", "90.5", false, "500.0", kLat},
        SettingsCase{"LatMinus91", "137.0", "-91", false, "500.0", kLat},
        SettingsCase{"LatAbc", "137.0", "abc", false, "500.0", kLat},
        SettingsCase{"LatBadAndDistanceBadOnlyLat", "137.0", "abc", true, "abc", kLat},
        SettingsCase{"Distance5000", "137.0", "35.0", true, "5000", nullptr},
        SettingsCase{"DistanceSmall", "137.0", "35.0", true, "0.001", nullptr},
        SettingsCase{"Distance0", "137.0", "35.0", true, "0", kDistance},
        SettingsCase{"Distance5000Point5", "137.0", "35.0", true, "5000.5", kDistance},
        SettingsCase{"DistanceNegative", "137.0", "35.0", true, "-1", kDistance},
        SettingsCase{"DistanceAbc", "137.0", "35.0", true, "abc", kDistance},
        SettingsCase{"DistanceEmpty", "137.0", "35.0", true, "", kDistance},
        SettingsCase{"DistanceAbcSearchOff", "137.0", "35.0", false, "abc", nullptr}),
    [](const ::testing::TestParamInfo<SettingsCase>& row) { return std::string(row.param.name); });

TEST_F(TrackingStartTest, StoresTheLandmarkAndTheSearchDistance) {
  SetPanel("-12.5", "45.25", true, "1234.5");
  Start();
  EXPECT_EQ(state->settings.landmarkLonDeg, -12.5);
  EXPECT_EQ(state->settings.landmarkLatDeg, 45.25);
  EXPECT_EQ(state->settings.searchRadiusKm, 1234.5);
  EXPECT_EQ(state->settings.searchEnabled, 1);
}

// Starts from leftovers of an earlier run: both 123 and 5 must be replaced, or the first frame
// would be drawn with an old turn.
TEST_F(TrackingStartTest, TheEarthsTurnIsCountedFromTheStartWhateverWasThereBefore) {
  state->tracking.cycle.sky.earthTurnDeg = 123;
  state->tracking.cycle.startJD = 5;
  Start();
  EXPECT_EQ(state->tracking.cycle.startJD, clock.Now().JD());
  EXPECT_EQ(state->tracking.cycle.sky.earthTurnDeg, 0);  // the first cycle is drawn at the start instant
}

// The start instant in UT from the clock reading and the clock's zone. Reference values:
// 2022-07-20 00:00 UT is JD 2459780.5 (MJD 59780); tolerance 1e-8 day (under 1 ms).
struct ClockCase {
  const char* name;
  // Local date and time with the zone's offset from UT in seconds, positive to the east. 12:34:56
  // with 32400 is nine hours ahead, hence 03:34:56 UT.
  ClockReading reading;
  double jd;
};

class StartInstant : public TrackingStartTest, public ::testing::WithParamInterface<ClockCase> {};

// Sets the clock after the panel has opened, so the instant must come from a reading made when the
// button is pressed.
TEST_P(StartInstant, StartIsTheClockReadingInUt) {
  clock.Set(GetParam().reading);
  Start();
  EXPECT_NEAR(state->tracking.cycle.startJD, GetParam().jd, 1e-8);
  EXPECT_EQ(state->tracking.cycle.now.year, 2022);
  EXPECT_EQ(state->tracking.cycle.now.month, 7);
  // The day stays that of the local reading: 21:00 on the 20th at -18000 is 02:00 UT on the 21st,
  // so startJD moves to the next day while now does not.
  EXPECT_EQ(state->tracking.cycle.now.day, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, StartInstant,
    ::testing::Values(ClockCase{"Utc9", {"2022/07/20", "12:34:56", 32400}, 2459780.5 + (3 * 3600 + 34 * 60 + 56) / 86400.0},
                      ClockCase{"Utc", {"2022/07/20", "12:34:56", 0}, 2459780.5 + (12 * 3600 + 34 * 60 + 56) / 86400.0},
                      ClockCase{"Utc2", {"2022/07/20", "12:34:56", 7200}, 2459780.5 + (10 * 3600 + 34 * 60 + 56) / 86400.0},
                      ClockCase{"UtcMinus5", {"2022/07/20", "21:00:00", -18000}, 2459781.5 + 2 / 24.0}),
    [](const ::testing::TestParamInfo<ClockCase>& row) { return std::string(row.param.name); });

TEST_F(TrackingStartTest, PreparesTheModelForEveryEntryAtEachStart) {
  Start();
  ASSERT_EQ(state->tracking.states.size(), state->catalogue.entries.size());
  // The cast is unchecked and relies on the program having installed a KeplerModel. The reference
  // dies when the model is replaced further down.
  const auto& model = static_cast<const KeplerModel&>(*state->tracking.model);
  for (int i = 1; i <= state->catalogue.count; ++i) EXPECT_GT(model.Orbit(i).semiMajor, 6378) << i;
  // A new start prepares the model afresh from the catalogue.
  fake.Click("frmTrace", "cmdClose");
  // A default-constructed model holds nothing from the first start, so the orbit read below must
  // come from the second.
  state->tracking.model = std::make_unique<KeplerModel>();
  Start();
  // Casts again because the earlier reference points to the model that was just destroyed.
  EXPECT_GT(static_cast<const KeplerModel&>(*state->tracking.model).Orbit(1).semiMajor, 6378);
}

TEST(EarthOrbit, TheSunsElements) {
  const display::EarthOrbit o = display::EarthOrbitElements();
  // Reference values: b = sqrt(1 - 0.0167^2) = 0.99986054527619; the argument of perihelion
  // 360 + 102.972 - 174.848 = 288.124 deg; the mean anomaly at the 2014 March equinox
  // frac(197.51/360 + (2456737.20625 - 2455400.5)/365.24219) * 360 = 75.031 deg.
  EXPECT_EQ(o.epochJD, 2455400.5);
  EXPECT_EQ(o.incl, 0.001);
  EXPECT_EQ(o.node, 174.848);
  EXPECT_EQ(o.ecc, 0.0167);
  EXPECT_NEAR(o.peri, 288.124, 1e-12);
  EXPECT_EQ(o.M0, 197.51);
  EXPECT_EQ(o.tropicalYear, 365.24219);
  EXPECT_EQ(o.a, 1);
  EXPECT_NEAR(o.b, 0.99986054527619, 1e-14);
  // The reference has three decimals, so half a unit of the last one, 5e-4, is the closest
  // agreement it can support.
  EXPECT_NEAR(o.MAtRef, 75.031, 5e-4);
}

TEST_F(TrackingStartTest, DrawsTheFirstFrameThenShowsTheWindowsInOrder) {
  Start();
  const auto& log = ui.log;
  const size_t satData = ui.Find("ShowWindow frmSATData");
  const size_t trace = ui.Find("ShowWindow frmTrace");
  const size_t zoom = ui.Find("ShowWindow frm3DZoom");
  const size_t timer = ui.Find("Timer frmParameter.tmrTrace=1");
  const size_t button = ui.Find("SetEnabled frmParameter.cmdStart=0");
  // button is the largest position in the chain below, so bounding it by the log's length and then
  // checking satData < trace < zoom < timer < button proves that all five calls were logged.
  ASSERT_LT(button, log.size());
  EXPECT_LT(satData, trace);
  EXPECT_LT(trace, zoom);
  EXPECT_LT(zoom, timer);
  EXPECT_LT(timer, button);
  // Placed, cleared and drawn before anything is shown.
  EXPECT_LT(ui.Find("MoveWindow frmTrace 3960,480"), satData);
  for (const char* picture : {"frmTrace.picMap", "frmTrace.pic3D", "frm3DZoom.pic3DZoom"}) {
    const size_t clear = ui.Find(std::string("Clear ") + picture);
    // The search for the drawing begins at the clearing, so an earlier drawing of the same picture
    // cannot satisfy the check.
    EXPECT_LT(clear, ui.Find(std::string("Draw ") + picture, clear)) << picture;
    EXPECT_LT(ui.Find(std::string("Draw ") + picture, clear), satData) << picture;
  }
  EXPECT_LT(ui.Find("SetText frmSATData.txtSATD"), satData) << "statistics written before shown";
  EXPECT_FALSE(ui.Has("ShowWindow frmSearch"));
  EXPECT_EQ(state->tracking.cycle.firstDrawDone, 1);
  EXPECT_EQ(state->settings.searchEnabled, 0);
  EXPECT_FALSE(fake.IsEnabled("frmParameter", "cmdStart"));
  EXPECT_TRUE(fake.TimerEnabled("frmParameter", "tmrTrace"));
  EXPECT_EQ(fake.TimerInterval("frmParameter", "tmrTrace"), 10000) << "the start leaves the interval alone";
}

TEST_F(TrackingStartTest, SearchOnAlsoShowsTheSearchWindowLast) {
  SetPanel("137.0", "35.0", true, "500.0");
  Start();
  const size_t button = ui.Find("SetEnabled frmParameter.cmdStart=0");
  const size_t search = ui.Find("ShowWindow frmSearch");
  ASSERT_LT(search, ui.log.size());
  EXPECT_LT(button, search);
  EXPECT_EQ(state->settings.searchEnabled, 1);
  // The result is not in showing order: frmSATData is shown before frmTrace yet listed last. Order
  // is therefore checked by log positions.
  EXPECT_EQ(VisibleWindows(),
            (std::vector<std::string>{"frmParameter", "frmTrace", "frm3DZoom", "frmSearch", "frmSATData"}));
}

// The centre satellite from the list line chosen (line k is catalogue entry k + 1).
struct CentreCase {
  const char* name;
  int selected;       // -2: leave the list as the panel opened it
  const char* typed;  // text typed into the box afterwards, nullptr: none
  int centre;
};

class StartCentre : public TrackingStartTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(StartCentre, TakesTheListLine) {
  const CentreCase& c = GetParam();
  if (c.selected >= 0) fake.SetSelectedIndex("frmParameter", "cmbNeighborhood", c.selected);
  if (c.typed) fake.SetListText("frmParameter", "cmbNeighborhood", c.typed);
  Start();
  EXPECT_EQ(state->settings.centerIndex, c.centre);
}

INSTANTIATE_TEST_SUITE_P(Combo, StartCentre,
                         ::testing::Values(CentreCase{"AsOpened", -2, nullptr, 1},
                                           CentreCase{"ThirdLine", 2, nullptr, 3},
                                           CentreCase{"SecondLine", 1, nullptr, 2},
                                           CentreCase{"TypedTextSelectsNothing", 2, "HIMA", 1}),
                         [](const ::testing::TestParamInfo<CentreCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::control_test
