// The compiled translation catalogue (<translations>/en.mo) as the language choice reads it.
// The input is the file.

#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "app/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  const auto file = fuzz::WriteScratch("en.mo", {reinterpret_cast<const char*>(data), size});
  std::string error;
  const auto catalogue = ReadMessageCatalogue(file, error);
  if (!catalogue) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What is kept never adds up to more than the file: every string is a part of it of its own,
  // so the keys and translations together are shorter than the input.
  std::size_t kept = 0;
  for (const auto& [key, translation] : *catalogue) {
    if (key.empty()) std::abort();
    kept += key.size() + translation.size();
  }
  if (kept > size) std::abort();
  return 0;
}
