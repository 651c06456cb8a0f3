// The globe model (planets2.csv). A model the loader accepts must be one the wireframe can
// draw without reading outside the tables: counts within 0..700, face sizes 3 or 4, every
// used vertex number within the model.

#include <cmath>
#include <cstdlib>
#include <memory>

#include "FuzzFiles.h"
#include "app/GlobeModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  static auto state = std::make_unique<GlobeModel>();
  const auto file = fuzz::WriteScratch(std::string(kGlobeModelFileName), {reinterpret_cast<const char*>(data), size});
  state->vertexCount = 0;
  state->faceCount = 0;
  const auto message = LoadGlobeModel(*state, file);
  if (message) {
    if (state->vertexCount != 0 || state->faceCount != 0) std::abort();
    return 0;
  }
  const int vertices = state->vertexCount;
  const int faces = state->faceCount;
  if (vertices < 0 || vertices > kMaxModelRows || faces < 0 || faces > kMaxModelRows) std::abort();
  for (int f = 1; f <= faces; ++f) {
    const double n = state->faces[f][1];
    if (n != 3 && n != 4) std::abort();
    for (int c = 2; c < 2 + static_cast<int>(n); ++c) {
      const double v = state->faces[f][c];
      if (!(v >= 0 && v <= vertices - 1) || v != std::floor(v)) std::abort();
    }
  }
  return 0;
}
