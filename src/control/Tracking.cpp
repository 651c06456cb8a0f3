/*
 * Runs the tracking display from the panel's inputs. A start checks the settings, prepares the
 * orbit model, lays out the windows, draws a first cycle and only then lets the timer run; each
 * tick then repeats the cycle with a new clock reading. The steps share ProgramState: UpdateCycle
 * fills in the sky, the satellite states and the counts, and DrawOrbitDisplay and SearchRefresh
 * read them. The model must therefore be prepared before a cycle, and the cycle updated before it
 * is drawn or searched. The remaining handlers change a setting, the timer or the windows, or open
 * a text.
 */
#include "control/Tracking.h"

#include <cmath>
#include <system_error>

#include "app/Language.h"
#include "app/Numeric.h"
#include "control/SkyWindow.h"
#include "control/Winpos.h"
#include "display/OrbitDraw.h"
#include "display/Wireframe.h"
#include "orbit/Sgp4OrbitModel.h"
#include "orbit/VectorState.h"
#include "stats/Statistics.h"
#include "search/NeighborhoodScan.h"
#include "sky/ElementAge.h"
#include "skyview/PassList.h"
#include "ui/Names.h"

namespace n4 {
namespace {


// Returns false so that a failed check can report and leave in one statement.
bool Refuse(ui::Toolkit& ui, const char* message) {
  ui.MessageBox(Tr(message), ui::Icon::Error, "error");
  return false;
}

// Steps 1-3: the landmark and, when the search is on, the search distance.
bool ReadSettings(Settings& s, ui::Toolkit& ui) {
  // The first refused field ends the reading, so the user gets one message at a time and the
  // settings after it keep their former values.
  auto lon = ParseNumeric(ui.GetText(ui::kPanel, ui::kLandmarkLonText));
  if (!lon) return Refuse(ui, "経度が不正です。");
  s.landmarkLonDeg = *lon;
  if (*lon < -180 || *lon > 180) return Refuse(ui, "経度が不正です。");
  auto lat = ParseNumeric(ui.GetText(ui::kPanel, ui::kLandmarkLatText));
  if (!lat) return Refuse(ui, "緯度が不正です。");
  s.landmarkLatDeg = *lat;
  if (*lat < -90 || *lat > 90) return Refuse(ui, "緯度が不正です。");
  // With the search off its distance is not read, so a bad text in that box does not stop a start.
  if (ui.IsChecked(ui::kPanel, ui::kSearchCheck) == 1) {
    auto distance = ParseNumeric(ui.GetText(ui::kPanel, ui::kSearchDistanceText));
    if (!distance) return Refuse(ui, "中心衛星からの距離が不正です。");
    s.searchRadiusKm = *distance;
    // Zero is refused and 5000 accepted. Written as a negated range, the test also refuses a value
    // that is not a number.
    if (!(*distance > 0 && *distance <= 5000)) return Refuse(ui, "中心衛星からの距離が不正です。");
  }
  return true;
}

void ClearPictures(ui::Toolkit& ui) {
  ui.Pic(ui::kOrbitWindow, ui::kMapPicture).ClearPicture();
  ui.Pic(ui::kOrbitWindow, ui::kGlobePicture).ClearPicture();
  ui.Pic(ui::kZoomWindow, ui::kZoomPicture).ClearPicture();
}

// One cycle of the orbit display at `now`: the wireframe (with the Earth's turn of the cycle
// before), then the cycle's sky, sun and satellites worked out, counted, and drawn.
void DrawCycle(ProgramState& s, ui::Toolkit& ui, const Instant& now) {
  ClearPictures(ui);
  // Runs before UpdateCycle and so reads the cycle values left by the previous round. Drawing it
  // first also puts the satellites over the wires.
  wframe(s.globe, display::WireframeSky(s.tracking.cycle, s.settings.tiltDeg), s.frames, ui);
  UpdateCycle(s, ui, now);
  UpdateSkyCycle(s, ui);
  DrawOrbitDisplay(s, ui);
  DrawSkyCycle(s, ui);
}

}  // namespace

void UpdateCycle(ProgramState& s, ui::Toolkit& ui, const Instant& now) {
  TrackingState& t = s.tracking;
  ClearUpperVectorState();  // after the toolkit's code, before the cycle's arithmetic
  // Read in each cycle, so a change of the option shows at the next tick without a new start.
  s.settings.presetOnly = ui.IsSelected(ui::kPanel, ui::kPresetOption);
  // The order matters: UpdateSky sets the date and sky that Propagate takes, and the counts are
  // made from the states Propagate writes.
  display::UpdateSky(t.cycle, now, s.settings);
  t.model->Propagate(now, t.cycle.nowJD, t.cycle.sky, t.states);
  t.counts = CountPopulation(s.catalogue, t.states, s.settings.presetOnly);
}

void DrawOrbitDisplay(ProgramState& s, ui::Toolkit& ui) {
  TrackingState& t = s.tracking;
  OrbitDraw(s.catalogue, t.states, s.settings, s.frames, t.cycle, ui);
  ui.SetCaption(ui::kStatsWindow, ui::kStatsCaption, StatisticsCaption(t.cycle.now));
  // Without a median epoch the label keeps its caption. Otherwise the age is a difference in days:
  // 2460003.5 less 2460001.0 gives 2.5.
  if (t.catalogueEpochJD)
    ui.SetCaption(ui::kOrbitWindow, ui::kElementAgeLabel,
                  skyview::ElementAgeText(t.cycle.nowJD - *t.catalogueEpochJD) + " " + Tr("(全衛星の中央値)"));
  ui.SetText(ui::kStatsWindow, ui::kStatsText, StatisticsText(t.counts, SelectedCount(s.catalogue, s.settings.presetOnly)));
}

void PrepareModel(ProgramState& s) {
  TrackingState& t = s.tracking;
  if (t.modelKind != s.settings.model) {
    if (s.settings.model == OrbitModelKind::Sgp4)
      t.model = std::make_unique<Sgp4OrbitModel>();
    else
      t.model = std::make_unique<KeplerModel>();
    // Recorded together with the new model; otherwise the next call would throw the model away and
    // build it again.
    t.modelKind = s.settings.model;
  }
  t.model->Prepare(s.catalogue.entries);
  // Keeps one state for each catalogue entry, as the model and the drawing are handed both.
  t.states.resize(s.catalogue.entries.size());
  t.catalogueEpochJD = sky::MedianEpochJD(s.catalogue.entries);
}

void TrackingStart(ProgramState& s, ui::Toolkit& ui, const Clock& clock) {
  if (!ReadSettings(s.settings, ui)) return;
  TrackingState& t = s.tracking;

  PrepareModel(s);

  // One clock reading: the Earth's turn is counted from it, and the first cycle shows it. The
  // first start of tracking is the clock's first reading, so a simulated clock runs from here.
  const Instant now = clock.Now();
  t.cycle.startJD = now.JD();
  t.cycle.firstDrawDone = false;
  s.settings.searchEnabled = ui.IsChecked(ui::kPanel, ui::kSearchCheck) == 1;
  const int selected = ui.SelectedIndex(ui::kPanel, ui::kCentreList);
  // The list counts from 0 and the setting from 1: row 4 becomes 5, and no selection (a negative
  // index) becomes 1.
  s.settings.centerIndex = selected < 0 ? 1 : selected + 1;

  // Placing and drawing come before the windows are shown, so they appear filled and in position.
  const bool fitted = winpos(s.layout, ui);
  DrawCycle(s, ui, now);

  ui.ShowWindow(ui::kStatsWindow);
  ui.ShowWindow(ui::kOrbitWindow);
  ui.ShowWindow(ui::kZoomWindow);
  // Enabled only now, when the model and states that a tick uses exist.
  ui.SetTimerEnabled(ui::kPanel, ui::kTraceTimer, true);
  ui.SetEnabled(ui::kPanel, ui::kStartButton, false);
  // The first cycle drew no search; its picture is first worked out at the first timer tick.
  if (s.settings.searchEnabled) ui.ShowWindow(ui::kSearchWindow);
  // Windows moved up and left to fit a small screen may overlap the panel: its buttons stay
  // uncovered.
  if (fitted) ui.RaiseWindow(ui::kPanel);
}

void TrackingCycle(ProgramState& s, ui::Toolkit& ui, const Clock& clock) {
  DrawCycle(s, ui, clock.Now());
  // The flag was read at the start, so ticking the box during tracking takes effect at the next
  // start. The scan uses the states this cycle has just computed.
  if (s.settings.searchEnabled) SearchRefresh(s, ui);
}

void SearchRefresh(ProgramState& s, ui::Toolkit& ui) {
  s.settings.intervalMs = ui.TimerInterval(ui::kPanel, ui::kTraceTimer);
  // The model is dereferenced here, so PrepareModel must have run before.
  const ScanInput in{s.catalogue,
                     s.tracking.states,
                     *s.tracking.model,
                     s.tracking.cycle.sky,
                     s.settings,
                     s.frames.searchHalf,
                     ui.IsChecked(ui::kSearchWindow, ui::kPerspectiveCheck) == 1,
                     ui.IsChecked(ui::kSearchWindow, ui::kStyleCheck) != 0};
  // The former result is moved into the scan and replaced by what it returns, so nothing may read
  // it in between.
  s.tracking.search = NeighborhoodScan(in, s.frames, ui, std::move(s.tracking.search));
}

void IntervalOption(Settings& s, ui::Toolkit& ui, int index) {
  // The index must be a position in kIntervalsMs, the table the panel's options are made from in
  // the same order.
  s.intervalMs = kIntervalsMs[static_cast<std::size_t>(index)];
  ui.SetTimerInterval(ui::kPanel, ui::kTraceTimer, s.intervalMs);
}

void TiltChange(Settings& s, ui::Toolkit& ui) {
  const int value = ui.ScrollValue(ui::kPanel, ui::kTiltBar);
  // Nothing is redrawn here; the next cycle's wireframe takes the new tilt.
  s.tiltDeg = value;
  ui.SetCaption(ui::kPanel, ui::kTiltLabel, std::to_string(value));
}

void StopResume(ui::Toolkit& ui) {
  // The timer itself is the record of running or stopped, and the caption names what the next
  // press will do.
  if (ui.TimerEnabled(ui::kPanel, ui::kTraceTimer)) {
    ui.SetTimerEnabled(ui::kPanel, ui::kTraceTimer, false);
    ui.SetCaption(ui::kOrbitWindow, ui::kStopButton, "resume");
  } else {
    ui.SetTimerEnabled(ui::kPanel, ui::kTraceTimer, true);
    ui.SetCaption(ui::kOrbitWindow, ui::kStopButton, "stop");
  }
}

void CloseTracking(ui::Toolkit& ui) {
  // Stopped first, so that no tick draws into windows that are being closed.
  ui.SetTimerEnabled(ui::kPanel, ui::kTraceTimer, false);
  ui.SetEnabled(ui::kPanel, ui::kStartButton, true);
  // The sky window goes with them; whether it was open is kept for the next start.
  for (const char* window : {ui::kZoomWindow, ui::kOrbitWindow, ui::kStatsWindow, ui::kSearchWindow, ui::kSkyWindow})
    ui.CloseWindow(window);
}

void Quit(ui::Toolkit& ui, const Environment& env) {
  std::error_code ignored;
  // The background fetch may deliver the file after the update check has run. Its absence is
  // normal, hence the ignored error.
  std::filesystem::remove(env.File("dim.csv"), ignored);
  ui.EndProgram();
}

void Help(ui::Toolkit& ui, const Environment& env) {
  ui.OpenDocument(env.File(CurrentLanguage() == Language::English ? "N4_vex_en.txt" : "N4_vex.txt").string());
}

void PresetDocument(ui::Toolkit& ui, const Environment& env) {
  ui.OpenDocument(env.File("satellite.html").string());
}

std::string VersionText() {
  const ui::Version v = ui::AppVersion();
  // The revision follows the minor number without a separator: 1, 2 and 3 read as 1.23.
  return Tr(ui::AppTitle()) + " " + std::to_string(v.major) + "." + std::to_string(v.minor) +
         std::to_string(v.revision) + "\r\n" + "Copyright (C) 2026 N4 VEX developers." + "\r\n" + "      " +
         "Satellite elements: public data of the US Space Force, via CelesTrak.";
}

void VersionMessage(ui::Toolkit& ui) { ui.MessageBox(VersionText(), ui::Icon::Information, "version"); }

}  // namespace n4
