#include "control/Tracking.h"

#include <cmath>
#include <system_error>

#include "app/Numeric.h"
#include "control/Winpos.h"
#include "display/OrbitDraw.h"
#include "display/Wireframe.h"
#include "stats/Statistics.h"
#include "search/NeighborhoodScan.h"

namespace n4 {
namespace {

constexpr const char* kPanel = "frmParameter";

bool Refuse(ui::Toolkit& ui, const char* message) {
  ui.MessageBox(message, ui::Icon::Error, "error");
  return false;
}

// Steps 1-3: the landmark and, when the search is on, the search distance.
bool ReadSettings(Settings& s, ui::Toolkit& ui) {
  auto lon = ParseNumeric(ui.GetText(kPanel, "txtLandmark(0)"));
  if (!lon) return Refuse(ui, "経度が不正です。");
  s.landmarkLonDeg = *lon;
  if (*lon < -180 || *lon > 180) return Refuse(ui, "経度が不正です。");
  auto lat = ParseNumeric(ui.GetText(kPanel, "txtLandmark(1)"));
  if (!lat) return Refuse(ui, "緯度が不正です。");
  s.landmarkLatDeg = *lat;
  if (*lat < -90 || *lat > 90) return Refuse(ui, "緯度が不正です。");
  if (ui.IsChecked(kPanel, "chkNeighborhood") == 1) {
    auto distance = ParseNumeric(ui.GetText(kPanel, "txtNeighborhood"));
    if (!distance) return Refuse(ui, "中心衛星からの距離が不正です。");
    s.searchRadiusKm = *distance;
    if (!(*distance > 0 && *distance <= 5000)) return Refuse(ui, "中心衛星からの距離が不正です。");
  }
  return true;
}

void ClearPictures(ui::Toolkit& ui) {
  ui.Pic("frmTrace", "picMap").ClearPicture();
  ui.Pic("frmTrace", "pic3D").ClearPicture();
  ui.Pic("frm3DZoom", "pic3DZoom").ClearPicture();
}

// One cycle of the orbit display at `now`: the wireframe (with the Earth's turn of the cycle
// before), then the cycle's sky, sun and satellites worked out, counted, and drawn.
void DrawCycle(ProgramState& s, ui::Toolkit& ui, const Instant& now) {
  ClearPictures(ui);
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  UpdateCycle(s, ui, now);
  DrawOrbitDisplay(s, ui);
}

}  // namespace

void UpdateCycle(ProgramState& s, ui::Toolkit& ui, const Instant& now) {
  TrackingState& t = s.tracking;
  s.settings.presetOnly = ui.IsSelected(kPanel, "optTLE(0)");
  display::UpdateSky(t.cycle, now, s.settings);
  t.model->Propagate(now, t.cycle.nowJD, t.cycle.sky, t.states);
  t.counts = CountPopulation(s.catalogue, t.states, s.settings.presetOnly);
}

void DrawOrbitDisplay(ProgramState& s, ui::Toolkit& ui) {
  TrackingState& t = s.tracking;
  OrbitDraw(s.catalogue, t.states, s.settings, s.frames, t.cycle, ui);
  ui.SetCaption("frmSATData", "lblSATD", StatisticsCaption(t.cycle.now));
  ui.SetText("frmSATData", "txtSATD", StatisticsText(t.counts, SelectedCount(s.catalogue, s.settings.presetOnly)));
}

void TrackingStart(ProgramState& s, ui::Toolkit& ui, const Clock& clock) {
  if (!ReadSettings(s.settings, ui)) return;

  // The model prepared for the catalogue's element sets; the states keep their last values.
  TrackingState& t = s.tracking;
  t.model->Prepare(s.catalogue.entries);
  t.states.resize(s.catalogue.entries.size());

  // One clock reading: the Earth's turn is counted from it, and the first cycle shows it.
  const Instant now = clock.Now();
  t.cycle.startJD = now.JD();
  t.cycle.firstDrawDone = false;
  s.settings.searchEnabled = ui.IsChecked(kPanel, "chkNeighborhood") == 1;
  const int selected = ui.SelectedIndex(kPanel, "cmbNeighborhood");
  s.settings.centerIndex = selected < 0 ? 1 : selected + 1;

  winpos(s.layout, ui);
  DrawCycle(s, ui, now);

  ui.ShowWindow("frmSATData");
  ui.ShowWindow("frmTrace");
  ui.ShowWindow("frm3DZoom");
  ui.SetTimerEnabled(kPanel, "tmrTrace", true);
  ui.SetEnabled(kPanel, "cmdStart", false);
  if (s.settings.searchEnabled) ui.ShowWindow("frmSearch");
}

void TrackingCycle(ProgramState& s, ui::Toolkit& ui, const Clock& clock) {
  DrawCycle(s, ui, clock.Now());
  if (s.settings.searchEnabled) SearchRefresh(s, ui);
}

void SearchRefresh(ProgramState& s, ui::Toolkit& ui) {
  s.settings.intervalMs = ui.TimerInterval(kPanel, "tmrTrace");
  const ScanInput in{s.catalogue,
                     s.tracking.states,
                     *s.tracking.model,
                     s.tracking.cycle.sky,
                     s.settings,
                     s.frames.searchHalf,
                     ui.IsChecked("frmSearch", "chkFarNeer") == 1,
                     ui.IsChecked("frmSearch", "chkVierwStyle") != 0};
  s.tracking.search = NeighborhoodScan(in, s.frames, ui);
}

void IntervalOption(Settings& s, ui::Toolkit& ui, int index) {
  s.intervalMs = kIntervalsMs[static_cast<std::size_t>(index)];
  ui.SetTimerInterval(kPanel, "tmrTrace", s.intervalMs);
}

void TiltChange(Settings& s, ui::Toolkit& ui) {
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
