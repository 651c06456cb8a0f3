#pragma once
// The close approaches window: the approaches below a miss distance in the days from the
// clock's instant, for the pairs of one satellite or for every pair of the catalogue, in a
// list sorted by time, miss distance or relative speed. Choosing an approach moves the clock
// to its time of closest approach and marks both objects on the map, the globe and the zoom;
// either can then be made the neighbourhood search's centre. The list saves as the CSV of the
// batch mode's --save-conjunctions.
//
// The screening runs on a worker thread; the window's timer shows its progress and takes its
// result on the UI thread, so the windows go on refreshing meanwhile. Cancel, closing the
// window and the program's end stop it at its next block.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "control/MovableClock.h"
#include "control/StoppableRun.h"
#include "screening/Screening.h"
#include "ui/Toolkit.h"

namespace n4 {

struct ProgramState;

// The list's columns that sort it.
enum class ConjunctionColumn { Time = 0, Miss = 1, Speed = 2 };

struct ConjunctionSort {
  ConjunctionColumn column = ConjunctionColumn::Time;
  bool descending = false;
};

// The events' indexes in the list's order: by the column (ties by time, then by the pair),
// that order reversed when descending.
std::vector<std::size_t> ConjunctionOrder(const std::vector<screening::Conjunction>& events, ConjunctionSort sort);

// A line of the list: TCA (UTC, to the millisecond), miss km, relative speed km/s, the names.
std::string ConjunctionLine(const Catalogue& catalogue, const screening::Conjunction& event);

// The file the list saves to: "n4vex-approaches-" and the screening's start (UTC), ".csv".
std::string ConjunctionFileName(std::int64_t startUnixSec);

using ScreeningRun = StoppableRun<screening::Result>;

// What the window keeps while the program runs.
struct ConjunctionState {
  bool open = false;
  bool placed = false;  // fitted to the screen at its first opening
  ScreeningRun pending;                      // the screening on its worker
  std::shared_ptr<std::atomic<int>> permille;  // its progress, 0..1000
  std::vector<ScreeningRun> abandoned;       // screenings given up, told to stop
  std::optional<screening::Result> result;   // the last screening that ended
  std::int64_t startUnixSec = 0;             // its start
  ConjunctionSort sort;
  std::vector<std::size_t> order;  // the list's lines: indexes into result->events
  int chosen = -1;                 // the chosen event (index into result->events); -1: none
  std::array<int, 2> marked{};     // catalogue entries marked on the pictures; 0: none
};

// Shows the window with the catalogue in its satellite list, the satellite chosen being the
// sky window's, else the search's centre.
void OpenConjunctionWindow(ProgramState& state, ui::Toolkit& ui);
// Closes it: a screening under way is stopped, the marks go.
void CloseConjunctionWindow(ProgramState& state, ui::Toolkit& ui);

// "screen": reads the satellite (or every pair), the days and the miss distance, and starts
// the screening at the cycle's instant. A value out of range is refused with a message.
void ConjunctionRunClick(ProgramState& state, ui::Toolkit& ui);
void ConjunctionCancelClick(ProgramState& state, ui::Toolkit& ui);
// tmrConjunction: the progress bar, and a finished screening into the list.
void ConjunctionTimerTick(ProgramState& state, ui::Toolkit& ui);
// Waits for the screening under way and puts its result into the window (tests).
void FinishScreening(ProgramState& state, ui::Toolkit& ui);
// A column head: sorts by it (again: the other way round); the chosen event stays chosen.
void ConjunctionSortClick(ProgramState& state, ui::Toolkit& ui, ConjunctionColumn column);
// The list's line chosen: the clock moves to the event's TCA (to the nearest second), the
// display is drawn at once at that instant and the two objects are marked.
void ConjunctionListClick(ProgramState& state, ui::Toolkit& ui, MovableClock& clock);
// Makes the chosen event's object (0: first, 1: second) the neighbourhood search's centre,
// the search turned on and its window shown when it was off.
void ConjunctionCentreClick(ProgramState& state, ui::Toolkit& ui, const Clock& clock, int object);
// Writes the list as the batch CSV into `directory`; false with error when that failed.
bool SaveConjunctions(const ProgramState& state, ui::Toolkit& ui, const std::filesystem::path& directory,
                      std::string& error);

// The marks of the chosen event's two objects on the map, the globe and the zoom (after the
// cycle's drawing).
void DrawConjunctionMarks(ProgramState& state, ui::Toolkit& ui);

}  // namespace n4
