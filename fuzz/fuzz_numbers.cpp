// The two number readers of the text the program is given: DT_split on file dates and the
// update date, and the lenient number parse of the satellite records. The first byte picks
// the part count of DT_split (3..6); the rest is the text.

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/LenientNumber.h"
#include "orbit/Calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace n4;
  if (size == 0) return 0;
  const std::int16_t n = static_cast<std::int16_t>(3 + data[0] % 4);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::int16_t values[7] = {};
  std::int16_t status = -1;
  DT_split(n, text, values, status);
  if (status != 0 && status != 1) std::abort();
  if (values[0] != 0) std::abort();  // element 0 is never written

  const NumberScan scan = ScanNumber(text);
  if (std::isnan(scan.value)) std::abort();
  if (scan.value == 0 && std::signbit(scan.value)) std::abort();  // no negative zero
  if (LenientNumber(text) != scan.value) std::abort();
  return 0;
}
