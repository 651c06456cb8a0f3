#pragma once
// The values the program keeps for the whole process, each a small type of its own, owned
// here and handed to the handlers that need them: the catalogue and the globe model (read at
// start-up), the pictures' frames, the user's settings, the windows' start-up positions, the
// splash count, what tracking works out on each cycle, and the sky and close approaches
// windows' states.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/Catalogue.h"
#include "app/GlobeModel.h"
#include "app/Settings.h"
#include "control/ConjunctionWindow.h"
#include "control/SkyWindow.h"
#include "display/Cycle.h"
#include "display/Projection.h"
#include "orbit/KeplerModel.h"
#include "orbit/SatState.h"
#include "search/NeighborhoodScan.h"
#include "stats/Statistics.h"
#include "ui/Names.h"

namespace n4 {

// The windows whose positions are recorded at start-up, in this order.
constexpr std::array<const char*, 5> kLayoutWindows = {ui::kPanel, ui::kOrbitWindow, ui::kZoomWindow, ui::kSearchWindow,
                                                       ui::kStatsWindow};

// Left and top edges of the windows of kLayoutWindows at start-up, twips.
struct WindowLayout {
  std::array<int, 5> left{}, top{};
  // The windows are drawn smaller than designed to fit a small screen: the first layout then
  // keeps them apart (see winpos).
  bool shrunk = false;
};

// What tracking works out: the model prepared at each start, the satellites' states of the last
// cycle (entry i for catalogue entry i; entry 0 unused), the cycle's sky and sun, the
// statistics and the last scan of the search.
struct TrackingState {
  std::unique_ptr<OrbitModel> model = std::make_unique<KeplerModel>();
  OrbitModelKind modelKind = OrbitModelKind::Kepler;  // the kind of `model`
  std::optional<double> catalogueEpochJD;  // the median epoch of the element sets, at the start
  std::vector<SatState> states = std::vector<SatState>(1);
  display::CycleState cycle;
  StatCounts counts;
  SearchResult search;
};

struct ProgramState {
  Catalogue catalogue;
  GlobeModel globe;
  display::PictureFrames frames;
  Settings settings;
  WindowLayout layout;
  int logoTicks = 0;  // seconds counted by the splash window
  TrackingState tracking;
  SkyState sky;
  ConjunctionState conjunctions;
};

}  // namespace n4
