// "start" on the real panel: the settings typed into its text boxes are checked, each refusal
// is an error box with nothing started, and an accepted start builds the tracking set and
// opens the display windows.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "QtFixture.h"

namespace qttest {
namespace {

struct StartRow {
  const char* name;
  const char* longitude;
  const char* latitude;
  bool search;           // the box "探索" is checked
  const char* distance;  // km
  const char* refusal;   // the error text; empty when the start is accepted
};

void PrintTo(const StartRow& row, std::ostream* os) { *os << row.name; }

class StartSettings : public ProgramOnQt, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartSettings, AreCheckedBeforeAnythingStarts) {
  const StartRow& row = GetParam();
  OpenPanel();
  Control<QLineEdit>("frmParameter", "txtLandmark(0)")->setText(QString::fromUtf8(row.longitude));
  Control<QLineEdit>("frmParameter", "txtLandmark(1)")->setText(QString::fromUtf8(row.latitude));
  Control<QLineEdit>("frmParameter", "txtNeighborhood")->setText(QString::fromUtf8(row.distance));
  if (row.search) Control<QCheckBox>("frmParameter", "chkNeighborhood")->click();

  Click("frmParameter", "cmdStart");

  const bool accepted = std::string(row.refusal).empty();
  if (accepted) {
    EXPECT_TRUE(boxes->Take().empty());
  } else {
    EXPECT_EQ(boxes->Take(), std::vector<SeenBox>{ErrorBox(row.refusal)});
  }
  EXPECT_EQ(kit->IsVisible("frmTrace"), accepted);
  EXPECT_EQ(kit->IsVisible("frmSATData"), accepted);
  EXPECT_EQ(kit->IsVisible("frm3DZoom"), accepted);
  EXPECT_EQ(kit->IsVisible("frmSearch"), accepted && row.search);
  EXPECT_EQ(kit->TimerEnabled("frmParameter", "tmrTrace"), accepted);
  EXPECT_EQ(kit->IsEnabled("frmParameter", "cmdStart"), !accepted);
  EXPECT_EQ(state->tracking.states.size(), accepted ? state->catalogue.entries.size() : 1u)
      << "the model is prepared only by an accepted start";
  if (accepted) {
    EXPECT_DOUBLE_EQ(state->settings.landmarkLonDeg, std::stod(row.longitude));
    EXPECT_DOUBLE_EQ(state->settings.landmarkLatDeg, std::stod(row.latitude));
  }
}

constexpr const char* kLongitude = "経度が不正です。";
constexpr const char* kLatitude = "緯度が不正です。";
constexpr const char* kDistance = "中心衛星からの距離が不正です。";

INSTANTIATE_TEST_SUITE_P(
    Settings, StartSettings,
    ::testing::Values(
        StartRow{"DesignValues", "137.0", "35.0", false, "500.0", ""},
        StartRow{"RangeEndsAndLargestDistance", "180", "-90", true, "5000", ""},
        StartRow{"OtherRangeEndsBlanksAround", " -180 ", " 90 ", false, "500.0", ""},
        StartRow{"DistanceNotReadWithoutSearch", "137.0", "35.0", false, "abc", ""},
        StartRow{"LongitudeNotANumberReportedFirst", "abc", "100", false, "500.0", kLongitude},
        StartRow{"LongitudeAboveRange", "180.1", "35.0", false, "500.0", kLongitude},
        StartRow{"LongitudeBelowRange", "-180.5", "35.0", false, "500.0", kLongitude},
        StartRow{"LongitudeEmpty", "", "35.0", false, "500.0", kLongitude},
        StartRow{"LatitudeNotANumber", "137.0", "35N", false, "500.0", kLatitude},
        StartRow{"LatitudeAboveRange", "137.0", "90.01", false, "500.0", kLatitude},
        StartRow{"LatitudeBelowRange", "137.0", "-91", true, "abc", kLatitude},
        StartRow{"DistanceNotANumber", "137.0", "35.0", true, "abc", kDistance},
        StartRow{"DistanceZero", "137.0", "35.0", true, "0", kDistance},
        StartRow{"DistanceNegative", "137.0", "35.0", true, "-10", kDistance},
        StartRow{"DistanceAboveLimit", "137.0", "35.0", true, "5000.5", kDistance}),
    [](const ::testing::TestParamInfo<StartRow>& row) { return std::string(row.param.name); });

class TrackingStart : public ProgramOnQt {};

// The tracking set is the catalogue plus the Earth as entry 0, whose epoch is the start instant;
// the centre satellite is the list line picked in the panel.
TEST_F(TrackingStart, StartBuildsTheTrackingSetFromTheCatalogue) {
  OpenPanel();
  Control<QComboBox>("frmParameter", "cmbNeighborhood")->setCurrentIndex(2);
  Click("frmParameter", "cmdStart");
  ASSERT_TRUE(kit->IsVisible("frmTrace"));

  // 2025-10-05 12:00 at UTC+9 is 03:00 UT; JD 2460953.5 is 2025-10-05 0h UT (2451544.5 + 9132 + 277).
  EXPECT_NEAR(state->tracking.cycle.startJD, 2460953.625, 1e-6);
  ASSERT_EQ(state->catalogue.count, 6);
  ASSERT_EQ(state->tracking.states.size(), 7u);
  for (int i = 1; i <= state->catalogue.count; ++i) {
    EXPECT_TRUE(state->catalogue[i].preset) << "every record of this catalogue is a preset";
    EXPECT_GT(state->tracking.states[static_cast<size_t>(i)].altitude, 0) << "placed by the first frame";
  }
  EXPECT_EQ(state->settings.centerIndex, 3);
  EXPECT_EQ(state->settings.searchEnabled, 0);
  EXPECT_EQ(state->tracking.cycle.firstDrawDone, 1) << "the first frame is drawn by the start";
  EXPECT_EQ(Control<QLabel>("frmTrace", "lblDT(1)")->text().toStdString(), "2025/10/5 12:0:0");
}

}  // namespace
}  // namespace qttest
