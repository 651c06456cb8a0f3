#pragma once
// Element sets as public sources publish them, made into records the catalogue loader reads.
// Three-line data comes in a few forms: name lines with a "0 " prefix (the form that also
// carries names longer than the loader's 24 characters), names padded with blanks, LF or
// CR LF line ends, blank lines between records. Standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace n4 {

constexpr std::size_t kRecordNameCharacters = 24;  // the loader refuses names of 25 characters or more

// What becomes of bytes outside ASCII in a name: "?" each (text of no known encoding), or kept
// as the characters they encode (UTF-8 when the name is valid UTF-8, otherwise Shift_JIS, as
// the loader decodes a file).
enum class NonAscii { Replace, Keep };

// A satellite's name as the loader reads it: control characters become "?", a comma becomes a
// blank and a double quote an apostrophe (the loader's field reader would split the line or
// drop the rest of the name at them), bytes outside ASCII as `nonAscii` says, outer blanks
// removed, cut to 24 characters (blanks at the cut removed too); an empty name becomes
// `fallback`.
std::string RecordName(std::string_view name, std::string_view fallback, NonAscii nonAscii = NonAscii::Replace);

struct RecordText {
  std::string text;        // the records, CR LF line ends, no blank lines
  std::vector<int> lines;  // for each line of text, the line of the original it came from (from 1)
};

// Three-line data in the loader's form: a UTF-8 byte-order mark and blank lines dropped; every third remaining line,
// starting with the first, is a name line: leading blanks and a "0 " prefix are dropped and
// RecordName applied, other text kept (an empty name becomes the catalogue number of the
// record's first line),
// but a name padded with blanks stays padded to the length it had, at most 24 characters;
// blanks at the ends of the element lines are dropped, which are otherwise kept as they are. Lines end at LF,
// CR LF or a lone CR, as the loader splits them.
RecordText NormaliseThreeLineText(std::string_view text);

}  // namespace n4
