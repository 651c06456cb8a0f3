// The conversion of OMM CSV into three-line records: whatever a server sends, it ends with its
// verdict; what it accepts is well-formed records (69-character lines with their check digits,
// names the program takes) that the program's loader accepts, no more than asked for.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "common/ElementData.h"
#include "omm/Omm.h"

namespace {

constexpr std::size_t kMaxRecords = 40;

void CheckRecords(const n4::companion::OmmConversion& out) {
  std::string_view rest = out.records;
  std::size_t lines = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) std::abort();  // every line ends with CR LF
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    const std::size_t kind = lines++ % 3;
    if (kind == 0) {
      if (line.empty() || line.size() > 24 || line.find_first_of(",\"") != std::string_view::npos) std::abort();
    } else if (line.size() != 69 || line[0] != (kind == 1 ? '1' : '2') ||
               line[68] - '0' != n4::companion::CheckDigit(line)) {
      std::abort();
    }
  }
  if (lines != 3 * out.written || out.written > kMaxRecords) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  static auto state = std::make_unique<Catalogue>();
  const std::string_view csv(reinterpret_cast<const char*>(data), size);
  companion::OmmConversion out;
  std::string error;
  if (!companion::ConvertOmmCsv(csv, kMaxRecords, out, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  CheckRecords(out);
  if (out.written == 0) return 0;
  const auto file = fuzz::WriteScratch("TLE_next.txt", out.records);
  *state = Catalogue{};
  if (const auto reason = companion::CheckElementData(file, *state)) {
    std::fprintf(stderr, "the loader refuses the converted records: %s\n", reason->c_str());
    std::abort();
  }
  if (state->count != static_cast<int>(out.written)) std::abort();
  return 0;
}
