#include "control/Batch.h"

#include "app/Catalogue.h"
#include "control/Splash.h"
#include "app/TextFile.h"
#include "control/Program.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "orbit/SimulatedClock.h"
#include "search/SearchWindow.h"
#include "stats/Statistics.h"

namespace n4 {
namespace {

constexpr const char* kPanel = "frmParameter";

class Batch {
 public:
  Batch(const CommandLine& o, ProgramState& s, ui::Toolkit& ui, const Environment& env, const BatchIo& io)
      : o_(o),
        s_(s),
        ui_(ui),
        env_(env),
        io_(io),
        clock_(*o.atUnixSec, o.rate, [this] { return realSec_; }),
        program_(s, ui, clock_, env) {}

  int Run() {
    s_.settings.earthRotation = o_.earthRotation;
    const std::filesystem::path catalogue =
        o_.catalogue ? std::filesystem::path(*o_.catalogue) : env_.File(std::string(kCatalogueFileName));
    const std::filesystem::path presets =
        o_.presets ? std::filesystem::path(*o_.presets) : env_.File(std::string(kPresetFileName));
    if (!PrepareStartUp(s_, ui_, env_, catalogue, presets)) return Failed(1);
    OpenPanel(s_.catalogue, ui_);

    if (const int status = SetPanel()) return status;
    Click(kPanel, "cmdStart");
    if (!io_.messages->empty() || !ui_.TimerEnabled(kPanel, "tmrTrace")) return Failed(2);
    if (s_.settings.searchEnabled) {
      // The search window's two check boxes, as the user leaves them before the first tick.
      ui_.SetChecked("frmSearch", "chkFarNeer", o_.farNear);
      ui_.SetChecked("frmSearch", "chkVierwStyle", o_.viewStyle);
    }
    for (int tick = 0; tick < o_.ticks; ++tick) {
      // One interval of real time passes between two ticks.
      realSec_ += ui_.TimerInterval(kPanel, "tmrTrace") / 1000.0;
      program_.OnEvent({kPanel, "tmrTrace", ui::EventKind::Timer});
      if (!io_.messages->empty()) return Failed(1);
    }
    return Save();
  }

 private:
  void Click(const char* window, const char* control) {
    program_.OnEvent({window, control, ui::EventKind::Click});
  }

  // Prints the messages the handlers showed; returns status.
  int Failed(int status) {
    for (const std::string& m : *io_.messages) *io_.err << Line(m) << "\n";
    io_.messages->clear();
    return status;
  }

  // A message box's text on one line: its CR LF line breaks become blanks.
  static std::string Line(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
        out += ' ';
        ++k;
      } else {
        out += text[k];
      }
    }
    return out;
  }

  int Refuse(const std::string& message) {
    *io_.err << "n4vex: " << message << "\n";
    return 2;
  }

  // The panel as the user would set it before pressing "start".
  int SetPanel() {
    const int option = IntervalOptionForSeconds(o_.intervalSec);
    const std::string optWDT = "optWDT(" + std::to_string(option) + ")";
    ui_.SetSelected(kPanel, optWDT);
    Click(kPanel, optWDT.c_str());
    ui_.SetSelected(kPanel, o_.presetOnly ? "optTLE(0)" : "optTLE(1)");
    if (o_.tiltDeg) {
      ui_.SetScrollValue(kPanel, "scrAV", *o_.tiltDeg);
      program_.OnEvent({kPanel, "scrAV", ui::EventKind::Change});
    }
    if (o_.landmarkLon) ui_.SetText(kPanel, "txtLandmark(0)", *o_.landmarkLon);
    if (o_.landmarkLat) ui_.SetText(kPanel, "txtLandmark(1)", *o_.landmarkLat);
    ui_.SetChecked(kPanel, "chkNeighborhood", o_.search);
    if (o_.searchKm) ui_.SetText(kPanel, "txtNeighborhood", *o_.searchKm);
    if (o_.searchIndex) {
      if (*o_.searchIndex > s_.catalogue.count)
        return Refuse("--search-index: " + std::to_string(*o_.searchIndex) + " is past the end of the list (" +
                      std::to_string(s_.catalogue.count) + " satellites)");
      ui_.SetSelectedIndex(kPanel, "cmbNeighborhood", *o_.searchIndex - 1);
    } else if (o_.searchName) {
      // The panel's name search, from a list with no line selected.
      ui_.SetSelectedIndex(kPanel, "cmbNeighborhood", -1);
      ui_.SetText(kPanel, "txtSearch", *o_.searchName);
      Click(kPanel, "cmdSearch");
      if (!io_.messages->empty()) return Failed(2);
    }
    return 0;
  }

  int Save() {
    int status = 0;
    auto report = [&](const std::optional<std::string>& file, const std::string& text) {
      if (!file) return;
      const std::filesystem::path path(*file);
      std::string error;
      const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
      if (!SaveReport(dir, path.filename().string(), text, error)) {
        // The error names the file without its folder: the whole path is clearer here.
        *io_.err << Line("ﾌｧｲﾙの保存に失敗しました。\r\n" + (dir / error).string()) << "\n";
        status = 1;
      }
    };
    auto picture = [&](const std::optional<std::string>& file, const char* window, const char* control) {
      if (!file) return;
      std::string error;
      if (!io_.savePicture(window, control, *file, error)) {
        *io_.err << Line("ﾌｧｲﾙの保存に失敗しました。\r\n" + error) << "\n";
        status = 1;
      }
    };
    report(o_.saveStats, StatisticsFileText(s_.tracking.cycle.now, ui_.GetText("frmSATData", "txtSATD")));
    if (o_.saveSearch) report(o_.saveSearch, SearchReportFileText(s_.tracking.cycle.now, ui_.GetText("frmSearch", "txtSearch")));
    picture(o_.saveMap, "frmTrace", "picMap");
    picture(o_.saveGlobe, "frmTrace", "pic3D");
    picture(o_.saveZoom, "frm3DZoom", "pic3DZoom");
    picture(o_.saveSearchView, "frmSearch", "picSearch");
    return status;
  }

  const CommandLine& o_;
  ProgramState& s_;
  ui::Toolkit& ui_;
  const Environment& env_;
  const BatchIo& io_;
  double realSec_ = 0;
  SimulatedClock clock_;
  Program program_;
};

}  // namespace

int RunBatch(const CommandLine& options, ProgramState& state, ui::Toolkit& ui, const Environment& env,
             const BatchIo& io) {
  return Batch(options, state, ui, env, io).Run();
}

}  // namespace n4
