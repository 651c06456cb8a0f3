// Field-by-field reading of the data files, their encodings and file-layer failures.

#include "app/FieldReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/FileError.h"
#include "app/TextEncoding.h"
#include "TempFiles.h"

namespace n4 {
namespace {

using n4::testing::TempDir;

// Reads the given reader to its end, so nothing is left in it afterwards. AtEnd is asked before
// each Next, because reading past the last field throws. Each field is stored as a string of its
// own.
std::vector<std::string> AllFields(FieldReader& reader) {
  std::vector<std::string> fields;
  while (!reader.AtEnd()) fields.emplace_back(reader.Next());
  return fields;
}

// For cases that need no file: the text goes directly into a reader, without the decoding that
// Open does.
std::vector<std::string> AllFields(std::string text) {
  FieldReader reader(std::move(text));
  return AllFields(reader);
}

struct FieldRow {
  const char* label;
  std::string text;
  std::vector<std::string> fields;
};

void PrintTo(const FieldRow& row, std::ostream* os) { *os << row.label; }

class FieldTable : public ::testing::TestWithParam<FieldRow> {};

TEST_P(FieldTable, SplitsAsExpected) { EXPECT_EQ(AllFields(GetParam().text), GetParam().fields); }

// Blanks are dropped in front of a field but kept behind it. A line with nothing but blanks gives
// no field, while a comma promises one more: "a,," gives a and two empty fields. An empty pair of
// quotes is also a field, unlike an empty line. A quote that is never closed ends with its line,
// so one bad line cannot swallow the next.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldTable,
    ::testing::Values(
        FieldRow{"commas_and_lines", "a,b\nc", {"a", "b", "c"}},
        FieldRow{"leading_blanks_skipped", "  \tlead,  x", {"lead", "x"}},
        FieldRow{"trailing_blanks_kept", "trail  \nnext", {"trail  ", "next"}},
        FieldRow{"quoted_field_holds_commas", "\"x,y\",z", {"x,y", "z"}},
        FieldRow{"text_after_closing_quote_dropped", "\"q\" junk,next", {"q", "next"}},
        FieldRow{"unclosed_quote_ends_at_line_end", "\"open,x\nnext", {"open,x", "next"}},
        FieldRow{"crlf_line_ends", "a\r\nb\r\n", {"a", "b"}},
        FieldRow{"lone_cr_line_ends", "a\rb", {"a", "b"}},
        FieldRow{"final_newline_adds_nothing", "a\nb\n", {"a", "b"}},
        FieldRow{"blank_lines_hold_no_field", "a\n\n\r\n\nb\n\n\n", {"a", "b"}},
        FieldRow{"blank_only_line_holds_no_field", "a\n   \t\nb\n  ", {"a", "b"}},
        FieldRow{"empty_field_after_comma", "a,\nb", {"a", "", "b"}},
        FieldRow{"comma_at_end_of_file", "a,,", {"a", "", ""}},
        FieldRow{"empty_first_field", ",a", {"", "a"}},
        FieldRow{"empty_quoted_field", "\"\"\nb", {"", "b"}},
        FieldRow{"empty_text", "", {}},
        FieldRow{"only_line_ends", "\n\r\n\n", {}},
        FieldRow{"utf8_name", "ひまわり8号,x", {"ひまわり8号", "x"}}),
    [](const ::testing::TestParamInfo<FieldRow>& row) { return std::string(row.param.label); });

// The blank line at the end holds no field, so AtEnd is already true after the first read. Calling
// Next regardless throws and does not return an empty field.
TEST(FieldReader, ReadingPastTheEndFailsWithCode62) {
  FieldReader reader("only\n\n");
  EXPECT_EQ(reader.Next(), "only");
  EXPECT_TRUE(reader.AtEnd());
  try {
    reader.Next();
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.code(), filecode::kPastEndOfFile);
  }
}

TEST(FieldReader, AfterACommaAFieldRemainsAtTheEndOfTheFile) {
  FieldReader reader("a,");
  EXPECT_EQ(reader.Next(), "a");
  // The text is used up here, but the comma has announced another field. Only after that empty
  // field has been read is the end reached.
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.Next(), "");
  EXPECT_TRUE(reader.AtEnd());
}

// Returns 0 when the file opens, so a case that expects a failure code also fails if no error
// occurs. Exceptions of other types are not caught and fail the test themselves.
int OpenCode(const std::filesystem::path& path) {
  try {
    FieldReader::Open(path);
  } catch (const FileError& error) {
    return error.code();
  }
  return 0;
}

TEST(FieldReaderOpen, MissingFileIsCode53) {
  TempDir dir;
  EXPECT_EQ(OpenCode(dir.path() / "none.txt"), filecode::kFileNotFound);
}

TEST(FieldReaderOpen, DirectoryIsCode75) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "TLE.txt");
  EXPECT_EQ(OpenCode(dir.path() / "TLE.txt"), filecode::kPathAccess);
}

TEST(FieldReaderOpen, UnreadableFileIsCode70) {
  // Root can read a file whatever its permission bits say, so Open would succeed and the expected
  // code would never appear.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  const auto file = dir.Write("locked.txt", "x\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  EXPECT_EQ(OpenCode(file), filecode::kPermissionDenied);
}

TEST(FieldReaderOpen, ReadsUtf8AsItIs) {
  TempDir dir;
  FieldReader reader = FieldReader::Open(dir.Write("u.txt", "ひまわり,ﾃｽﾄ\r\n"));
  EXPECT_EQ(AllFields(reader), (std::vector<std::string>{"ひまわり", "ﾃｽﾄ"}));
}

TEST(FieldReaderOpen, DecodesCodePage932) {
  TempDir dir;
  // "ひまわり" (full-width) and "ﾃｽﾄ" (half-width katakana) in code page 932.
  FieldReader reader = FieldReader::Open(dir.Write("s.txt", "\x82\xd0\x82\xdc\x82\xed\x82\xe8,\xc3\xbd\xc4\r\n"));
  // The byte 0x82 cannot begin a UTF-8 sequence, so the text is taken as code page 932. The result
  // is the same UTF-8 text as in the test above.
  EXPECT_EQ(AllFields(reader), (std::vector<std::string>{"ひまわり", "ﾃｽﾄ"}));
}

TEST(FieldReaderOpen, DropsUtf8ByteOrderMark) {
  TempDir dir;
  FieldReader reader = FieldReader::Open(dir.Write("b.txt", "\xEF\xBB\xBFname\n"));
  // If the three bytes were left in, they would become part of the first field and the comparison
  // with name would fail.
  EXPECT_EQ(AllFields(reader), (std::vector<std::string>{"name"}));
}

struct Utf8Row {
  const char* label;
  std::string bytes;
  bool valid;
};

void PrintTo(const Utf8Row& row, std::ostream* os) { *os << row.label; }

class Utf8Table : public ::testing::TestWithParam<Utf8Row> {};

// Validity per RFC 3629 section 4 (the UTF-8 byte sequences).
TEST_P(Utf8Table, Validity) { EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid); }

// C0 AF is a two-byte form of a slash, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000,
// all outside valid UTF-8. The row with 16 ASCII bytes in front checks that a long plain run does
// not hide the bad bytes behind it. In the last row C3 BD is a valid pair by itself; only the C4
// without a following byte makes the text invalid.
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8Table,
    ::testing::Values(Utf8Row{"ascii", "HIMAWARI-8", true},
                      Utf8Row{"kana", "ひまわり", true},
                      Utf8Row{"four_byte", "\xF0\x9F\x9B\xB0", true},
                      Utf8Row{"overlong_slash", "\xC0\xAF", false},
                      Utf8Row{"surrogate", "\xED\xA0\x80", false},
                      Utf8Row{"above_10FFFF", "\xF4\x90\x80\x80", false},
                      Utf8Row{"cut_short", "ab\xE3\x81", false},
                      Utf8Row{"stray_continuation", "a\x80", false},
                      Utf8Row{"cp932_in_long_ascii_run", "0123456789ABCDEF\x82\xd0", false},
                      Utf8Row{"half_width_kana_cp932", "\xc3\xbd\xc4", false}),
    [](const ::testing::TestParamInfo<Utf8Row>& row) { return std::string(row.param.label); });

TEST(Cp932ToUtf8, UndecodableBytesBecomeReplacementCharacters) {
  // 0x82 is a lead byte that needs a trail byte; at the end of the text it has none.
  EXPECT_EQ(Cp932ToUtf8("A\x82"), "A\xEF\xBF\xBD");
}

TEST(Utf8Text, LengthAndColumnsCountCharacters) {
  // The literal is split before the c because a hex escape takes every hex digit that follows, so
  // \xB0c would be read as one number.
  const std::string text = "aひb\xF0\x9F\x9B\xB0" "c";  // 5 characters, 10 bytes
  EXPECT_EQ(Utf8Length(text), 5u);
  // Both numbers are columns counted from 1, and the last one is included: 2 to 3 gives two
  // characters. A last column beyond the end is cut back to it, and a first column beyond the end
  // gives an empty text.
  EXPECT_EQ(Utf8Columns(text, 2, 3), "ひb");
  EXPECT_EQ(Utf8Columns(text, 4, 9), "\xF0\x9F\x9B\xB0" "c");
  EXPECT_EQ(Utf8Columns(text, 7, 9), "");
}

}  // namespace
}  // namespace n4
