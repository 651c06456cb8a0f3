#include "app/ThreeLineText.h"

#include <algorithm>

#include "app/TextEncoding.h"

namespace n4 {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// Bytes of the character that starts with `lead`.
std::size_t CharacterBytes(unsigned char lead, bool utf8) {
  if (lead < 0x80) return 1;
  if (utf8) return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;  // Shift_JIS
}

std::string RecordName(std::string_view name, std::string_view fallback, NonAscii nonAscii) {
  name = TrimBlanks(name);
  const bool utf8 = IsValidUtf8(name);
  std::string out;
  std::size_t characters = 0;
  for (std::size_t k = 0; k < name.size() && characters < kRecordNameCharacters; ++characters) {
    const auto byte = static_cast<unsigned char>(name[k]);
    const std::size_t bytes = std::min(CharacterBytes(byte, utf8), name.size() - k);
    if (byte == ',') out += ' ';
    else if (byte == '"') out += '\'';
    else if (byte < 0x20 || byte == 0x7F || (byte > 0x7F && nonAscii == NonAscii::Replace)) out += '?';
    else out += name.substr(k, bytes);
    k += byte > 0x7F && nonAscii == NonAscii::Replace ? 1 : bytes;
  }
  // Shift_JIS text is counted as the loader decodes it (a byte it cannot decode is a
  // character of its own).
  if (!utf8)
    while (Utf8Length(Cp932ToUtf8(out)) > kRecordNameCharacters) out.pop_back();
  out = std::string(TrimBlanks(out));
  // An empty line would be taken for the gap between records.
  if (out.empty()) out = std::string(fallback);
  return out;
}

RecordText NormaliseThreeLineText(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  struct Line {
    std::string_view text;
    int number;
  };
  std::vector<Line> lines;
  int number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    ++number;
    const std::string_view line = text.substr(pos, end - pos);
    if (!TrimBlanks(line).empty()) lines.push_back({line, number});
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n' && (pos == end || text[end] == '\r')) ++pos;
  }

  RecordText out;
  out.lines.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string_view line = lines[k].text;
    if (k % 3 == 0) {
      while (IsBlank(line.front())) line.remove_prefix(1);
      if (line.substr(0, 2) == "0 ") line.remove_prefix(2);
      // The catalogue number: columns 3 to 7 of the record's first line.
      const std::string_view first = k + 1 < lines.size() ? TrimBlanks(lines[k + 1].text) : std::string_view();
      std::string name = RecordName(line, TrimBlanks(first.substr(std::min<std::size_t>(2, first.size()), 5)),
                                    NonAscii::Keep);
      // A name padded with blanks keeps its padding (up to 24 characters): names are compared
      // with the preset list's, which pads them so.
      const std::size_t padded = std::min(line.size(), kRecordNameCharacters);
      if (!line.empty() && IsBlank(line.back()) && name.size() < padded) name.resize(padded, ' ');
      out.text += name;
    } else {
      out.text += TrimBlanks(line);
    }
    out.text += "\r\n";
    out.lines.push_back(lines[k].number);
  }
  return out;
}

}  // namespace n4
