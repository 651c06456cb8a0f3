#pragma once
// Text of the data files: bytes that are either UTF-8 or the Japanese code page 932
// (Shift_JIS), held in memory as UTF-8. Lengths and columns of a line count characters
// (Unicode code points), not bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace n4 {

// True when the bytes form valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Code page 932 bytes to UTF-8. A byte sequence that is not code page 932 becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

// The contents of a data file as UTF-8: a leading UTF-8 byte-order mark is dropped, valid
// UTF-8 is kept as it is, anything else is taken as code page 932.
std::string DecodeFileText(std::string bytes);

// Number of characters of valid UTF-8 text.
std::size_t Utf8Length(std::string_view text);

// Characters first..last (counted from 1, inclusive) of valid UTF-8 text; the part that lies
// beyond the end of the text is left out.
std::string_view Utf8Columns(std::string_view text, std::size_t first, std::size_t last);

}  // namespace n4
