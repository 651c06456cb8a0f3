#pragma once
// Tracking: the start button, the refresh cycle, and the controls that steer it.

#include "app/Environment.h"
#include "control/ProgramState.h"
#include "orbit/Clock.h"
#include "ui/Toolkit.h"

namespace n4 {

// "start": validates the panel, builds the tracking set, draws the first frame, shows the
// display windows and starts the refresh timer.
void TrackingStart(ProgramState& state, ui::Toolkit& ui, const Clock& clock);

// The orbit model the settings choose (made afresh when it is another kind than the one in
// use), prepared for the catalogue's element sets, and the catalogue's median epoch; the
// states keep their last values until the next cycle. At each start of tracking, and when the
// user switches the model.
void PrepareModel(ProgramState& state);

// One refresh of the display (timer tick of tmrTrace).
void TrackingCycle(ProgramState& state, ui::Toolkit& ui, const Clock& clock);

// The two halves of a cycle's orbit display. UpdateCycle works out the cycle's values at `now`:
// the "preset" option read afresh, the sky and the sun, every satellite's state from the orbit
// model, and the statistics counts; nothing is drawn. DrawOrbitDisplay draws them (OrbitDraw)
// and writes the statistics window's caption and report, and the catalogue's age under the
// orbit window's clock.
void UpdateCycle(ProgramState& state, ui::Toolkit& ui, const Instant& now);
void DrawOrbitDisplay(ProgramState& state, ui::Toolkit& ui);

// The neighbourhood search of a cycle (after its orbit display): the refresh interval and the
// search window's two check boxes read afresh, then NeighborhoodScan; its result kept.
void SearchRefresh(ProgramState& state, ui::Toolkit& ui);

void IntervalOption(Settings& settings, ui::Toolkit& ui, int index);  // optWDT(index)
void TiltChange(Settings& settings, ui::Toolkit& ui);  // scrAV
void StopResume(ui::Toolkit& ui);                        // cmdStop on frmTrace
void CloseTracking(ui::Toolkit& ui);                     // cmdClose on frmTrace
void Quit(ui::Toolkit& ui, const Environment& env);      // cmdQuit
void Help(ui::Toolkit& ui, const Environment& env);      // cmdHelp
void PresetDocument(ui::Toolkit& ui, const Environment& env);  // double click on fraTLE
void VersionMessage(ui::Toolkit& ui);                    // cmdVersion

// The version message text: title and version, then the two lines of the rights notice.
std::string VersionText();

}  // namespace n4
