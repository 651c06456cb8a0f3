#pragma once
// The program: start-up and the routing of every window event to its handler.

#include <functional>

#include "app/Environment.h"
#include "app/UserSettings.h"
#include "control/MovableClock.h"
#include "control/ProgramState.h"
#include "orbit/Clock.h"
#include "readout/Readouts.h"
#include "ui/Toolkit.h"

namespace n4 {

class Program {
 public:
  Program(ProgramState& state, ui::Toolkit& ui, const Clock& clock, Environment env);

  // Start-up; false when it failed (the failure has been shown) and the process is to end.
  bool Start();
  void OnEvent(const ui::Event& event);
  // Text added after the orbit window's title at every start of tracking (the simulated
  // clock's mark), before the mark of a model or rotation not the default; empty: none.
  void SetOrbitTitleMark(std::string mark) { orbitTitleMark_ = std::move(mark); }
  // A notice shown once in a message box at the start, before the splash (the settings file
  // that could not be read); empty: none.
  void SetStartNotice(std::string text) { startNotice_ = std::move(text); }

 private:
  void OnCloseBox(const std::string& window);
  void SaveStatisticsReport();
  void SaveSearch();
  void StartTracking();
  void ChooseModel(const std::string& item);
  void ToggleSky();
  void ToggleConjunctions();
  void OnConjunctionEvent(const ui::Event& event);
  void EndTracking();
  // The orbit window's context menu as the windows now are.
  void ShowOrbitMenu();
  void CloseSky();
  // Writes one choice the user switched into the settings file (nothing without one).
  void SaveChoice(const std::function<void(UserChoices&)>& change);
  void MarkOrbitTitle();
  void PointerOnPicture(ReadoutPicture picture, double x, double y);

  ProgramState& state_;
  ui::Toolkit& ui_;
  MovableClock clock_;  // the clock given, moved to an approach's time when one is chosen
  Environment env_;
  std::string orbitTitleMark_;
  std::string startNotice_;
  std::string titleMarks_;  // what the orbit window's title has after its own text
};

}  // namespace n4
