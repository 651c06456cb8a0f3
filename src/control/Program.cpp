#include "control/Program.h"

#include "app/Splash.h"
#include "app/UpdateCheck.h"
#include "control/Start.h"
#include "control/Tracking.h"
#include "control/Winpos.h"
#include "readout/Readouts.h"
#include "search/CentreSearch.h"
#include "search/SearchWindow.h"
#include "stats/Statistics.h"

namespace n4 {

Program::Program(SharedState& state, ui::Toolkit& ui, const Clock& clock, Environment env)
    : state_(state), ui_(ui), clock_(clock), env_(std::move(env)) {
  ui_.SetEventSink([this](const ui::Event& e) { OnEvent(e); });
}

bool Program::Start() { return Main(state_, ui_, env_); }

void Program::OnEvent(const ui::Event& e) {
  using K = ui::EventKind;
  const std::string& w = e.window;
  const std::string& c = e.control;
  if (e.kind == K::CloseBox) return OnCloseBox(w);
  if (w == "frmLogo" && c == "tmrLogo" && e.kind == K::Timer) return SplashTick(state_, ui_, env_);
  if (w == "frmTLEDL") {
    if (e.kind == K::Load) return TleDownloadLoad(ui_);
    if (c == "cmdYes" && e.kind == K::Click) return TleDownloadYes(ui_, env_);
    if (c == "cmdNo" && e.kind == K::Click) return TleDownloadNo(state_, ui_);
    return;
  }
  if (w == "frmParameter") {
    if (c == "tmrTrace" && e.kind == K::Timer) return TrackingCycle(state_, ui_, clock_);
    if (e.kind == K::Click) {
      if (c == "cmdStart") return StartTracking();
      if (c == "optWDT(0)") return IntervalOption(ui_, 0);
      if (c == "optWDT(1)") return IntervalOption(ui_, 1);
      if (c == "optWDT(2)") return IntervalOption(ui_, 2);
      if (c == "cmdQuit") return Quit(ui_, env_);
      if (c == "cmdHelp") return Help(ui_, env_);
      if (c == "cmdVersion") return VersionMessage(ui_);
      if (c == "txtSearch") return SearchBoxClick(ui_);
      if (c == "cmdSearch") return SearchButtonClick(state_, ui_);
    }
    if (c == "scrAV" && e.kind == K::Change) return TiltChange(state_, ui_);
    if (c == "fraTLE" && e.kind == K::DblClick) return PresetDocument(ui_, env_);
    return;
  }
  if (e.kind == K::MouseMove) {
    if (w == "frmTrace" && c == "picMap") return PointerReadout(state_, ui_, ReadoutPicture::Map, e.x, e.y);
    if (w == "frmTrace" && c == "pic3D") return PointerReadout(state_, ui_, ReadoutPicture::Globe, e.x, e.y);
    if (w == "frm3DZoom" && c == "pic3DZoom") return PointerReadout(state_, ui_, ReadoutPicture::Zoom, e.x, e.y);
    if (w == "frmSearch" && c == "picSearch") return SearchPictureMouseMove(state_, ui_, e.x, e.y);
    return;
  }
  if (w == "frmTrace" && e.kind == K::Click) {
    if (c == "cmdStop") return StopResume(ui_);
    if (c == "cmdClose") return CloseTracking(ui_);
    if (c == "chkMonSize") return winpos(state_, ui_);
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

void Program::SaveStatisticsReport() {
  std::string error;
  if (!SaveStatistics(state_, ui_.GetText("frmSATData", "txtSATD"), env_.workDir, error))
    ui_.MessageBox("ﾌｧｲﾙの保存に失敗しました。\r\n" + error, ui::Icon::Error, "error");
}

void Program::SaveSearch() {
  std::string error;
  if (!SaveSearchReport(state_, ui_, env_.workDir, error))
    ui_.MessageBox("ﾌｧｲﾙの保存に失敗しました。\r\n" + error, ui::Icon::Error, "error");
}

void Program::OnCloseBox(const std::string& window) {
  // The close box of a window does what its own buttons would: the panel quits, the orbit
  // window ends tracking, the prompt declines; the other windows only hide until the next start.
  if (window == "frmParameter") return Quit(ui_, env_);
  if (window == "frmTrace") return CloseTracking(ui_);
  if (window == "frmTLEDL") return TleDownloadNo(state_, ui_);
  if (window == "frmLogo") return;  // the countdown finishes by itself
  ui_.CloseWindow(window);
}

}  // namespace n4
