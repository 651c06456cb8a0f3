#include "control/Start.h"

#include "app/Catalogue.h"
#include "app/Constants.h"
#include "app/GlobeModel.h"
#include "control/Winpos.h"

namespace n4 {
namespace {

void Fail(ui::Toolkit& ui, const std::string& message) { ui.MessageBox(message, ui::Icon::Error, "error"); }

}  // namespace

void MeasurePictures(SharedState& s, ui::Toolkit& ui) {
  s.mapHalfW = ui.Pic("frmTrace", "picMap").PictureWidth() / 2.0;
  s.mapHalfH = ui.Pic("frmTrace", "picMap").PictureHeight() / 2.0;
  s.globeHalf = ui.Pic("frmTrace", "pic3D").PictureWidth() / 2.0;
  s.zoomHalf = ui.Pic("frm3DZoom", "pic3DZoom").PictureWidth() / 2.0;
  s.searchHalf = ui.Pic("frmSearch", "picSearch").PictureWidth() / 2.0;
  s.globeScale = s.globeHalf / 45000;
  s.zoomScale = s.zoomHalf / 10000;
}

bool Main(SharedState& s, ui::Toolkit& ui, const Environment& env) {
  // 1. Fetch the update information in the background; nothing waits for it. A companion
  //    that cannot be started simply leaves no dim.csv, which the update check reports.
  ui.Launch(env.Companion("netget").string(), {"dim.csv"}, ui::WindowMode::Minimized);

  if (!PrepareStartUp(s, ui, env, env.File(std::string(kCatalogueFileName)), env.File(std::string(kPresetFileName))))
    return false;

  // 13. Splash countdown.
  s.logoTicks = 0;
  ui.SetTimerEnabled("frmLogo", "tmrLogo", true);
  ui.ShowWindow("frmLogo");
  return true;
}

bool PrepareStartUp(SharedState& s, ui::Toolkit& ui, const Environment& env, const std::filesystem::path& catalogue,
                    const std::filesystem::path& presets) {
  // 2. Constants.
  SetConstants(s);

  // 3. The globe model.
  if (auto message = LoadGlobeModel(s, env.File("planets2.csv"))) {
    Fail(ui, *message);
    return false;
  }

  // 4-6. Catalogue and preset marks.
  if (auto message = LoadSatelliteFiles(s, catalogue, presets)) {
    Fail(ui, *message);
    return false;
  }

  // 7. Picture measures (creates the display windows, hidden).
  MeasurePictures(s, ui);

  // 8. Refresh interval.
  ui.SetTimerInterval("frmParameter", "tmrTrace", 10000);

  // 9. Tilt.
  s.tiltDeg = 30;
  ui.SetScrollValue("frmParameter", "scrAV", 30);
  ui.SetCaption("frmParameter", "lblAV", "30");

  // 10. Dot radii.
  s.dotRadius = 3;
  s.dotRadiusSmall = 2;

  // 11. Window positions at start-up.
  const char* windows[5] = {"frmParameter", "frmTrace", "frm3DZoom", "frmSearch", "frmSATData"};
  for (int k = 0; k < 5; ++k) {
    s.winPos[1][k] = static_cast<std::int16_t>(ui.WindowLeft(windows[k]));
    s.winPos[2][k] = static_cast<std::int16_t>(ui.WindowTop(windows[k]));
  }

  // 12. Layout.
  winpos(s, ui);
  return true;
}

}  // namespace n4
