#pragma once
// The bundled catalogue filled to its capacity of 30000 with copies of its real satellites
// spread along their orbits, and the program's values prepared for the real pictures of a
// toolkit as start-up leaves them (globe model, frames, tilt 30, dot radii, the panel's list).

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/Catalogue.h"
#include "app/GlobeModel.h"
#include "control/ProgramState.h"
#include "control/Splash.h"
#include "control/Start.h"
#include "ui/Toolkit.h"

namespace bench {

inline n4::Catalogue FullBundledCatalogue() {
  n4::Catalogue catalogue = n4::LoadCatalogue(std::string(N4VEX_SOURCE_DIR) + "/data/workdir/TLE_comp.txt");
  const int real = catalogue.count;
  for (int i = real + 1; i <= n4::kMaxSatellites; ++i) {
    n4::ElementSet e = catalogue[(i - 1) % real + 1];
    e.meanAnomaly = std::fmod(e.meanAnomaly + 37.0 * (i / real), 360.0);
    e.name += " #" + std::to_string(i);
    catalogue.entries.push_back(e);
  }
  catalogue.count = n4::kMaxSatellites;
  return catalogue;
}

inline void PrepareFullProgram(n4::ProgramState& state, ui::Toolkit& toolkit) {
  if (n4::LoadGlobeModel(state.globe, std::string(N4VEX_SOURCE_DIR) + "/data/workdir/planets2.csv")) std::abort();
  state.catalogue = FullBundledCatalogue();
  state.frames = n4::MeasurePictures(toolkit);
  state.settings.tiltDeg = 30;
  state.frames.dotRadius = n4::display::kDotRadius;
  state.frames.dotRadiusSmall = n4::display::kDotRadiusSmall;
  n4::OpenPanel(state.catalogue, toolkit);
}

}  // namespace bench
