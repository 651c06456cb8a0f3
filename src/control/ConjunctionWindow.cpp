/*
 * Runs the close-approach window, from its input boxes to the marks on the orbit pictures. A run
 * click checks the inputs and starts a background screening on its own copy of the catalogue;
 * timer ticks show its progress and take its result into the list. The list shows events through a
 * separate order of indexes, so sorting never moves the events themselves. Choosing a line moves
 * the clock to that approach and marks its two satellites. The state lives in s.conjunctions, and
 * a result kept there outlasts the closing of the window.
 */
#include "control/ConjunctionWindow.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/Language.h"
#include "app/Numeric.h"
#include "app/TextFile.h"
#include "control/Conjunctions.h"
#include "control/Positions.h"
#include "control/ProgramState.h"
#include "control/ScreenFit.h"
#include "control/Tracking.h"
#include "display/SatelliteMarks.h"
#include "ui/Names.h"

namespace n4 {
namespace {

constexpr ui::Rgb kMarkColour{255, 0, 255};
constexpr int kNameWidth = 24;  // a name's column in the list, characters
// The order must match the values of ConjunctionColumn, which ShowHeads compares with the index.
constexpr const char* kHeads[] = {"TCA (UTC)", "miss km", "km/s"};

const char* const kWindow = ui::kConjunctionWindow;

// The catalogue entry (1-based) of an event's object.
int Entry(std::size_t index) { return static_cast<int>(index) + 1; }

// The name padded with blanks to `width` characters (of UTF-8 text).
std::string Padded(const std::string& name, int width) {
  int characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a three-byte character
  // adds one to the width, not three.
  for (const unsigned char c : name) characters += (c & 0xC0) != 0x80;
  return characters >= width ? name : name + std::string(static_cast<std::size_t>(width - characters), ' ');
}

void SetStatus(ui::Toolkit& ui, const std::string& text) { ui.SetCaption(kWindow, ui::kConjStatus, text); }

// The column heads, the sorting one with its arrow.
void ShowHeads(const ConjunctionState& k, ui::Toolkit& ui) {
  for (int c = 0; c < 3; ++c) {
    std::string caption = kHeads[c];
    if (static_cast<int>(k.sort.column) == c) caption += k.sort.descending ? " ▼" : " ▲";
    ui.SetCaption(kWindow, ui::ConjSortButton(c), caption);
  }
}

// The buttons that need a chosen event, or a list.
void ShowChoice(const ConjunctionState& k, ui::Toolkit& ui) {
  for (int c = 0; c < 2; ++c) ui.SetEnabled(kWindow, ui::ConjCentreButton(c), k.chosen >= 0);
  ui.SetEnabled(kWindow, ui::kSaveButton, k.result.has_value());
}

// The list's lines in the order kept, the chosen event's line selected.
void FillList(ProgramState& s, ui::Toolkit& ui) {
  ConjunctionState& k = s.conjunctions;
  ui.ClearList(kWindow, ui::kConjList);
  ShowHeads(k, ui);
  if (!k.result) return;
  std::vector<std::string> lines;
  lines.reserve(k.order.size());
  for (const std::size_t e : k.order) lines.push_back(ConjunctionLine(s.catalogue, k.result->events[e]));
  ui.AddListItems(kWindow, ui::kConjList, lines);
  // chosen is an index into the events, not a line number, so its line is looked up again after
  // every sort. The value -1 casts to the largest size_t, which matches no event, and the
  // selection is cleared.
  const auto at = std::find(k.order.begin(), k.order.end(), static_cast<std::size_t>(k.chosen));
  ui.SetSelectedIndex(kWindow, ui::kConjList, k.chosen >= 0 && at != k.order.end() ? static_cast<int>(at - k.order.begin()) : -1);
}

// What the status line says of the last screening.
std::string ResultText(const ConjunctionState& k) {
  const std::string count = std::to_string(k.result->events.size());
  return k.result->cancelled ? Tr("中止しました (接近 %1 件まで)", {count}) : Tr("接近 %1 件", {count});
}

// Takes the finished screening (or the fault it ended with) into the list.
void ApplyScreening(ProgramState& s, ui::Toolkit& ui) {
  ConjunctionState& k = s.conjunctions;
  std::string status;
  try {
    k.result = k.pending.get();
    k.order = ConjunctionOrder(k.result->events, k.sort);
    status = ResultText(k);
  } catch (const std::exception& e) {
    // A fault leaves neither result nor order, so the list comes out empty and ShowChoice disables
    // the save button.
    k.result.reset();
    k.order.clear();
    status = Tr("接近を計算できません: %1", {e.what()});
  }
  k.permille.reset();
  // With the window closed only the state is updated; OpenConjunctionWindow fills the controls
  // from it later.
  if (!k.open) return;
  FillList(s, ui);
  SetStatus(ui, status);
  // A cancelled screening also has a result, so its bar goes to the full 1000; only a fault puts
  // it back to 0.
  ui.SetScrollValue(kWindow, ui::kConjProgress, k.result ? 1000 : 0);
  ui.SetEnabled(kWindow, ui::kConjRunButton, true);
  ui.SetEnabled(kWindow, ui::kConjCancelButton, false);
  ShowChoice(k, ui);
}

// Asks the pending screening to stop and sets it aside without waiting for it. Its result is never
// shown: abandoned runs are only erased once ready, by a timer tick or the next run click.
// Dropping permille keeps the bar from following the old run.
void GiveUp(ConjunctionState& k) {
  if (!k.pending.valid()) return;
  k.pending.Stop();
  k.abandoned.push_back(std::move(k.pending));
  k.permille.reset();
}

// The chosen event and its marks gone.
void Unchoose(ConjunctionState& k) {
  // Zeros in marked mean no satellite, since entries start at 1; DrawConjunctionMarks and
  // ConjunctionCentreClick both rely on this.
  k.chosen = -1;
  k.marked = {};
}

// A value from a box, when it is a number in (0, most].
std::optional<double> ReadValue(ui::Toolkit& ui, const char* control, double most) {
  const std::optional<double> v = ParseNumeric(ui.GetText(kWindow, control));
  // Written as !(v > 0) so that a NaN is refused too.
  if (!v || !(*v > 0) || *v > most) return std::nullopt;
  return v;
}

bool Refuse(ui::Toolkit& ui, const char* message) {
  ui.MessageBox(Tr(message), ui::Icon::Error, "error");
  return false;
}

}  // namespace

std::vector<std::size_t> ConjunctionOrder(const std::vector<screening::Conjunction>& events, ConjunctionSort sort) {
  std::vector<std::size_t> order(events.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The events come by time, then by pair: a stable sort keeps that order among equal values.
  const auto key = [&](std::size_t i) {
    const screening::Conjunction& c = events[i];
    return sort.column == ConjunctionColumn::Miss ? c.missKm : c.speedKmS;
  };
  if (sort.column != ConjunctionColumn::Time)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  // Reversing turns equal values round as well: misses of 2, 1, 2 give the order 1, 0, 2 ascending
  // and 2, 0, 1 descending.
  if (sort.descending) std::reverse(order.begin(), order.end());
  return order;
}

std::string ConjunctionLine(const Catalogue& catalogue, const screening::Conjunction& event) {
  std::string tca = IsoUtcOfMillis(event.tcaUnixMs);  // "2023-10-09T12:34:56.789Z"
  // Position 10 holds the T between date and time; with it blanked and the Z dropped, 23
  // characters remain, such as "2023-10-09 12:34:56.789".
  tca[10] = ' ';
  tca.pop_back();
  char numbers[48];
  // The fixed widths keep the columns aligned; a number too long for its field widens the line,
  // and snprintf cuts the text at 47 characters.
  std::snprintf(numbers, sizeof numbers, " %9.3f %8.3f  ", event.missKm, event.speedKmS);
  return tca + numbers + Padded(TrimmedName(catalogue[Entry(event.first)].name), kNameWidth) + " " +
         TrimmedName(catalogue[Entry(event.second)].name);
}

std::string ConjunctionFileName(std::int64_t startUnixSec) {
  std::string stamp;
  // The first 19 characters leave out the milliseconds, and keeping only digits leaves out the
  // separators: 1696854896 gives "2023-10-09T12:34:56" and so the stamp 20231009123456.
  for (const char c : IsoUtcOfMillis(startUnixSec * 1000).substr(0, 19))
    if (c >= '0' && c <= '9') stamp += c;
  return "n4vex-approaches-" + stamp + ".csv";
}

void OpenConjunctionWindow(ProgramState& s, ui::Toolkit& ui) {
  ConjunctionState& k = s.conjunctions;
  k.open = true;
  // The names are added only while the list is empty, so a later opening neither doubles them nor
  // changes the user's selection. The first selection is the sky window's satellite, or else the
  // centre satellite; entries count from 1, lines from 0.
  if (ui.ListCount(kWindow, ui::kConjSatelliteList) == 0) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::max(s.catalogue.count, 0)));
    for (int i = 1; i <= s.catalogue.count; ++i) names.push_back(s.catalogue[i].name);
    ui.AddListItems(kWindow, ui::kConjSatelliteList, names);
    const int chosen = s.sky.chosen > 0 ? s.sky.chosen : s.settings.centerIndex;
    if (chosen >= 1 && chosen <= s.catalogue.count) ui.SetSelectedIndex(kWindow, ui::kConjSatelliteList, chosen - 1);
  }
  FillList(s, ui);
  if (k.result) SetStatus(ui, ResultText(k));
  ShowChoice(k, ui);
  if (!k.placed) {
    // The first time it opens, its designed place fitted to the screen, or a corner of the
    // screen where it covers less of the windows shown (the statistics report, a text to
    // look at now and then, may be covered); afterwards it opens where the user left it.
    const auto area = [&ui](const char* w) {
      return ui::Area{ui.WindowLeft(w), ui.WindowTop(w), ui.WindowWidth(w), ui.WindowHeight(w)};
    };
    std::vector<ui::Area> shown;
    for (const char* w : {ui::kPanel, ui::kOrbitWindow, ui::kZoomWindow, ui::kSearchWindow, ui::kSkyWindow})
      if (ui.WindowExists(w) && ui.IsVisible(w)) shown.push_back(area(w));
    const ui::Area at = area(kWindow);
    const ui::Area fitted = LeastCoveringPlace(at, shown, ui.AvailableArea(ui::kPanel));
    if (fitted != at) ui.MoveWindow(kWindow, fitted.left, fitted.top);
    k.placed = true;
  }
  ui.ShowWindow(kWindow);
}

// Gives up a running screening and clears the choice, but keeps a finished result and its order
// for the next opening.
void CloseConjunctionWindow(ProgramState& s, ui::Toolkit& ui) {
  ConjunctionState& k = s.conjunctions;
  GiveUp(k);
  Unchoose(k);
  k.open = false;
  ui.CloseWindow(kWindow);
}

void ConjunctionRunClick(ProgramState& s, ui::Toolkit& ui) {
  ConjunctionState& k = s.conjunctions;
  std::optional<int> primary;
  if (!ui.IsSelected(kWindow, ui::kConjAllOption)) {
    // With no line selected this comes to 0, and the text in the box is then tried as an exact
    // name.
    int entry = ui.SelectedIndex(kWindow, ui::kConjSatelliteList) + 1;
    if (entry == 0) entry = FindByExactName(s.catalogue, ui.GetText(kWindow, ui::kConjSatelliteList));
    if (entry == 0) return void(Refuse(ui, "接近を解析する衛星を選択してください。"));
    primary = entry;
  }
  // All inputs are checked before any state changes, so a refused value leaves the present list
  // and choice as they were.
  const std::optional<double> days = ReadValue(ui, ui::kConjDaysText, 30);
  if (!days) return void(Refuse(ui, "期間が不正です。"));
  const std::optional<double> miss = ReadValue(ui, ui::kConjMissText, 100);
  if (!miss) return void(Refuse(ui, "最接近距離が不正です。"));

  GiveUp(k);
  std::erase_if(k.abandoned, [](const ScreeningRun& r) { return r.ready(); });
  Unchoose(k);
  k.result.reset();
  k.order.clear();
  // Kept because the file name of a later save is made from it, while choosing an event moves the
  // clock.
  k.startUnixSec = s.tracking.cycle.now.UnixSec();
  // The run reads its own copy, so it does not depend on the program's catalogue while it works;
  // the shared pointer keeps the copy alive as long as the run needs it.
  auto catalogue = std::make_shared<const Catalogue>(s.catalogue);
  // Each run has its own counter, so an abandoned one still reporting progress cannot move the bar
  // of its successor.
  auto permille = std::make_shared<std::atomic<int>>(0);
  k.permille = permille;
  k.pending = ScreeningRun([catalogue, permille, start = k.startUnixSec, days = *days, miss = *miss,
                            primary](std::stop_token stop) {
    return ScreenCatalogue(*catalogue, start, days, miss, primary,
                           [&permille](double share) { *permille = static_cast<int>(share * 1000); }, std::move(stop));
  });
  FillList(s, ui);
  ShowChoice(k, ui);
  SetStatus(ui, Tr("解析中..."));
  ui.SetScrollValue(kWindow, ui::kConjProgress, 0);
  ui.SetEnabled(kWindow, ui::kConjRunButton, false);
  ui.SetEnabled(kWindow, ui::kConjCancelButton, true);
  ui.SetTimerEnabled(kWindow, ui::kConjTimer, true);
}

// Unlike GiveUp, this leaves the run pending, so the timer still takes in the approaches found
// before the stop.
void ConjunctionCancelClick(ProgramState& s, ui::Toolkit& ui) {
  if (!s.conjunctions.pending.valid()) return;
  s.conjunctions.pending.Stop();
  ui.SetEnabled(kWindow, ui::kConjCancelButton, false);
}

void ConjunctionTimerTick(ProgramState& s, ui::Toolkit& ui) {
  ConjunctionState& k = s.conjunctions;
  std::erase_if(k.abandoned, [](const ScreeningRun& r) { return r.ready(); });
  if (k.permille && k.open) ui.SetScrollValue(kWindow, ui::kConjProgress, k.permille->load());
  if (k.pending.ready()) ApplyScreening(s, ui);
  // Abandoned runs do not keep the timer going; those unfinished here are erased at the next run
  // click or a later tick.
  if (!k.pending.valid() && k.open) ui.SetTimerEnabled(kWindow, ui::kConjTimer, false);
}

// Waits for the pending run, then applies it through the same tick as the timer, so both ways end
// in the same state.
void FinishScreening(ProgramState& s, ui::Toolkit& ui) {
  if (!s.conjunctions.pending.valid()) return;
  s.conjunctions.pending.wait();
  ConjunctionTimerTick(s, ui);
}

void ConjunctionSortClick(ProgramState& s, ui::Toolkit& ui, ConjunctionColumn column) {
  ConjunctionState& k = s.conjunctions;
  // Must come before the column is stored: a click on the sorting column flips its direction, and
  // a click on another starts ascending.
  k.sort.descending = k.sort.column == column && !k.sort.descending;
  k.sort.column = column;
  if (k.result) k.order = ConjunctionOrder(k.result->events, k.sort);
  FillList(s, ui);
}

void ConjunctionListClick(ProgramState& s, ui::Toolkit& ui, MovableClock& clock) {
  ConjunctionState& k = s.conjunctions;
  const int line = ui.SelectedIndex(kWindow, ui::kConjList);
  if (!k.result || line < 0 || line >= static_cast<int>(k.order.size())) return;
  k.chosen = static_cast<int>(k.order[static_cast<std::size_t>(line)]);
  const screening::Conjunction& event = k.result->events[static_cast<std::size_t>(k.chosen)];
  k.marked = {Entry(event.first), Entry(event.second)};
  ShowChoice(k, ui);
  const std::int64_t ms = event.tcaUnixMs;
  // Rounds to the nearest second on both sides of 1970, halves upward, as integer division cuts
  // toward zero: 1499 gives 1, 1500 gives 2, -1500 gives -1 and -1501 gives -2.
  clock.MoveTo((ms >= 0 ? ms + 500 : ms - 499) / 1000);
  if (!ui.IsVisible(ui::kOrbitWindow)) return;
  // The marks are placed from the states in s.tracking, so the cycle for the new instant has to
  // come first.
  TrackingCycle(s, ui, clock);
  DrawConjunctionMarks(s, ui);
}

void ConjunctionCentreClick(ProgramState& s, ui::Toolkit& ui, const Clock& clock, int object) {
  // object is 0 or 1, the first or second satellite of the chosen event; with none chosen the
  // entry is 0 and the click does nothing.
  const int entry = s.conjunctions.marked[static_cast<std::size_t>(object)];
  if (entry < 1 || entry > s.catalogue.count) return;
  ui.SetSelectedIndex(ui::kPanel, ui::kCentreList, entry - 1);
  s.settings.centerIndex = entry;
  if (!s.settings.searchEnabled) {
    // The check box and the setting change together, so the panel keeps agreeing with the state.
    ui.SetChecked(ui::kPanel, ui::kSearchCheck, true);
    s.settings.searchEnabled = true;
    ui.ShowWindow(ui::kSearchWindow);
  }
  if (!ui.IsVisible(ui::kOrbitWindow)) return;
  TrackingCycle(s, ui, clock);
  DrawConjunctionMarks(s, ui);
}

bool SaveConjunctions(const ProgramState& s, ui::Toolkit& ui, const std::filesystem::path& directory,
                      std::string& error) {
  const ConjunctionState& k = s.conjunctions;
  // Having no result counts as success, and no file is written.
  if (!k.result) return true;
  const std::filesystem::path file = directory / ConjunctionFileName(k.startUnixSec);
  // The events go out in the screening's own order, whatever column the list is sorted by.
  if (!WriteFileAtomically(file, ConjunctionsCsv(s.catalogue, k.result->events), error)) return false;
  SetStatus(ui, Tr("保存しました: %1", {file.string()}));
  return true;
}

void DrawConjunctionMarks(ProgramState& s, ui::Toolkit& ui) {
  const ConjunctionState& k = s.conjunctions;
  if (k.marked[0] == 0 || !ui.WindowExists(ui::kOrbitWindow)) return;
  display::SatelliteMarks marks;
  // The squares are larger than the satellite dots, so they frame the dots instead of covering
  // them.
  const double r = s.frames.dotRadius + 3;
  for (const int entry : k.marked) {
    const std::size_t i = static_cast<std::size_t>(entry);
    // states is indexed by the catalogue entry itself, without subtracting 1. A satellite with no
    // state or not above the surface gets no mark, while the other one may still get its own.
    if (i < s.tracking.states.size() && AboveSurface(s.tracking.states[i]))
      marks.Add(s.frames, s.tracking.states[i], {r, s.frames.dotRadiusSmall + 3.0, r + 1});
  }
  ui::Picture& map = ui.Pic(ui::kOrbitWindow, ui::kMapPicture);
  ui::Picture& globe = ui.Pic(ui::kOrbitWindow, ui::kGlobePicture);
  ui::Picture& zoom = ui.Pic(ui::kZoomWindow, ui::kZoomPicture);
  marks.DrawSquares(kMarkColour, map, globe, zoom);
  for (ui::Picture* p : {&map, &globe, &zoom}) p->RefreshPicture();
}

}  // namespace n4
