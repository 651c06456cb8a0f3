// The companions' check of downloaded element data: whatever a server sends, the check ends
// with its verdict; data it accepts is data the program's loader accepts.

#include <cstdlib>
#include <memory>

#include "FuzzFiles.h"
#include "common/ElementData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  static auto state = std::make_unique<Catalogue>();
  const auto file = fuzz::WriteScratch("TLE_next.txt", {reinterpret_cast<const char*>(data), size});
  *state = Catalogue{};
  const auto reason = companion::CheckElementData(file, *state);
  if (reason ? reason->empty() : (state->count < 1 || state->count > kMaxSatellites)) std::abort();
  return 0;
}
