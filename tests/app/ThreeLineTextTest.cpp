// Three-line data in the forms public sources publish, made into the loader's records.

#include "app/ThreeLineText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace n4 {
namespace {

constexpr std::string_view kLine1 = "1 25544U 98067A   25276.49892031  .00013095  00000+0  23997-3 0  9998";
constexpr std::string_view kLine2 = "2 25544  51.6325 130.2428 0001007 193.4972 166.5990 15.49648180531963";

// n characters of kana, in UTF-8 and in Shift_JIS.
std::string Kana(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "\xE3\x81\xB2";  // ひ
  return s;
}
std::string Cp932(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "\x82\xD0";  // ひ
  return s;
}

struct NameRow {
  const char* name;
  std::string written;  // the name line as the source writes it
  std::string read;     // the name line the loader gets
};

void PrintTo(const NameRow& row, std::ostream* os) { *os << row.name; }

class NameLines : public ::testing::TestWithParam<NameRow> {};

TEST_P(NameLines, BecomeNamesTheLoaderAccepts) {
  const RecordText out = NormaliseThreeLineText(GetParam().written + "\n" + std::string(kLine1) + "\n" +
                                                std::string(kLine2) + "\n");
  EXPECT_EQ(out.text, GetParam().read + "\r\n" + std::string(kLine1) + "\r\n" + std::string(kLine2) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NameLines,
    ::testing::Values(
        NameRow{"zero_prefix_dropped", "0 VANGUARD 1", "VANGUARD 1"},
        NameRow{"long_only_with_its_prefix", "0 OPS 5798 (TRANSIT 5B-4)", "OPS 5798 (TRANSIT 5B-4)"},
        NameRow{"long_name_cut_to_24", "0 PICOSAT 1&amp;2 (TETHERED)", "PICOSAT 1&amp;2 (TETHERE"},
        NameRow{"blank_at_the_cut_dropped", "0 ABCDEFGHIJKLMNOPQRSTUVW XYZ", "ABCDEFGHIJKLMNOPQRSTUVW"},
        NameRow{"padding_to_24_kept", "CALSPHERE 1             ", "CALSPHERE 1             "},
        NameRow{"padding_past_24_cut", "CALSPHERE 1                  ", "CALSPHERE 1             "},
        NameRow{"comma_quote_and_control", "A,B \"C\"\x01", "A B 'C'?"},
        NameRow{"utf8_text_kept_and_cut_by_characters", "0 " + Kana(25), Kana(24)},
        NameRow{"shift_jis_text_kept_and_cut_by_characters", Cp932(25), Cp932(24)},
        NameRow{"zero_alone_is_the_number", "0 ", "25544"},
        NameRow{"a_name_of_digits_stays", "0 1998-067A", "1998-067A"}),
    [](const auto& row) { return std::string(row.param.name); });

// Line ends, blank lines and a byte-order mark disappear; each line of the result knows the
// line of the original it came from, so that a refusal can name it.
TEST(ThreeLineText, LineEndsAndBlankLinesAreNormalisedAndTheOriginalLinesKept) {
  const std::string a = "A\r\n" + std::string(kLine1) + "\r\n" + std::string(kLine2) + "  \r\n";
  const std::string b = "\n\n0 B\r" + std::string(kLine1) + "\r" + std::string(kLine2);
  const RecordText out = NormaliseThreeLineText("\xEF\xBB\xBF" + a + " \t\n" + b);
  const std::string records = "\r\n" + std::string(kLine1) + "\r\n" + std::string(kLine2) + "\r\n";
  EXPECT_EQ(out.text, "A" + records + "B" + records);
  EXPECT_EQ(out.lines, (std::vector<int>{1, 2, 3, 7, 8, 9}));
}

}  // namespace
}  // namespace n4
