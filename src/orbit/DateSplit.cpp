#include "orbit/Calendar.h"
#include "orbit/NumberText.h"

namespace n4 {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '-' || c == ' ' || c == ':'; }

}  // namespace

void DT_split(std::int16_t n, std::string_view text, std::span<std::int16_t> values, std::int16_t& status) {
  if (n < 3 || n > 6 || text.empty() || values.size() < static_cast<std::size_t>(n) + 1) {
    status = 1;
    return;
  }
  status = 0;
  const std::size_t wanted = static_cast<std::size_t>(n);
  std::size_t k = 1;        // next element of values to store
  std::size_t start = 0;    // first character of the current part
  // The end of the text acts as one more separator; runs of separators leave empty parts,
  // which are skipped.
  for (std::size_t pos = 0; pos <= text.size(); ++pos) {
    if (pos < text.size() && !IsSeparator(text[pos])) {
      continue;
    }
    if (pos > start) {
      const auto number = detail::ParseDecimal(text.substr(start, pos - start));
      // A part that is not a number, or whose nearest integer does not fit 16 bits, fails the
      // whole text; the values stored so far stay.
      const auto value = number ? detail::RoundToInt16(*number) : std::nullopt;
      if (!value) {
        status = 1;
        return;
      }
      values[k] = *value;
      ++k;
      if (k == wanted + 1) {
        break;
      }
    }
    start = pos + 1;
  }
  status = k == wanted + 1 ? 0 : 1;
}

}  // namespace n4
