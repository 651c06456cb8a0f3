#pragma once
// The sky window: the landmark's sky of each cycle, the pass list of a chosen satellite and
// that satellite's track on the world map. Opened and closed from the orbit window's context
// menu; whether it was open is kept for the next start of tracking.
//
// Everything in it is SGP4's (with the true rotation of the Earth), whatever model draws the
// map: the satellites in the sky, the passes and the map's track. Its sun is the almanac's.
//
// The pass search runs on a worker thread; the window's timer looks for its result and puts
// it into the window on the UI thread, so the windows go on refreshing meanwhile. A search
// given up (another choice, Clear, the window closed, the program's end) is stopped at once.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "control/StoppableRun.h"
#include "orbit/Sgp4OrbitModel.h"
#include "sky/Sky.h"
#include "skyview/GroundTrack.h"
#include "skyview/SkyPlot.h"
#include "ui/Toolkit.h"

namespace n4 {

struct ProgramState;

// A pass search on a worker thread that can be told to stop (see StoppableRun).
using PassSearchRun = StoppableRun<sky::PassSearch>;

// What the sky window keeps between cycles.
struct SkyState {
  bool open = false;
  bool placed = false;  // fitted to the screen at its first opening
  double minElevationDeg = 0;
  double passDays = sky::kDefaultPassDays;
  int chosen = 0;  // catalogue entry of the pass list and the map track; 0: none
  // SGP4 for every satellite of the sky while the map is drawn with another model: prepared
  // when the window opens, dropped when it closes.
  std::unique_ptr<Sgp4OrbitModel> model;
  std::vector<SatState> states;
  std::unique_ptr<sky::SatelliteTrack> track;  // the chosen satellite, for the UI thread
  PassSearchRun pending;                       // the search on its worker
  std::vector<PassSearchRun> abandoned;        // searches given up, told to stop
  std::optional<sky::PassSearch> passes;
  double searchStartUnix = 0;
  double shownCulminationUnix = -1;  // the pass the plot's track is of
  skyview::SkyScene scene;
  skyview::MapTrack mapTrack;
};

// The orbit window's context menu: the model and rotation items, then the sky window's item
// and the close approaches' item, each checked while its window is open.
std::vector<ui::MenuItem> OrbitMenuItems(const Settings& settings, bool skyOpen, bool conjunctionOpen = false);

// Shows the sky window with the catalogue in its list and draws the last cycle's sky.
void OpenSkyWindow(ProgramState& state, ui::Toolkit& ui);
// Closes it; the chosen satellite goes with it (the map shows no track).
void CloseSkyWindow(ProgramState& state, ui::Toolkit& ui);

// The cycle's part: the satellites in the sky, the pass track and the map track worked out
// (UpdateSkyCycle; it starts the pass search anew once half its window has gone by), then
// drawn (DrawSkyCycle: the map track on the cleared map, and the sky picture). Nothing happens
// while the window is closed and no satellite is chosen.
void UpdateSkyCycle(ProgramState& state, ui::Toolkit& ui);
void DrawSkyCycle(ProgramState& state, ui::Toolkit& ui);
// The sky picture alone, from what was worked out last (while the window is open).
void DrawSkyPicture(ProgramState& state, ui::Toolkit& ui);

// Chooses catalogue entry `index` (1..count) for passes: the search starts at the cycle's
// instant. Out of range: nothing.
void ChooseSkySatellite(ProgramState& state, ui::Toolkit& ui, int index);
// cmdSkyPass: the list's selected entry; cmdSkyClear: none chosen.
void SkyPassClick(ProgramState& state, ui::Toolkit& ui);
void SkyClearClick(ProgramState& state, ui::Toolkit& ui);
// tmrSky: puts a finished search into the window.
void SkyTimerTick(ProgramState& state, ui::Toolkit& ui);
// Waits for the search under way and puts its result into the window (the batch mode).
void FinishPassSearch(ProgramState& state, ui::Toolkit& ui);
// MouseMove over picSky.
void SkyPointer(const ProgramState& state, ui::Toolkit& ui, double x, double y);

}  // namespace n4
