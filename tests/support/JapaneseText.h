#pragma once
// Whether a text has Japanese in it: kana, kanji, Japanese punctuation or full-width forms
// (U+3000-U+30FF, U+4E00-U+9FFF, U+FF01-U+FF9F), read from UTF-8. Signs such as "°" or "●"
// are not Japanese.

#include <string_view>

namespace n4::test {

inline bool HasJapanese(std::string_view text) {
  for (std::size_t k = 0; k + 2 < text.size(); ++k) {
    const auto b0 = static_cast<unsigned char>(text[k]);
    if ((b0 & 0xF0) != 0xE0) continue;
    const unsigned cp = (b0 & 0x0Fu) << 12 | (static_cast<unsigned char>(text[k + 1]) & 0x3Fu) << 6 |
                        (static_cast<unsigned char>(text[k + 2]) & 0x3Fu);
    if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF01 && cp <= 0xFF9F)) return true;
  }
  return false;
}

}  // namespace n4::test
