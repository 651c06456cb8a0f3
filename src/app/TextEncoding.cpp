/*
 * Brings file bytes to UTF-8 and measures the result in characters. DecodeFileText drops a
 * byte-order mark, keeps the bytes if IsValidUtf8 accepts them, and otherwise converts them with
 * Cp932ToUtf8. Utf8Length and Utf8Columns find characters by skipping continuation bytes without
 * validating, so they rely on text that is already valid UTF-8.
 */
#include "app/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace n4 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads 8 bytes, so the caller must have that many left; memcpy allows any alignment.
bool IsAscii8(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    if (end - p >= 8 && IsAscii8(p)) {
      p += 8;
      continue;
    }
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    std::size_t extra;
    std::uint32_t code;
    std::uint32_t minimum;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, code = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, code = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, code = b & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // Checked before the loop below reads p[1] to p[extra], so a sequence cut off at the end is
    // rejected without reading past it.
    if (static_cast<std::size_t>(end - p) <= extra) return false;
    for (std::size_t i = 1; i <= extra; ++i) {
      if (!IsContinuation(p[i])) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

std::string Cp932ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2 + 16);
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: keep ASCII, mark everything else as unreadable.
    for (char c : bytes) {
      if (static_cast<unsigned char>(c) < 0x80) {
        out += c;
      } else {
        out += kReplacement;
      }
    }
    return out;
  }
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (result == static_cast<std::size_t>(-1)) {
      // The buffer was full; iconv has already advanced in and inLeft, so the next pass resumes
      // where this one stopped.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a lead byte at the very end): replace one byte and go on.
      out += kReplacement;
      ++in;
      --inLeft;
      // Puts the converter back in its initial state before it goes on after the skipped byte.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

std::string DecodeFileText(std::string bytes) {
  if (std::string_view(bytes).starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  // Plain ASCII also passes here and is returned unchanged.
  if (IsValidUtf8(bytes)) return bytes;
  return Cp932ToUtf8(bytes);
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
  return count;
}

std::string_view Utf8Columns(std::string_view text, std::size_t first, std::size_t last) {
  if (first < 1) first = 1;
  if (last < first) return {};
  // Byte offset of the start of character number `column` (1-based), or text.size().
  std::size_t pos = 0;
  std::size_t column = 1;
  // Moves only forward from the shared pos and column, so the start must be found before the end.
  // For columns 2 to 2 of "日本", begin is 3 and pos ends at 6, giving the three bytes of "本".
  auto advanceTo = [&](std::size_t target) {
    while (pos < text.size() && column < target) {
      ++pos;
      while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
      ++column;
    }
  };
  advanceTo(first);
  const std::size_t begin = pos;
  advanceTo(last + 1);
  return text.substr(begin, pos - begin);
}

}  // namespace n4
