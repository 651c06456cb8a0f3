#include "control/Tracking.h"

#include <cmath>
#include <system_error>

#include "app/Numeric.h"
#include "control/Winpos.h"
#include "display/OrbitDraw.h"
#include "display/Wireframe.h"
#include "orbit/Calendar.h"
#include "search/NeighborhoodScan.h"

namespace n4 {
namespace {

constexpr const char* kPanel = "frmParameter";

bool Refuse(ui::Toolkit& ui, const char* message) {
  ui.MessageBox(message, ui::Icon::Error, "error");
  return false;
}

// Steps 1-3: the landmark and, when the search is on, the search distance.
bool ReadSettings(SharedState& s, ui::Toolkit& ui) {
  auto lon = ParseNumeric(ui.GetText(kPanel, "txtLandmark(0)"));
  if (!lon) return Refuse(ui, "経度が不正です。");
  s.landmarkLon = *lon;
  if (*lon < -180 || *lon > 180) return Refuse(ui, "経度が不正です。");
  auto lat = ParseNumeric(ui.GetText(kPanel, "txtLandmark(1)"));
  if (!lat) return Refuse(ui, "緯度が不正です。");
  s.landmarkLat = *lat;
  if (*lat < -90 || *lat > 90) return Refuse(ui, "緯度が不正です。");
  if (ui.IsChecked(kPanel, "chkNeighborhood") == 1) {
    auto distance = ParseNumeric(ui.GetText(kPanel, "txtNeighborhood"));
    if (!distance) return Refuse(ui, "中心衛星からの距離が不正です。");
    s.searchRadiusKm = *distance;
    if (!(*distance > 0 && *distance <= 5000)) return Refuse(ui, "中心衛星からの距離が不正です。");
  }
  return true;
}

}  // namespace

void SetEarthOrbit(SharedState& s) {
  s.earthEpochJD = 2455400.5;
  s.earthIncl = 0.001;
  s.earthNode = 174.848;
  s.earthEcc = 0.0167;
  s.earthPeri = 102.972;
  s.earthM0 = 197.51;
  s.tropicalYear = 365.24219;
  s.earthPeri = 360 + s.earthPeri - s.earthNode;
  s.earthA = 1;
  s.earthB = s.earthA * std::sqrt(1 - s.earthEcc * s.earthEcc);
  const double q = s.earthM0 / 360 + (s.refEquinoxJD - s.earthEpochJD) / s.tropicalYear;
  s.earthMAtRef = (q - std::trunc(q)) * 360;
}

namespace {

void ClearPictures(ui::Toolkit& ui) {
  ui.Pic("frmTrace", "picMap").ClearPicture();
  ui.Pic("frmTrace", "pic3D").ClearPicture();
  ui.Pic("frm3DZoom", "pic3DZoom").ClearPicture();
}

}  // namespace

void TrackingStart(SharedState& s, ui::Toolkit& ui, const Clock& clock) {
  if (!ReadSettings(s, ui)) return;

  for (int i = 1; i <= s.catCount; ++i) {
    static_cast<ElementSet&>(s.trackSet[static_cast<size_t>(i)]) = s.catalog[static_cast<size_t>(i)];
  }
  TrackedSatellite& earth = s.trackSet[0];
  earth.name.assign("EARTH", 5);
  earth.presetFlag.assign(1, '1');  // (assign: sidesteps a false -Wrestrict of GCC 12)
  earth.epochJD = 0;
  earth.nDot = earth.incl = earth.raan = earth.ecc = earth.argp = earth.meanAnomaly = 0;
  earth.meanMotion = s.solarDaySec / s.siderealDaySec;

  SetEarthOrbit(s);
  s.firstDrawDone = 0;
  DT_set(clock, s.nowDate.data(), s.nowTime.data(), s.nowUtcOffsetSec);
  earth.epochJD = ClockJD(s.nowDate.data(), s.nowTime.data(), s.nowUtcOffsetSec);
  s.searchEnabled = static_cast<std::int16_t>(ui.IsChecked(kPanel, "chkNeighborhood"));
  const int selected = ui.SelectedIndex(kPanel, "cmbNeighborhood");
  s.centerIndex = static_cast<std::int16_t>(selected < 0 ? 1 : selected + 1);

  winpos(s, ui);
  ClearPictures(ui);
  wframe(s, ui);
  OrbitDraw(s, ui, clock);

  ui.ShowWindow("frmSATData");
  ui.ShowWindow("frmTrace");
  ui.ShowWindow("frm3DZoom");
  ui.SetTimerEnabled(kPanel, "tmrTrace", true);
  ui.SetEnabled(kPanel, "cmdStart", false);
  if (s.searchEnabled == 1) ui.ShowWindow("frmSearch");
}

void TrackingCycle(SharedState& s, ui::Toolkit& ui, const Clock& clock) {
  ClearPictures(ui);
  wframe(s, ui);
  OrbitDraw(s, ui, clock);
  if (s.searchEnabled == 1) NeighborhoodScan(s, ui);
}

void IntervalOption(ui::Toolkit& ui, int index) {
  ui.SetTimerInterval(kPanel, "tmrTrace", index == 0 ? 1000 : index == 1 ? 5000 : 10000);
}

void TiltChange(SharedState& s, ui::Toolkit& ui) {
  const int value = ui.ScrollValue(kPanel, "scrAV");
  s.tiltDeg = value;
  ui.SetCaption(kPanel, "lblAV", std::to_string(value));
}

void StopResume(ui::Toolkit& ui) {
  if (ui.TimerEnabled(kPanel, "tmrTrace")) {
    ui.SetTimerEnabled(kPanel, "tmrTrace", false);
    ui.SetCaption("frmTrace", "cmdStop", "resume");
  } else {
    ui.SetTimerEnabled(kPanel, "tmrTrace", true);
    ui.SetCaption("frmTrace", "cmdStop", "stop");
  }
}

void CloseTracking(ui::Toolkit& ui) {
  ui.SetTimerEnabled(kPanel, "tmrTrace", false);
  ui.SetEnabled(kPanel, "cmdStart", true);
  for (const char* window : {"frm3DZoom", "frmTrace", "frmSATData", "frmSearch"}) ui.CloseWindow(window);
}

void Quit(ui::Toolkit& ui, const Environment& env) {
  std::error_code ignored;
  std::filesystem::remove(env.File("dim.csv"), ignored);
  ui.EndProgram();
}

void Help(ui::Toolkit& ui, const Environment& env) { ui.OpenDocument(env.File("N4_vex.txt").string()); }

void PresetDocument(ui::Toolkit& ui, const Environment& env) {
  ui.OpenDocument(env.File("satellite.html").string());
}

std::string VersionText() {
  const ui::Version v = ui::AppVersion();
  return std::string(ui::AppTitle()) + " " + std::to_string(v.major) + "." + std::to_string(v.minor) +
         std::to_string(v.revision) + "\r\n" + "Copyright (C) 2026 N4 VEX developers." + "\r\n" + "      " +
         "Satellite elements: public data of the US Space Force, via CelesTrak.";
}

void VersionMessage(ui::Toolkit& ui) { ui.MessageBox(VersionText(), ui::Icon::Information, "version"); }

}  // namespace n4
