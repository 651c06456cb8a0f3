#pragma once
// What the user has set: on the panel (tilt, landmark, preset-only, the search), the refresh
// interval, and the Earth's rotation from the command line. The defaults stand here once; the
// window designs, the start-up and the command line's help take them from here.

#include <array>
#include <string_view>

#include "orbit/ModelKind.h"

namespace n4 {

// How the Earth turns under the satellites: at the model's sidereal day from its phase
// constant, or by the true rotation angle (Greenwich mean sidereal time of the UT instant).
enum class EarthRotation { Model, True };


// The refresh intervals the panel offers (options optWDT(0..2)), ms.
constexpr std::array<int, 3> kIntervalsMs = {1000, 5000, 10000};
constexpr int kDefaultIntervalOption = 2;

// The index of the interval option for a refresh interval in seconds (1, 5 or 10; anything
// else is the default).
constexpr int IntervalOptionForSeconds(int seconds) {
  for (int k = 0; k < static_cast<int>(kIntervalsMs.size()); ++k)
    if (kIntervalsMs[static_cast<std::size_t>(k)] == seconds * 1000) return k;
  return kDefaultIntervalOption;
}

constexpr int kDefaultTiltDeg = 30;
constexpr std::string_view kDefaultLandmarkLon = "137.0";  // as the panel's text box shows it
constexpr std::string_view kDefaultLandmarkLat = "35.0";
constexpr std::string_view kDefaultSearchKm = "500.0";

struct Settings {
  double tiltDeg = 0;  // tilt of the equatorial plane in the globe views, deg (start-up sets the default)
  double landmarkLonDeg = 0, landmarkLatDeg = 0;
  bool presetOnly = false;     // "preset" selected: only the preset satellites
  bool searchEnabled = false;  // the neighbourhood search was on at the start of tracking
  double searchRadiusKm = 0;   // 0 < value <= 5000 while the search is on
  int centerIndex = 0;         // catalogue index of the centre satellite, 1..count
  int intervalMs = kIntervalsMs[kDefaultIntervalOption];
  EarthRotation earthRotation = EarthRotation::Model;
  OrbitModelKind model = OrbitModelKind::Kepler;

  // The Earth's rotation the cycle turns with: SGP4's positions need the true one.
  EarthRotation Rotation() const { return model == OrbitModelKind::Sgp4 ? EarthRotation::True : earthRotation; }
};

}  // namespace n4
