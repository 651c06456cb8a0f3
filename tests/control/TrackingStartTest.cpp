// The start button: checks of the panel's settings, the tracking set, the Earth-orbit
// elements, the first frame and the windows it opens.

#include <cmath>

#include "control/ControlFixture.h"

namespace n4::control_test {
namespace {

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
  state->firstDrawDone = 7;
  state->searchEnabled = 7;
  state->centerIndex = 7;
  state->searchRadiusKm = 123;
  Start();
  if (c.message == nullptr) {
    EXPECT_TRUE(fake.messages.empty()) << fake.messages.front().text;
    EXPECT_TRUE(fake.TimerEnabled("frmParameter", "tmrTrace"));
    EXPECT_EQ(state->trackSet[0].name, "EARTH");
    if (!c.search) {
      EXPECT_EQ(state->searchRadiusKm, 123) << "the distance is not read when the search is off";
    }
    return;
  }
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, c.message);
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(fake.messages[0].title, "error");
  // Nothing further: no tracking set, no window, no timer, the button still enabled.
  EXPECT_EQ(state->trackSet[0].name, "");
  EXPECT_EQ(state->trackSet[1].name, "");
  EXPECT_EQ(state->firstDrawDone, 7);
  EXPECT_EQ(state->searchEnabled, 7);
  EXPECT_EQ(state->centerIndex, 7);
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
  EXPECT_EQ(state->landmarkLon, -12.5);
  EXPECT_EQ(state->landmarkLat, 45.25);
  EXPECT_EQ(state->searchRadiusKm, 1234.5);
  EXPECT_EQ(state->searchEnabled, 1);
}

TEST_F(TrackingStartTest, EntryZeroIsTheEarth) {
  Start();
  const TrackedSatellite& earth = state->trackSet[0];
  EXPECT_EQ(earth.name, "EARTH");
  EXPECT_EQ(earth.presetFlag, "1");
  // 86400 / 86164 revolutions per day: one turn per sidereal day.
  EXPECT_DOUBLE_EQ(earth.meanMotion, 1.002738962907943);
  EXPECT_EQ(earth.nDot, 0);
  EXPECT_EQ(earth.incl, 0);
  EXPECT_EQ(earth.raan, 0);
  EXPECT_EQ(earth.ecc, 0);
  EXPECT_EQ(earth.argp, 0);
  EXPECT_EQ(earth.meanAnomaly, 0);
}

TEST_F(TrackingStartTest, EntryZeroIsTheEarthWhateverWasThereBefore) {
  TrackedSatellite& earth = state->trackSet[0];
  earth.name = "JUNK";
  earth.presetFlag = "";
  earth.incl = earth.raan = earth.ecc = earth.argp = earth.meanAnomaly = earth.nDot = 5;
  Start();
  EXPECT_EQ(earth.name, "EARTH");
  EXPECT_EQ(earth.presetFlag, "1");
  EXPECT_EQ(earth.incl + earth.raan + earth.ecc + earth.argp + earth.meanAnomaly + earth.nDot, 0);
}

// The start instant in UT from the clock reading and the clock's zone. Reference values:
// 2022-07-20 00:00 UT is JD 2459780.5 (MJD 59780); tolerance 1e-8 day (under 1 ms).
struct ClockCase {
  const char* name;
  ClockReading reading;
  double jd;
};

class StartInstant : public TrackingStartTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(StartInstant, EntryZeroEpochIsTheClockReadingInUt) {
  clock.Set(GetParam().reading);
  Start();
  EXPECT_NEAR(state->trackSet[0].epochJD, GetParam().jd, 1e-8);
  EXPECT_EQ(state->nowDate[1], 2022);
  EXPECT_EQ(state->nowDate[2], 7);
  EXPECT_EQ(state->nowDate[3], 20);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, StartInstant,
    ::testing::Values(ClockCase{"Utc9", {"2022/07/20", "12:34:56", 32400}, 2459780.5 + (3 * 3600 + 34 * 60 + 56) / 86400.0},
                      ClockCase{"Utc", {"2022/07/20", "12:34:56", 0}, 2459780.5 + (12 * 3600 + 34 * 60 + 56) / 86400.0},
                      ClockCase{"Utc2", {"2022/07/20", "12:34:56", 7200}, 2459780.5 + (10 * 3600 + 34 * 60 + 56) / 86400.0},
                      ClockCase{"UtcMinus5", {"2022/07/20", "21:00:00", -18000}, 2459781.5 + 2 / 24.0}),
    [](const ::testing::TestParamInfo<ClockCase>& row) { return std::string(row.param.name); });

TEST_F(TrackingStartTest, CopiesTheCatalogueAnewAtEachStart) {
  Start();
  for (int i = 1; i <= state->catCount; ++i) {
    const ElementSet& from = state->catalog[static_cast<size_t>(i)];
    const TrackedSatellite& to = state->trackSet[static_cast<size_t>(i)];
    EXPECT_EQ(to.name, from.name);
    EXPECT_EQ(to.presetFlag, from.presetFlag);
    EXPECT_EQ(to.epochJD, from.epochJD);
    EXPECT_EQ(to.nDot, from.nDot);
    EXPECT_EQ(to.incl, from.incl);
    EXPECT_EQ(to.raan, from.raan);
    EXPECT_EQ(to.ecc, from.ecc);
    EXPECT_EQ(to.argp, from.argp);
    EXPECT_EQ(to.meanAnomaly, from.meanAnomaly);
    EXPECT_EQ(to.meanMotion, from.meanMotion);
  }
  // Changes to the tracking set do not outlive a close and a new start.
  state->trackSet[2].incl = 99;
  state->trackSet[2].presetFlag = "";
  fake.Click("frmTrace", "cmdClose");
  Start();
  EXPECT_EQ(state->trackSet[2].incl, state->catalog[2].incl);
  EXPECT_EQ(state->trackSet[2].presetFlag, "1");
}

TEST_F(TrackingStartTest, SetsTheEarthOrbitElements) {
  Start();
  // Reference values: b = sqrt(1 - 0.0167^2) = 0.99986054527619; the argument of perihelion
  // 360 + 102.972 - 174.848 = 288.124 deg; the mean anomaly at the 2014 March equinox
  // frac(197.51/360 + (2456737.20625 - 2455400.5)/365.24219) * 360 = 75.031 deg.
  EXPECT_EQ(state->earthEpochJD, 2455400.5);
  EXPECT_EQ(state->earthIncl, 0.001);
  EXPECT_EQ(state->earthNode, 174.848);
  EXPECT_EQ(state->earthEcc, 0.0167);
  EXPECT_NEAR(state->earthPeri, 288.124, 1e-12);
  EXPECT_EQ(state->earthM0, 197.51);
  EXPECT_EQ(state->tropicalYear, 365.24219);
  EXPECT_EQ(state->earthA, 1);
  EXPECT_NEAR(state->earthB, 0.99986054527619, 1e-14);
  EXPECT_NEAR(state->earthMAtRef, 75.031, 5e-4);
}

TEST_F(TrackingStartTest, DrawsTheFirstFrameThenShowsTheWindowsInOrder) {
  Start();
  const auto& log = ui.log;
  const size_t satData = ui.Find("ShowWindow frmSATData");
  const size_t trace = ui.Find("ShowWindow frmTrace");
  const size_t zoom = ui.Find("ShowWindow frm3DZoom");
  const size_t timer = ui.Find("Timer frmParameter.tmrTrace=1");
  const size_t button = ui.Find("SetEnabled frmParameter.cmdStart=0");
  ASSERT_LT(button, log.size());
  EXPECT_LT(satData, trace);
  EXPECT_LT(trace, zoom);
  EXPECT_LT(zoom, timer);
  EXPECT_LT(timer, button);
  // Placed, cleared and drawn before anything is shown.
  EXPECT_LT(ui.Find("MoveWindow frmTrace 3960,480"), satData);
  for (const char* picture : {"frmTrace.picMap", "frmTrace.pic3D", "frm3DZoom.pic3DZoom"}) {
    const size_t clear = ui.Find(std::string("Clear ") + picture);
    EXPECT_LT(clear, ui.Find(std::string("Draw ") + picture, clear)) << picture;
    EXPECT_LT(ui.Find(std::string("Draw ") + picture, clear), satData) << picture;
  }
  EXPECT_LT(ui.Find("SetText frmSATData.txtSATD"), satData) << "statistics written before shown";
  EXPECT_FALSE(ui.Has("ShowWindow frmSearch"));
  EXPECT_EQ(state->firstDrawDone, 1);
  EXPECT_EQ(state->searchEnabled, 0);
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
  EXPECT_EQ(state->searchEnabled, 1);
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
  EXPECT_EQ(state->centerIndex, c.centre);
}

INSTANTIATE_TEST_SUITE_P(Combo, StartCentre,
                         ::testing::Values(CentreCase{"AsOpened", -2, nullptr, 1},
                                           CentreCase{"ThirdLine", 2, nullptr, 3},
                                           CentreCase{"SecondLine", 1, nullptr, 2},
                                           CentreCase{"TypedTextSelectsNothing", 2, "HIMA", 1}),
                         [](const ::testing::TestParamInfo<CentreCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::control_test
