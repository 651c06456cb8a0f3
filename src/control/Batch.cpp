#include "control/Batch.h"

#include <chrono>
#include <iostream>

#include "app/Language.h"
#include "app/Catalogue.h"
#include "control/Splash.h"
#include "app/TextFile.h"
#include "control/Conjunctions.h"
#include "control/Passes.h"
#include "control/Positions.h"
#include "control/Program.h"
#include "control/SkyWindow.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "orbit/SimulatedClock.h"
#include "search/CentreSearch.h"
#include "search/SearchWindow.h"
#include "sky/ElementAge.h"
#include "sky/Sky.h"
#include "stats/Statistics.h"
#include "ui/Names.h"

namespace n4 {
namespace {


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
    s_.settings.earthRotation = o_.earthRotation.value_or(EarthRotation::Model);
    s_.settings.model = o_.model.value_or(OrbitModelKind::Kepler);
    const std::filesystem::path catalogue =
        o_.catalogue ? std::filesystem::path(*o_.catalogue) : env_.File(std::string(kCatalogueFileName));
    const std::filesystem::path presets =
        o_.presets ? std::filesystem::path(*o_.presets) : env_.File(std::string(kPresetFileName));
    const CatalogueOrigin origin = o_.catalogue ? CatalogueOrigin::Named : CatalogueOrigin::WorkingDirectory;
    if (!PrepareStartUp(s_, ui_, env_, catalogue, presets, origin)) return Failed(1);
    OpenPanel(s_.catalogue, ui_);

    if (const int status = SetPanel()) return status;
    if (const int status = ChoosePassSatellite()) return status;
    if (const int status = ChooseConjunctionSatellite()) return status;
    Click(ui::kPanel, ui::kStartButton);
    if (!io_.messages->empty() || !ui_.TimerEnabled(ui::kPanel, ui::kTraceTimer)) return Failed(2);
    if (s_.settings.searchEnabled) {
      // The search window's two check boxes, as the user leaves them before the first tick.
      ui_.SetChecked(ui::kSearchWindow, ui::kPerspectiveCheck, o_.farNear);
      ui_.SetChecked(ui::kSearchWindow, ui::kStyleCheck, o_.viewStyle);
    }
    for (int tick = 0; tick < o_.ticks; ++tick) {
      // One interval of real time passes between two ticks.
      realSec_ += ui_.TimerInterval(ui::kPanel, ui::kTraceTimer) / 1000.0;
      program_.OnEvent({ui::kPanel, ui::kTraceTimer, ui::EventKind::Timer});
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
    const std::string optWDT = ui::IntervalOption(option);
    ui_.SetSelected(ui::kPanel, optWDT);
    Click(ui::kPanel, optWDT.c_str());
    ui_.SetSelected(ui::kPanel, o_.presetOnly ? ui::kPresetOption : ui::kCompleteOption);
    if (o_.tiltDeg) {
      ui_.SetScrollValue(ui::kPanel, ui::kTiltBar, *o_.tiltDeg);
      program_.OnEvent({ui::kPanel, ui::kTiltBar, ui::EventKind::Change});
    }
    if (o_.landmarkLon) ui_.SetText(ui::kPanel, ui::kLandmarkLonText, *o_.landmarkLon);
    if (o_.landmarkLat) ui_.SetText(ui::kPanel, ui::kLandmarkLatText, *o_.landmarkLat);
    ui_.SetChecked(ui::kPanel, ui::kSearchCheck, o_.search);
    if (o_.searchKm) ui_.SetText(ui::kPanel, ui::kSearchDistanceText, *o_.searchKm);
    if (o_.searchIndex) {
      if (*o_.searchIndex > s_.catalogue.count)
        return Refuse("--search-index: " + std::to_string(*o_.searchIndex) + " is past the end of the list (" +
                      std::to_string(s_.catalogue.count) + " satellites)");
      ui_.SetSelectedIndex(ui::kPanel, ui::kCentreList, *o_.searchIndex - 1);
    } else if (o_.searchName) {
      // The panel's name search, from a list with no line selected.
      ui_.SetSelectedIndex(ui::kPanel, ui::kCentreList, -1);
      ui_.SetText(ui::kPanel, ui::kNameSearchText, *o_.searchName);
      Click(ui::kPanel, ui::kNameSearchButton);
      if (!io_.messages->empty()) return Failed(2);
    }
    return 0;
  }

  // The satellite of --passes / --passes-index, before anything runs.
  int ChoosePassSatellite() {
    if (o_.passesIndex) {
      if (*o_.passesIndex > s_.catalogue.count)
        return Refuse("--passes-index: " + std::to_string(*o_.passesIndex) + " is past the end of the list (" +
                      std::to_string(s_.catalogue.count) + " satellites)");
      passEntry_ = *o_.passesIndex;
    } else if (o_.passesName) {
      std::string message;
      passEntry_ = FindByName(s_.catalogue, *o_.passesName, 0, message, NameCase::Any);
      if (passEntry_ == 0) return Refuse("--passes: '" + *o_.passesName + "': " + Tr(message));
    }
    return 0;
  }

  // The satellite of --conjunctions-index / --conjunctions-with, before anything runs.
  int ChooseConjunctionSatellite() {
    if (o_.conjunctionsIndex) {
      if (*o_.conjunctionsIndex > s_.catalogue.count)
        return Refuse("--conjunctions-index: " + std::to_string(*o_.conjunctionsIndex) +
                      " is past the end of the list (" + std::to_string(s_.catalogue.count) + " satellites)");
      conjunctionEntry_ = *o_.conjunctionsIndex;
    } else if (o_.conjunctionsName) {
      conjunctionEntry_ = FindByExactName(s_.catalogue, *o_.conjunctionsName);
      if (conjunctionEntry_ == 0)
        return Refuse("--conjunctions-with: '" + *o_.conjunctionsName + "': no satellite of the catalogue has that name");
    }
    return 0;
  }

  // The close approaches from --at, with SGP4 whatever the model of the windows; progress on
  // standard error when the screening takes more than a few seconds. The file is written only
  // when the screening is over, and atomically: an interrupted run leaves none.
  int SaveConjunctions() {
    const auto started = std::chrono::steady_clock::now();
    int said = 0;
    auto progress = [&](double done) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      const int tenth = static_cast<int>(done * 10);
      if (seconds < 3 || tenth <= said) return;
      said = tenth;
      *io_.err << "n4vex: close approaches: " << tenth * 10 << "% screened\n" << std::flush;
    };
    const std::optional<int> primary = conjunctionEntry_ > 0 ? std::optional<int>(conjunctionEntry_) : std::nullopt;
    const screening::Result result =
        ScreenCatalogue(s_.catalogue, *o_.atUnixSec, o_.screenDays, o_.missDistanceKm, primary, progress);
    const std::string csv = ConjunctionsCsv(s_.catalogue, result.events);
    if (!o_.saveConjunctions || *o_.saveConjunctions == "-") {
      std::cout << csv << std::flush;
      return std::cout ? 0 : 1;
    }
    std::string error;
    if (!WriteFileAtomically(*o_.saveConjunctions, csv, error)) {
      *io_.err << Line(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + *o_.saveConjunctions + ": " + error) << "\n";
      return 1;
    }
    return 0;
  }

  // The passes over the landmark from the instant of the last cycle, with SGP4 whatever model
  // drew the map, saved to --save-passes or written to standard output; the age of the
  // element set and anything else worth knowing about the search on standard error.
  int SavePasses() {
    const ElementSet& e = s_.catalogue[passEntry_];
    const Settings& settings = s_.settings;
    const auto track = sky::MakeSkyTrack(e);
    const sky::Observer observer{settings.landmarkLatDeg, settings.landmarkLonDeg, o_.observerHeightM};
    const sky::PassQuery query{static_cast<double>(s_.tracking.cycle.now.UnixSec()), o_.passDays, o_.minElevationDeg};
    const sky::PassSearch search = sky::FindPasses(*track, observer, query);
    *io_.err << "n4vex: " << ElementAgeNote(e.name, sky::ElementAgeDays(e, query.startUnix), query.startUnix) << "\n";
    const int modelError = search.lostUnix ? track->ModelErrorAt(*search.lostUnix) : 0;
    if (const std::string note = PassSearchNote(e.name, search, query, modelError); !note.empty())
      *io_.err << "n4vex: " << note << "\n";
    const std::string csv = PassesCsv(e.name, search);
    if (!o_.savePasses || *o_.savePasses == "-") {
      *io_.out << csv << std::flush;
      return io_.out->good() ? 0 : 1;
    }
    std::string error;
    if (!WriteFileAtomically(*o_.savePasses, csv, error)) {
      *io_.err << Line(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + *o_.savePasses + ": " + error) << "\n";
      return 1;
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
        *io_.err << Line(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + (dir / error).string()) << "\n";
        status = 1;
      }
    };
    auto picture = [&](const std::optional<std::string>& file, const char* window, const char* control) {
      if (!file) return;
      std::string error;
      if (!io_.savePicture(window, control, *file, error)) {
        *io_.err << Line(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + error) << "\n";
        status = 1;
      }
    };
    report(o_.saveStats, StatisticsFileText(s_.tracking.cycle.now, ui_.GetText(ui::kStatsWindow, ui::kStatsText)));
    if (o_.saveSearch) report(o_.saveSearch, SearchReportFileText(s_.tracking.cycle.now, ui_.GetText(ui::kSearchWindow, ui::kReportText)));
    if (o_.savePositions) {
      const TrackingState& t = s_.tracking;
      std::string error;
      if (!WriteFileAtomically(*o_.savePositions,
                               PositionsCsv(s_.catalogue, t.states, *t.model, t.cycle.sky), error)) {
        *io_.err << Line(Tr("ﾌｧｲﾙの保存に失敗しました。") + "\r\n" + *o_.savePositions + ": " + error) << "\n";
        status = 1;
      }
    }
    if (passEntry_ > 0 && SavePasses() != 0) status = 1;
    if ((o_.conjunctions || conjunctionEntry_ > 0) && SaveConjunctions() != 0) status = 1;
    picture(o_.saveMap, ui::kOrbitWindow, ui::kMapPicture);
    picture(o_.saveGlobe, ui::kOrbitWindow, ui::kGlobePicture);
    picture(o_.saveZoom, ui::kZoomWindow, ui::kZoomPicture);
    picture(o_.saveSearchView, ui::kSearchWindow, ui::kSearchPicture);
    if (o_.saveSky) {
      // The sky window as it shows the last cycle, with the passes of the satellite of
      // --passes / --passes-index over the minimum elevation, its pass search waited for.
      s_.sky.minElevationDeg = o_.minElevationDeg;
      s_.sky.passDays = o_.passDays;
      OpenSkyWindow(s_, ui_);
      if (passEntry_ > 0) ChooseSkySatellite(s_, ui_, passEntry_);
      FinishPassSearch(s_, ui_);
      picture(o_.saveSky, ui::kSkyWindow, ui::kSkyPicture);
    }
    return status;
  }

  const CommandLine& o_;
  ProgramState& s_;
  ui::Toolkit& ui_;
  const Environment& env_;
  const BatchIo& io_;
  double realSec_ = 0;
  int passEntry_ = 0;  // catalogue entry of --passes / --passes-index
  int conjunctionEntry_ = 0;  // catalogue entry of --conjunctions-index / --conjunctions-with
  SimulatedClock clock_;
  Program program_;
};

}  // namespace

int RunBatch(const CommandLine& options, ProgramState& state, ui::Toolkit& ui, const Environment& env,
             const BatchIo& io) {
  return Batch(options, state, ui, env, io).Run();
}

}  // namespace n4
