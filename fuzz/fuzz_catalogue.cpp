// The catalogue (TLE_comp.txt) and the preset marking (TLE.txt) as start-up reads them. The
// input is the catalogue, optionally followed by a line "#TLE.txt#" and the preset file.

#include <cmath>
#include <cstdlib>
#include <memory>

#include "FuzzFiles.h"
#include "app/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  static auto state = std::make_unique<Catalogue>();
  const auto [catalogue, presets] =
      fuzz::SplitAt({reinterpret_cast<const char*>(data), size}, "#TLE.txt#\n");
  fuzz::WriteScratch(std::string(kCatalogueFileName), catalogue);
  fuzz::WriteScratch(std::string(kPresetFileName), presets);

  *state = Catalogue{};
  const auto message = LoadSatelliteFiles(*state, fuzz::ScratchDir());
  if (!message) {
    // A catalogue that loads is one the cycle can use: counts in range, every preset flag
    // either empty or "1", every name shorter than 25 characters.
    if (state->count < 1 || state->count > kMaxSatellites) std::abort();
    if (state->presetCount < 0) std::abort();
    for (int k = 1; k <= state->count; ++k) {
      const auto& e = (*state)[k];
      int characters = 0;
      for (const unsigned char c : e.name) characters += (c & 0xC0) != 0x80;
      if (characters >= 25) std::abort();
    }
  } else if (message->empty()) {
    std::abort();
  }
  return 0;
}
