/*
 * Routes the toolkit's events to their handlers and keeps the orbit window's menu and title and
 * the saved choices in step with the shared ProgramState. The constructor installs OnEvent as the
 * event sink, and OnEvent picks the handler by window, control and kind. The toggles and
 * ChooseModel change the state first and rebuild the menu after, because the menu is made from the
 * state. Windows come and go between StartTracking and EndTracking, while state_ stays and lets
 * the next start restore the sky window.
 */
#include "control/Program.h"

#include "app/Language.h"
#include "app/UserSettings.h"
#include "control/ConjunctionWindow.h"
#include "control/ModelChoice.h"
#include "control/SkyWindow.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "control/Tracking.h"
#include "control/UpdateCheck.h"
#include "control/Winpos.h"
#include "readout/Readouts.h"
#include "search/CentreSearch.h"
#include "search/SearchWindow.h"
#include "stats/Statistics.h"
#include "ui/Names.h"

namespace n4 {

// The sink captures this, so the object must stay where it is while events can arrive. clock_ is a
// MovableClock over the clock given here and keeps a reference to it, so that clock must live as
// long too.
Program::Program(ProgramState& state, ui::Toolkit& ui, const Clock& clock, Environment env)
    : state_(state), ui_(ui), clock_(clock), env_(std::move(env)) {
  ui_.SetEventSink([this](const ui::Event& e) { OnEvent(e); });
}

bool Program::Start() {
  if (!startNotice_.empty()) ui_.MessageBox(startNotice_, ui::Icon::Information, "information");
  return Main(state_, ui_, env_);
}

// Close boxes are taken first, whatever the window; after that the first matching block decides,
// and an event that matches nothing is dropped.
void Program::OnEvent(const ui::Event& e) {
  using K = ui::EventKind;
  const std::string& w = e.window;
  const std::string& c = e.control;
  if (e.kind == K::CloseBox) return OnCloseBox(w);
  if (w == ui::kSplashWindow && c == ui::kSplashTimer && e.kind == K::Timer) return SplashTick(state_.logoTicks, state_.catalogue, ui_, env_);
  if (w == ui::kPromptWindow) {
    if (e.kind == K::Load) return TleDownloadLoad(ui_);
    if (c == "cmdYes" && e.kind == K::Click) return TleDownloadYes(ui_, env_);
    if (c == "cmdNo" && e.kind == K::Click) return TleDownloadNo(state_.catalogue, ui_);
    return;
  }
  if (w == ui::kPanel) {
    // The cycle comes first, because the marks are laid over the pictures it draws.
    if (c == ui::kTraceTimer && e.kind == K::Timer) {
      TrackingCycle(state_, ui_, clock_);
      return DrawConjunctionMarks(state_, ui_);
    }
    // A click on a control not named in this block falls through to the tests below, where the sky
    // and close approaches buttons are handled.
    if (e.kind == K::Click) {
      if (c == ui::kStartButton) return StartTracking();
      for (int k = 0; k < static_cast<int>(kIntervalsMs.size()); ++k)
        if (c == ui::IntervalOption(k)) return IntervalOption(state_.settings, ui_, k);
      if (c == "cmdQuit") return Quit(ui_, env_);
      if (c == "cmdHelp") return Help(ui_, env_);
      if (c == "cmdVersion") return VersionMessage(ui_);
      if (c == ui::kNameSearchText) return SearchBoxClick(ui_);
      if (c == ui::kNameSearchButton) return SearchButtonClick(state_.catalogue, ui_);
    }
    // Without a visible orbit window the button does nothing. ToggleSky returns void, so void()
    // gives the other branch the same type.
    if (c == ui::kSkyButton && e.kind == K::Click) return ui_.IsVisible(ui::kOrbitWindow) ? ToggleSky() : void();
    if (c == ui::kConjunctionButton && e.kind == K::Click)
      return ui_.IsVisible(ui::kOrbitWindow) ? ToggleConjunctions() : void();
    if (c == ui::kTiltBar && e.kind == K::Change) return TiltChange(state_.settings, ui_);
    // The landmark is read at each start of tracking: an edit while tracking says it waits.
    if ((c == ui::kLandmarkLonText || c == ui::kLandmarkLatText) && e.kind == K::Change)
      return ui_.SetCaption(ui::kPanel, ui::kLandmarkNote,
                            ui_.IsVisible(ui::kOrbitWindow) ? Tr("次回の開始から有効") : std::string());
    if (c == "fraTLE" && e.kind == K::DblClick) return PresetDocument(ui_, env_);
    return;
  }
  if (e.kind == K::MouseMove) {
    if (w == ui::kOrbitWindow && c == ui::kMapPicture) return PointerOnPicture(ReadoutPicture::Map, e.x, e.y);
    if (w == ui::kOrbitWindow && c == ui::kGlobePicture) return PointerOnPicture(ReadoutPicture::Globe, e.x, e.y);
    if (w == ui::kZoomWindow && c == ui::kZoomPicture) return PointerOnPicture(ReadoutPicture::Zoom, e.x, e.y);
    if (w == ui::kSkyWindow && c == ui::kSkyPicture) return SkyPointer(state_, ui_, e.x, e.y);
    if (w == ui::kSearchWindow && c == ui::kSearchPicture) {
      const TrackingState& t = state_.tracking;
      return SearchPictureMouseMove({state_.catalogue, t.states, t.search, state_.settings.centerIndex,
                                     state_.frames.searchHalf},
                                    ui_, e.x, e.y);
    }
    return;
  }
  // Whatever is not one of the two window items goes to ChooseModel, where an unknown name changes
  // no setting.
  if (w == ui::kOrbitWindow && e.kind == K::MenuChoice) {
    if (c == ui::kConjunctionItem) return ToggleConjunctions();
    return c == ui::kSkyItem ? ToggleSky() : ChooseModel(c);
  }
  if (w == ui::kConjunctionWindow) return OnConjunctionEvent(e);
  if (w == ui::kSkyWindow) {
    if (c == ui::kSkyTimer && e.kind == K::Timer) return SkyTimerTick(state_, ui_);
    if (e.kind != K::Click) return;
    if (c == ui::kSkySearchText) return NameBoxClick(ui_, ui::kSkyWindow, ui::kSkySearchText, ui::kSkySearchButton);
    if (c == ui::kSkySearchButton)
      return NameSearchClick(state_.catalogue, ui_, ui::kSkyWindow, ui::kSkySearchText, ui::kSkyList, NameCase::Any);
    if (c == ui::kSkyPassButton) return SkyPassClick(state_, ui_);
    if (c == ui::kSkyClearButton) return SkyClearClick(state_, ui_);
    if (c == ui::kCloseButton) return CloseSky();
    return;
  }
  if (w == ui::kOrbitWindow && e.kind == K::Click) {
    if (c == ui::kStopButton) return StopResume(ui_);
    if (c == ui::kCloseButton) return EndTracking();
    if (c == ui::kLayoutCheck) winpos(state_.layout, ui_);
    return;
  }
  if (w == ui::kStatsWindow && c == ui::kSaveButton && e.kind == K::Click) return SaveStatisticsReport();
  if (w == ui::kSearchWindow && e.kind == K::Click) {
    if (c == ui::kSaveButton) return SaveSearch();
    if (c == ui::kCloseButton) return SearchClose(ui_);
  }
}

void Program::StartTracking() {
  // This can return with no orbit window, and then the buttons and the landmark note stay as they
  // were.
  TrackingStart(state_, ui_, clock_);
  // The orbit window is made afresh from its design at each start: its menu and marks again.
  if (!ui_.WindowExists(ui::kOrbitWindow)) return;
  ui_.SetCaption(ui::kPanel, ui::kLandmarkNote, "");
  ui_.SetEnabled(ui::kPanel, ui::kSkyButton, true);
  ui_.SetEnabled(ui::kPanel, ui::kConjunctionButton, true);
  ShowOrbitMenu();
  MarkOrbitTitle();
  // The sky window as it was left: open again, its satellite's passes looked for anew.
  if (state_.sky.open) OpenSkyWindow(state_, ui_);
  if (state_.sky.chosen > 0) ChooseSkySatellite(state_, ui_, state_.sky.chosen);
}

// state_.sky.open is left as it is, which is how StartTracking knows to reopen that window. The
// close approaches window is closed directly, not by ToggleConjunctions, which would run one more
// cycle on a visible orbit window just before it goes.
void Program::EndTracking() {
  // Tracking ends: the close approaches go with the windows; the sky window's and their
  // buttons wait for the next start, and so does no edit.
  if (state_.conjunctions.open) CloseConjunctionWindow(state_, ui_);
  CloseTracking(ui_);
  ui_.SetEnabled(ui::kPanel, ui::kSkyButton, false);
  ui_.SetEnabled(ui::kPanel, ui::kConjunctionButton, false);
  ui_.SetCaption(ui::kPanel, ui::kLandmarkNote, "");
}

void Program::ShowOrbitMenu() {
  if (ui_.WindowExists(ui::kOrbitWindow))
    ui_.SetContextMenu(ui::kOrbitWindow, OrbitMenuItems(state_.settings, state_.sky.open, state_.conjunctions.open));
}

void Program::ToggleConjunctions() {
  if (state_.conjunctions.open)
    CloseConjunctionWindow(state_, ui_);
  else
    OpenConjunctionWindow(state_, ui_);
  // Called after the flag has changed, since the menu is built from it. When the window was
  // closed, the cycle below redraws the pictures at once, so the marks do not wait for the next
  // timer tick to vanish.
  ShowOrbitMenu();
  // The marks go with the window.
  if (!state_.conjunctions.open && ui_.IsVisible(ui::kOrbitWindow)) TrackingCycle(state_, ui_, clock_);
}

void Program::OnConjunctionEvent(const ui::Event& e) {
  using K = ui::EventKind;
  const std::string& c = e.control;
  if (c == ui::kConjTimer && e.kind == K::Timer) return ConjunctionTimerTick(state_, ui_);
  if (e.kind != K::Click) return;
  if (c == ui::kConjRunButton) return ConjunctionRunClick(state_, ui_);
  if (c == ui::kConjCancelButton) return ConjunctionCancelClick(state_, ui_);
  // Moving clock_ moves the time of the tracking as well: TrackingCycle is given the same object.
  if (c == ui::kConjList) return ConjunctionListClick(state_, ui_, clock_);
  // k doubles as the ConjunctionColumn value: button 0 sorts by Time, 1 by Miss, 2 by Speed.
  for (int k = 0; k < 3; ++k)
    if (c == ui::ConjSortButton(k)) return ConjunctionSortClick(state_, ui_, static_cast<ConjunctionColumn>(k));
  for (int k = 0; k < 2; ++k)
    if (c == ui::ConjCentreButton(k)) return ConjunctionCentreClick(state_, ui_, clock_, k);
  if (c == ui::kSaveButton) {
    std::string error;
    if (!SaveConjunctions(state_, ui_, env_.workDir, error))
      ui_.MessageBox(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + error, ui::Icon::Error, "error");
    return;
  }
  if (c == ui::kCloseButton) return ToggleConjunctions();
}

void Program::ToggleSky() {
  if (state_.sky.open)
    CloseSkyWindow(state_, ui_);
  else
    OpenSkyWindow(state_, ui_);
  // Read after the switch and captured by value, so the file gets the state the switch led to.
  const bool open = state_.sky.open;
  ShowOrbitMenu();
  SaveChoice([open](UserChoices& c) { c.skyWindowOpen = open; });
}

// The test keeps a second close from opening the window again, since ToggleSky only switches.
void Program::CloseSky() {
  if (state_.sky.open) ToggleSky();
}

// Reads the saved choices, lets change alter its field and writes them all back, so the other
// choices in the file survive. With no settings file nothing is kept, and a failed write shows a
// message but leaves the running choice in force.
void Program::SaveChoice(const std::function<void(UserChoices&)>& change) {
  if (env_.settingsFile.empty()) return;
  // Only what the user switched goes into the file: a choice the command line made for this
  // run stays out of it.
  UserChoices saved = ReadUserSettings(env_.settingsFile);
  change(saved);
  std::string error;
  if (!WriteUserSettings(env_.settingsFile, saved, error))
    ui_.MessageBox(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + error, ui::Icon::Error, "error");
}

// The marks added last time are cut off before the new ones go on, so they do not pile up: with
// orbitTitleMark_ empty and titleMarks_ "  [SGP4]", the title "A  [SGP4]" becomes "A", then "A
// [true rotation]" if that is now the mark. A title without the old ending is left whole.
void Program::MarkOrbitTitle() {
  const std::string shown = ui_.Caption(ui::kOrbitWindow, "");
  std::string title = shown;
  if (!titleMarks_.empty() && title.ends_with(titleMarks_)) title.resize(title.size() - titleMarks_.size());
  titleMarks_ = orbitTitleMark_ + ModelTitleMark(state_.settings);
  if (title + titleMarks_ != shown) ui_.SetCaption(ui::kOrbitWindow, "", title + titleMarks_);
}

// The setting changes even with no orbit window, but then neither the menu, the model nor the file
// follows here.
void Program::ChooseModel(const std::string& item) {
  const ModelChoiceChange change = ApplyModelChoice(state_.settings, item);
  if (!ui_.WindowExists(ui::kOrbitWindow)) return;
  // The menu shows what the choice did (a refused choice included).
  ShowOrbitMenu();
  if (change == ModelChoiceChange::None) return;
  // The next cycle places the satellites with the new model, or turns the Earth the new way
  // (the sky window stays SGP4's).
  if (change == ModelChoiceChange::Model) PrepareModel(state_);
  MarkOrbitTitle();
  const Settings& now = state_.settings;
  // Only the field that changed is saved. The rotation saved is the user's own earthRotation, not
  // the one SGP4 imposes.
  if (change == ModelChoiceChange::Model)
    SaveChoice([&now](UserChoices& c) { c.model = now.model; });
  else
    SaveChoice([&now](UserChoices& c) { c.earthRotation = now.earthRotation; });
}

void Program::PointerOnPicture(ReadoutPicture picture, double x, double y) {
  PointerReadout(state_.catalogue, state_.tracking.states, state_.settings.presetOnly, state_.frames, ui_, picture, x,
                 y);
}

void Program::SaveStatisticsReport() {
  std::string error;
  if (!SaveStatistics(state_.tracking.cycle.now, ui_.GetText(ui::kStatsWindow, ui::kStatsText), env_.workDir, error))
    ui_.MessageBox(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + error, ui::Icon::Error, "error");
}

void Program::SaveSearch() {
  std::string error;
  if (!SaveSearchReport(state_.tracking.cycle.now, ui_, env_.workDir, error))
    ui_.MessageBox(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + error, ui::Icon::Error, "error");
}

void Program::OnCloseBox(const std::string& window) {
  // The close box of a window does what its own buttons would: the panel quits, the orbit
  // window ends tracking, the prompt declines; the other windows only hide until the next start.
  if (window == ui::kPanel) return Quit(ui_, env_);
  if (window == ui::kOrbitWindow) return EndTracking();
  if (window == ui::kPromptWindow) return TleDownloadNo(state_.catalogue, ui_);
  if (window == ui::kSplashWindow) return;  // the countdown finishes by itself
  if (window == ui::kSkyWindow) return CloseSky();
  // An event for a window already closed must not open it, hence the test before the toggle.
  if (window == ui::kConjunctionWindow) return state_.conjunctions.open ? ToggleConjunctions() : void();
  ui_.CloseWindow(window);
}

}  // namespace n4
