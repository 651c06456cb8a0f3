#include "control/Start.h"

#include <string>

#include "app/Catalogue.h"
#include "app/GlobeModel.h"
#include "control/Winpos.h"
#include "ui/Names.h"

namespace n4 {
namespace {

void Fail(ui::Toolkit& ui, const std::string& message) { ui.MessageBox(message, ui::Icon::Error, "error"); }

}  // namespace

display::PictureFrames MeasurePictures(ui::Toolkit& ui) {
  ui::Picture& map = ui.Pic(ui::kOrbitWindow, ui::kMapPicture);
  return display::FramesFor(map.PictureWidth(), map.PictureHeight(), ui.Pic(ui::kOrbitWindow, ui::kGlobePicture).PictureWidth(),
                            ui.Pic(ui::kZoomWindow, ui::kZoomPicture).PictureWidth(),
                            ui.Pic(ui::kSearchWindow, ui::kSearchPicture).PictureWidth());
}

bool Main(ProgramState& s, ui::Toolkit& ui, const Environment& env) {
  // 1. Fetch the update information in the background; nothing waits for it. A companion
  //    that cannot be started simply leaves no dim.csv, which the update check reports.
  ui.Launch(env.Companion("netget").string(), {"dim.csv"}, ui::WindowMode::Minimized);

  if (!PrepareStartUp(s, ui, env, env.File(std::string(kCatalogueFileName)), env.File(std::string(kPresetFileName))))
    return false;

  // 13. Splash countdown.
  s.logoTicks = 0;
  ui.SetTimerEnabled(ui::kSplashWindow, ui::kSplashTimer, true);
  ui.ShowWindow(ui::kSplashWindow);
  return true;
}

bool PrepareStartUp(ProgramState& s, ui::Toolkit& ui, const Environment& env, const std::filesystem::path& catalogue,
                    const std::filesystem::path& presets, CatalogueOrigin origin) {
  // 2. (The constants are compiled in.) 3. The globe model.
  if (auto message = LoadGlobeModel(s.globe, env.File(std::string(kGlobeModelFileName)))) {
    Fail(ui, *message);
    return false;
  }

  // 4-6. Catalogue and preset marks.
  if (auto message = LoadSatelliteFiles(s.catalogue, catalogue, presets, origin)) {
    Fail(ui, *message);
    return false;
  }

  // 7. Picture measures (creates the display windows, hidden).
  s.frames = MeasurePictures(ui);

  // 8. Refresh interval.
  s.settings.intervalMs = kIntervalsMs[kDefaultIntervalOption];
  ui.SetTimerInterval(ui::kPanel, ui::kTraceTimer, s.settings.intervalMs);

  // 9. Tilt.
  s.settings.tiltDeg = kDefaultTiltDeg;
  ui.SetScrollValue(ui::kPanel, ui::kTiltBar, kDefaultTiltDeg);
  ui.SetCaption(ui::kPanel, ui::kTiltLabel, std::to_string(kDefaultTiltDeg));

  // 10. Dot radii.
  s.frames.dotRadius = display::kDotRadius;
  s.frames.dotRadiusSmall = display::kDotRadiusSmall;

  // 11. Window positions at start-up.
  for (std::size_t k = 0; k < kLayoutWindows.size(); ++k) {
    s.layout.left[k] = ui.WindowLeft(kLayoutWindows[k]);
    s.layout.top[k] = ui.WindowTop(kLayoutWindows[k]);
  }

  // 12. Layout.
  winpos(s.layout, ui);
  return true;
}

}  // namespace n4
