#include "control/SkyWindow.h"

#include "app/Language.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

#include "control/ModelChoice.h"
#include "control/ScreenFit.h"
#include "control/ProgramState.h"
#include "orbit/SiderealTime.h"
#include "sky/ElementAge.h"
#include "skyview/PassList.h"
#include "ui/Names.h"

namespace n4 {
namespace {

constexpr int kPassTrackPoints = 120;
constexpr const char* kSkyTitleMark = "  [SGP4]";

sky::Observer ObserverOf(const Settings& settings) {
  return {settings.landmarkLatDeg, settings.landmarkLonDeg, 0};
}

double NowUnix(const ProgramState& s) { return static_cast<double>(s.tracking.cycle.now.UnixSec()); }

// The looks of a pass from its AOS (or the search's start) to its LOS (or the search's end).
std::vector<sky::Look> PassLooks(const sky::SatelliteTrack& track, const sky::Observer& observer,
                                 const sky::Pass& pass, double startUnix, double endUnix) {
  const double from = pass.aosUnix.value_or(startUnix), to = pass.losUnix.value_or(endUnix);
  const sky::Topocentric here(observer);
  std::vector<sky::Look> looks;
  for (int k = 0; k <= kPassTrackPoints; ++k) {
    sky::EarthFixed p;
    if (track.EarthFixedAt(from + (to - from) * k / kPassTrackPoints, p)) looks.push_back(here.LookAt(p));
  }
  return looks;
}

// The plot's track: the current or next pass at the cycle's instant, worked out again only
// when that pass is another one.
void UpdatePassTrack(ProgramState& s) {
  SkyState& k = s.sky;
  skyview::SkyScene& scene = k.scene;
  const std::optional<sky::Pass> pass =
      k.passes && k.track ? skyview::CurrentOrNextPass(*k.passes, NowUnix(s)) : std::nullopt;
  if (!pass) {
    scene.passTrack.clear();
    k.shownCulminationUnix = -1;
    return;
  }
  if (pass->culminationUnix == k.shownCulminationUnix) return;
  k.shownCulminationUnix = pass->culminationUnix;
  scene.passTrack = PassLooks(*k.track, ObserverOf(s.settings), *pass, k.searchStartUnix,
                              k.searchStartUnix + k.passDays * 86400);
  scene.passHasAos = pass->aosUnix.has_value();
  scene.passHasLos = pass->losUnix.has_value();
}

// "35.000°N 137.000°E" and the height: the place the sky and the passes are for.
std::string PlaceText(const sky::Observer& o) {
  char lat[32], lon[32], height[32];
  std::snprintf(lat, sizeof lat, "%.3f°%c", std::fabs(o.latitudeDeg), o.latitudeDeg < 0 ? 'S' : 'N');
  std::snprintf(lon, sizeof lon, "%.3f°%c", std::fabs(o.longitudeDeg), o.longitudeDeg < 0 ? 'W' : 'E');
  std::snprintf(height, sizeof height, "%.0f", o.heightM);
  return Tr("観測地 %1 %2 高さ %3 m", {lat, lon, height});
}

const std::string& ChosenName(const ProgramState& s) { return s.catalogue[s.sky.chosen].name; }

// The list of the finished search, headed by the age of the satellite's element set at the
// search's start.
std::string PassText(const ProgramState& s) {
  const SkyState& k = s.sky;
  const skyview::PassListHead head{k.passDays, k.minElevationDeg, k.searchStartUnix,
                                   sky::ElementAgeDays(s.catalogue[k.chosen], k.searchStartUnix)};
  const int error = k.passes->lostUnix && k.track ? k.track->ModelErrorAt(*k.passes->lostUnix) : 0;
  return skyview::PassListText(ChosenName(s), *k.passes, head, error);
}

// Starts the chosen satellite's pass search at the cycle's instant, on a worker with a track
// of its own; a search still running is told to stop and left to end unheeded.
void StartPassSearch(ProgramState& s, ui::Toolkit& ui) {
  SkyState& k = s.sky;
  const ElementSet& elements = s.catalogue.entries[static_cast<std::size_t>(k.chosen)];
  k.track = sky::MakeSkyTrack(elements);
  std::shared_ptr<const sky::SatelliteTrack> worker = sky::MakeSkyTrack(elements);
  const sky::PassQuery query{NowUnix(s), k.passDays, k.minElevationDeg};
  const sky::Observer observer = ObserverOf(s.settings);
  if (k.pending.valid()) {
    k.pending.Stop();
    k.abandoned.push_back(std::move(k.pending));
  }
  k.pending = PassSearchRun([worker, observer, query](std::stop_token stop) {
    return sky::FindPasses(*worker, observer, query, std::move(stop));
  });
  k.searchStartUnix = query.startUnix;
  if (k.open) ui.SetTimerEnabled(ui::kSkyWindow, ui::kSkyTimer, true);
}

// Takes the finished search (or the fault it ended with) into the list and the plot.
void ApplyPassSearch(ProgramState& s, ui::Toolkit& ui) {
  SkyState& k = s.sky;
  std::string text;
  try {
    k.passes = k.pending.get();
    text = PassText(s);
  } catch (const std::exception& e) {
    k.passes.reset();
    text = ChosenName(s) + "\r\n" + Tr("通過を計算できません: %1", {e.what()}) + "\r\n";
  }
  k.shownCulminationUnix = -1;
  UpdatePassTrack(s);
  if (!k.open) return;
  ui.SetText(ui::kSkyWindow, ui::kSkyPassText, text);
  DrawSkyPicture(s, ui);
}

}  // namespace

std::vector<ui::MenuItem> OrbitMenuItems(const Settings& settings, bool skyOpen, bool conjunctionOpen) {
  std::vector<ui::MenuItem> items = ModelMenuItems(settings);
  items.push_back({ui::kSkyItem, Tr("天空図とﾊﾟｽ予報"), "sky", skyOpen, true});
  items.push_back({ui::kConjunctionItem, Tr("接近解析"), "conjunction", conjunctionOpen, true});
  return items;
}

void OpenSkyWindow(ProgramState& s, ui::Toolkit& ui) {
  SkyState& k = s.sky;
  k.open = true;
  k.model.reset();  // prepared afresh for the catalogue of this start
  // The title says which model the window's sky and passes are of.
  const std::string title = ui.Caption(ui::kSkyWindow, "");
  if (!title.ends_with(kSkyTitleMark)) ui.SetCaption(ui::kSkyWindow, "", title + kSkyTitleMark);
  if (ui.ListCount(ui::kSkyWindow, ui::kSkyList) == 0) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::max(s.catalogue.count, 0)));
    for (int i = 1; i <= s.catalogue.count; ++i) names.push_back(s.catalogue[i].name);
    ui.AddListItems(ui::kSkyWindow, ui::kSkyList, names);
    if (k.chosen > 0) ui.SetSelectedIndex(ui::kSkyWindow, ui::kSkyList, k.chosen - 1);
  }
  if (k.chosen > 0 && k.passes && !k.pending.valid()) ui.SetText(ui::kSkyWindow, ui::kSkyPassText, PassText(s));
  if (k.pending.valid()) {
    ui.SetText(ui::kSkyWindow, ui::kSkyPassText, skyview::PassListWaitingText(ChosenName(s)));
    ui.SetTimerEnabled(ui::kSkyWindow, ui::kSkyTimer, true);
  }
  ui.SetCaption(ui::kSkyWindow, ui::kSkyPlace, PlaceText(ObserverOf(s.settings)));
  UpdateSkyCycle(s, ui);
  DrawSkyPicture(s, ui);
  if (!k.placed) {
    // The first time it opens, its designed place moves up and left as far as a small screen
    // needs; afterwards it opens where the user left it.
    const ui::Area at{ui.WindowLeft(ui::kSkyWindow), ui.WindowTop(ui::kSkyWindow), ui.WindowWidth(ui::kSkyWindow),
                      ui.WindowHeight(ui::kSkyWindow)};
    const ui::Area fitted = FitToArea({at}, ui.AvailableArea(ui::kPanel)).front();
    if (fitted != at) ui.MoveWindow(ui::kSkyWindow, fitted.left, fitted.top);
    k.placed = true;
  }
  ui.ShowWindow(ui::kSkyWindow);
}

void CloseSkyWindow(ProgramState& s, ui::Toolkit& ui) {
  SkyClearClick(s, ui);
  s.sky.open = false;
  s.sky.model.reset();
  s.sky.states = {};
  ui.CloseWindow(ui::kSkyWindow);
}

void UpdateSkyCycle(ProgramState& s, ui::Toolkit& ui) {
  SkyState& k = s.sky;
  if (!k.open && k.chosen == 0) return;
  const display::CycleState& cycle = s.tracking.cycle;
  const double now = NowUnix(s);
  if (k.open) {
    // SGP4's satellites: those of the map when it draws them with SGP4, else the window's own.
    PreparedSky frame = cycle.sky;
    std::span<const SatState> states = s.tracking.states;
    if (s.settings.model != OrbitModelKind::Sgp4) {
      if (!k.model) {
        k.model = std::make_unique<Sgp4OrbitModel>();
        k.model->Prepare(s.catalogue.entries);
        k.states.assign(s.catalogue.entries.size(), SatState{});
      }
      // The Earth-fixed axes as the space frame: no turn since the start, no tilt.
      frame = Prepare(SkyAngles{GreenwichSiderealDeg(cycle.nowJD), 0, 0});
      k.model->Propagate(cycle.now, cycle.nowJD, frame, k.states);
      states = k.states;
    }
    const skyview::LocalFrame local = skyview::LocalFrameAt(ObserverOf(s.settings), frame);
    const display::Vec3 sun = skyview::ToSpace(sky::SunDirection(now), frame);
    skyview::UpdateSkyDots(k.scene, s.catalogue, states, s.settings.presetOnly, local, k.minElevationDeg, sun);
  }
  k.scene.chosen = k.chosen;
  if (k.chosen == 0 || !k.track) return;
  k.mapTrack = skyview::MapTrackAt(*k.track, now, k.minElevationDeg);
  // The passes are looked for anew once half their window has gone by.
  if (k.passes && !k.pending.valid() && now > k.searchStartUnix + k.passDays * 86400 / 2) StartPassSearch(s, ui);
  UpdatePassTrack(s);
}

void DrawSkyPicture(ProgramState& s, ui::Toolkit& ui) {
  if (!s.sky.open) return;
  ui::Picture& picture = ui.Pic(ui::kSkyWindow, ui::kSkyPicture);
  picture.ClearPicture();
  skyview::DrawSkyScene(s.sky.scene, skyview::PlotFrameFor(picture.PictureWidth(), picture.PictureHeight()),
                        s.frames.dotRadius, picture);
  picture.RefreshPicture();
}

void DrawSkyCycle(ProgramState& s, ui::Toolkit& ui) {
  if (s.sky.chosen > 0) skyview::DrawMapTrack(s.sky.mapTrack, s.frames.map, ui.Pic(ui::kOrbitWindow, ui::kMapPicture));
  DrawSkyPicture(s, ui);
}

void ChooseSkySatellite(ProgramState& s, ui::Toolkit& ui, int index) {
  if (index < 1 || index > s.catalogue.count) return;
  SkyState& k = s.sky;
  k.chosen = index;
  k.passes.reset();
  k.shownCulminationUnix = -1;
  k.scene.passTrack.clear();
  StartPassSearch(s, ui);
  UpdateSkyCycle(s, ui);
  if (!k.open) return;
  ui.SetText(ui::kSkyWindow, ui::kSkyPassText, skyview::PassListWaitingText(ChosenName(s)));
  DrawSkyPicture(s, ui);
}

void SkyPassClick(ProgramState& s, ui::Toolkit& ui) {
  ChooseSkySatellite(s, ui, ui.SelectedIndex(ui::kSkyWindow, ui::kSkyList) + 1);
}

void SkyClearClick(ProgramState& s, ui::Toolkit& ui) {
  SkyState& k = s.sky;
  if (k.pending.valid()) {
    k.pending.Stop();
    k.abandoned.push_back(std::move(k.pending));
  }
  k.chosen = 0;
  k.track.reset();
  k.passes.reset();
  k.shownCulminationUnix = -1;
  k.scene = {};
  k.mapTrack = {};
  if (!k.open) return;
  ui.SetText(ui::kSkyWindow, ui::kSkyPassText, "");
  UpdateSkyCycle(s, ui);
  DrawSkyPicture(s, ui);
}

void SkyTimerTick(ProgramState& s, ui::Toolkit& ui) {
  SkyState& k = s.sky;
  std::erase_if(k.abandoned, [](const PassSearchRun& f) { return f.ready(); });
  if (k.pending.ready()) ApplyPassSearch(s, ui);
  if (!k.pending.valid() && k.abandoned.empty() && k.open) ui.SetTimerEnabled(ui::kSkyWindow, ui::kSkyTimer, false);
}

void FinishPassSearch(ProgramState& s, ui::Toolkit& ui) {
  if (!s.sky.pending.valid()) return;
  s.sky.pending.wait();
  SkyTimerTick(s, ui);
}

void SkyPointer(const ProgramState& s, ui::Toolkit& ui, double x, double y) {
  ui::Picture& picture = ui.Pic(ui::kSkyWindow, ui::kSkyPicture);
  const std::string text =
      skyview::SkyReadout(s.sky.scene, s.catalogue, skyview::PlotFrameFor(picture.PictureWidth(), picture.PictureHeight()),
                          x, y, s.frames.dotRadius + 1);
  picture.SetToolTip(text.empty() ? Tr(skyview::kSkyPlotTip) : text);
}

}  // namespace n4
