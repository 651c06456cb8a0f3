#pragma once
// The orbit models the program offers and their names, as the command line and the settings
// file write them.

#include <optional>
#include <string_view>

namespace n4 {

// The orbit model that places the satellites: the program's Keplerian model, or SGP4/SDP4 (the
// model the element sets are made for), which turns with the true rotation of the Earth.
enum class OrbitModelKind { Kepler, Sgp4 };

// "kepler" or "sgp4".
constexpr std::string_view OrbitModelName(OrbitModelKind kind) {
  return kind == OrbitModelKind::Sgp4 ? "sgp4" : "kepler";
}

// The model of a name OrbitModelName gives; nothing for any other text.
constexpr std::optional<OrbitModelKind> ParseOrbitModel(std::string_view name) {
  if (name == "kepler") return OrbitModelKind::Kepler;
  if (name == "sgp4") return OrbitModelKind::Sgp4;
  return std::nullopt;
}

}  // namespace n4
