#pragma once
// Reads a data file field by field. Each read takes the next field: leading blanks (spaces,
// tabs) are skipped, and the field runs up to a comma or the end of its line. A field that
// begins with a double quote runs to the closing quote on the same line and may hold commas;
// the quotes are removed and whatever follows the closing quote up to the next comma or line
// end is dropped. Blanks at the end of an unquoted field are kept.
//
// Lines end with LF, CR LF or a lone CR; a last line without a line end is an ordinary line.
// A line that is empty or holds only blanks holds no field: reads and the end test pass over
// it. Thus blank lines between or after records, and the usual line end after the last line,
// never produce an extra field. (An empty field still arises after a comma: "a," is "a", "".)

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace n4 {

class FieldReader {
 public:
  // Reads the whole file and decodes it to UTF-8 (see DecodeFileText). Throws FileError:
  // 53 no such file, 70 not readable, 75 a directory or otherwise not openable, 57 read failure.
  static FieldReader Open(const std::filesystem::path& path);
  // The whole file decoded to UTF-8, as Open reads it. Throws FileError as Open does.
  static std::string ReadText(const std::filesystem::path& path);

  // A reader over text already in memory (UTF-8).
  explicit FieldReader(std::string text);

  // True when no field remains. Only meaningful at the start of a line, where it also passes
  // over blank lines; after a comma a field (perhaps empty) always remains.
  bool AtEnd();

  // The next field. Throws FileError 62 when no field remains. The view stays valid while
  // the reader is neither moved nor destroyed.
  std::string_view Next();

  // The line (from 1) of the field read last, or of the next one when none has been read.
  int Line() const;

 private:
  void SkipBlankLines();
  void ConsumeLineEnd();

  std::string text_;
  std::size_t pos_ = 0;
  std::size_t fieldStart_ = 0;  // where the field read last begins
  bool atLineStart_ = true;
};

}  // namespace n4
