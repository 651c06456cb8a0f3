// Downloaded data made ready for the program: the form is told from the content, and no more
// records than the catalogue holds are kept.

#include <gtest/gtest.h>

#include <string>

#include "Companions.h"
#include "common/ElementData.h"

namespace n4::companion {
namespace {

// n copies of the three records of the test source, with a blank line between copies, every
// line ended by lineEnd.
std::string ThreeLine(std::size_t copies, const std::string& lineEnd) {
  std::string records = n4::testing::ActiveCatalogue();  // CR LF
  for (std::size_t at = 0; (at = records.find("\r\n", at)) != std::string::npos; at += lineEnd.size())
    records.replace(at, 2, lineEnd);
  std::string text;
  for (std::size_t k = 0; k < copies; ++k) text += (k % 2 ? lineEnd : "") + records;
  return text;
}

struct CapacityCase {
  const char* name;
  const char* lineEnd;  // each of the ends the program's loader reads
};

void PrintTo(const CapacityCase& row, std::ostream* os) { *os << row.name; }

class PrepareThreeLine : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(PrepareThreeLine, RecordsPastTheCapacityAreCutOffAndCounted) {
  // 10000 copies of 3 records = 30000 records, then one more copy: 3 records too many.
  std::string bytes = ThreeLine(10000, GetParam().lineEnd) + GetParam().lineEnd + ThreeLine(1, GetParam().lineEnd);
  FetchReport report;
  std::string error;

  ASSERT_TRUE(PrepareElementData(bytes, report, error)) << error;

  EXPECT_EQ(report.beyond, 3u);
  const std::string whole = ThreeLine(10000, "\r\n");
  EXPECT_EQ(bytes.size(), whole.size() - 5000 * 2) << "CR LF line ends, no blank lines";
}

// Up to the capacity every record is kept, in the loader's form: CR LF line ends, no blank
// lines, the records' own lines unchanged (names keep their padding).
TEST_P(PrepareThreeLine, RecordsUpToTheCapacityAreKeptInTheLoadersForm) {
  std::string bytes = ThreeLine(10000, GetParam().lineEnd);
  FetchReport report;
  std::string error;

  ASSERT_TRUE(PrepareElementData(bytes, report, error)) << error;

  EXPECT_EQ(report.beyond, 0u);
  std::string expected;
  for (int k = 0; k < 10000; ++k) expected += n4::testing::ActiveCatalogue();
  EXPECT_TRUE(bytes == expected);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, PrepareThreeLine,
                         ::testing::Values(CapacityCase{"cr_lf", "\r\n"}, CapacityCase{"lf", "\n"},
                                           CapacityCase{"lone_cr", "\r"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Three-line data in the space-track style: "0 " name prefixes dropped and names cut to the
// 24 characters the program reads, as a catalogue the user names is read.
TEST(PrepareThreeLine, SpaceTrackStyleNamesAreMadeReadable) {
  std::string bytes = *n4::testing::ReadFile(n4::testing::TestData("catalogue/space-track-style.txt"));
  FetchReport report;
  std::string error;

  ASSERT_TRUE(PrepareElementData(bytes, report, error)) << error;

  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "VANGUARD 1");
  EXPECT_NE(bytes.find("\r\nPICOSAT 1&amp;2 (TETHERE\r\n1 26080U"), std::string::npos);
  EXPECT_EQ(bytes.find("\r\n0 "), std::string::npos);
}

}  // namespace
}  // namespace n4::companion
