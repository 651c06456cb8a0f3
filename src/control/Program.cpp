#include "control/Program.h"

#include "control/Splash.h"
#include "control/UpdateCheck.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "control/Tracking.h"
#include "control/UpdateCheck.h"
#include "control/Winpos.h"
#include "readout/Readouts.h"
#include "search/CentreSearch.h"
#include "search/SearchWindow.h"
#include "stats/Statistics.h"

namespace n4 {

Program::Program(ProgramState& state, ui::Toolkit& ui, const Clock& clock, Environment env)
    : state_(state), ui_(ui), clock_(clock), env_(std::move(env)) {
  ui_.SetEventSink([this](const ui::Event& e) { OnEvent(e); });
}

bool Program::Start() { return Main(state_, ui_, env_); }

void Program::OnEvent(const ui::Event& e) {
  using K = ui::EventKind;
  const std::string& w = e.window;
  const std::string& c = e.control;
  if (e.kind == K::CloseBox) return OnCloseBox(w);
  if (w == "frmLogo" && c == "tmrLogo" && e.kind == K::Timer) return SplashTick(state_.logoTicks, state_.catalogue, ui_, env_);
  if (w == "frmTLEDL") {
    if (e.kind == K::Load) return TleDownloadLoad(ui_);
    if (c == "cmdYes" && e.kind == K::Click) return TleDownloadYes(ui_, env_);
    if (c == "cmdNo" && e.kind == K::Click) return TleDownloadNo(state_.catalogue, ui_);
    return;
  }
  if (w == "frmParameter") {
    if (c == "tmrTrace" && e.kind == K::Timer) return TrackingCycle(state_, ui_, clock_);
    if (e.kind == K::Click) {
      if (c == "cmdStart") return StartTracking();
      for (int k = 0; k < static_cast<int>(kIntervalsMs.size()); ++k)
        if (c == "optWDT(" + std::to_string(k) + ")") return IntervalOption(state_.settings, ui_, k);
      if (c == "cmdQuit") return Quit(ui_, env_);
      if (c == "cmdHelp") return Help(ui_, env_);
      if (c == "cmdVersion") return VersionMessage(ui_);
      if (c == "txtSearch") return SearchBoxClick(ui_);
      if (c == "cmdSearch") return SearchButtonClick(state_.catalogue, ui_);
    }
    if (c == "scrAV" && e.kind == K::Change) return TiltChange(state_.settings, ui_);
    if (c == "fraTLE" && e.kind == K::DblClick) return PresetDocument(ui_, env_);
    return;
  }
  if (e.kind == K::MouseMove) {
    if (w == "frmTrace" && c == "picMap") return PointerOnPicture(ReadoutPicture::Map, e.x, e.y);
    if (w == "frmTrace" && c == "pic3D") return PointerOnPicture(ReadoutPicture::Globe, e.x, e.y);
    if (w == "frm3DZoom" && c == "pic3DZoom") return PointerOnPicture(ReadoutPicture::Zoom, e.x, e.y);
    if (w == "frmSearch" && c == "picSearch") {
      const TrackingState& t = state_.tracking;
      return SearchPictureMouseMove({state_.catalogue, t.states, t.search, state_.settings.centerIndex,
                                     state_.frames.searchHalf},
                                    ui_, e.x, e.y);
    }
    return;
  }
  if (w == "frmTrace" && e.kind == K::Click) {
    if (c == "cmdStop") return StopResume(ui_);
    if (c == "cmdClose") return CloseTracking(ui_);
    if (c == "chkMonSize") return winpos(state_.layout, ui_);
    return;
  }
  if (w == "frmSATData" && c == "cmdSave" && e.kind == K::Click) return SaveStatisticsReport();
  if (w == "frmSearch" && e.kind == K::Click) {
    if (c == "cmdSave") return SaveSearch();
    if (c == "cmdClose") return SearchClose(ui_);
  }
}

void Program::StartTracking() {
  TrackingStart(state_, ui_, clock_);
  // The orbit window is made afresh from its design at each start: mark it again.
  if (orbitTitleMark_.empty() || !ui_.WindowExists("frmTrace")) return;
  const std::string title = ui_.Caption("frmTrace", "");
  if (!title.ends_with(orbitTitleMark_)) ui_.SetCaption("frmTrace", "", title + orbitTitleMark_);
}

void Program::PointerOnPicture(ReadoutPicture picture, double x, double y) {
  PointerReadout(state_.catalogue, state_.tracking.states, state_.settings.presetOnly, state_.frames, ui_, picture, x,
                 y);
}

void Program::SaveStatisticsReport() {
  std::string error;
  if (!SaveStatistics(state_.tracking.cycle.now, ui_.GetText("frmSATData", "txtSATD"), env_.workDir, error))
    ui_.MessageBox("ﾌｧｲﾙの保存に失敗しました。\r\n" + error, ui::Icon::Error, "error");
}

void Program::SaveSearch() {
  std::string error;
  if (!SaveSearchReport(state_.tracking.cycle.now, ui_, env_.workDir, error))
    ui_.MessageBox("ﾌｧｲﾙの保存に失敗しました。\r\n" + error, ui::Icon::Error, "error");
}

void Program::OnCloseBox(const std::string& window) {
  // The close box of a window does what its own buttons would: the panel quits, the orbit
  // window ends tracking, the prompt declines; the other windows only hide until the next start.
  if (window == "frmParameter") return Quit(ui_, env_);
  if (window == "frmTrace") return CloseTracking(ui_);
  if (window == "frmTLEDL") return TleDownloadNo(state_.catalogue, ui_);
  if (window == "frmLogo") return;  // the countdown finishes by itself
  ui_.CloseWindow(window);
}

}  // namespace n4
