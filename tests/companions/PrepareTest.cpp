// Downloaded data made ready for the program: the form is told from the content, and no more
// records than the catalogue holds are kept.

#include <gtest/gtest.h>

#include <string>

#include "Companions.h"
#include "common/ElementData.h"

namespace n4::companion {
namespace {

// n copies of the three records of the test source, with a blank line between copies.
std::string ThreeLine(std::size_t copies) {
  const std::string records = n4::testing::ActiveCatalogue();
  std::string text;
  for (std::size_t k = 0; k < copies; ++k) text += (k % 2 ? "\r\n" : "") + records;
  return text;
}

TEST(PrepareElementData, ThreeLineRecordsPastTheCapacityAreCutOff) {
  // 10000 copies of 3 records = 30000 records, then one more copy: 3 records too many.
  const std::string whole = ThreeLine(10000);
  std::string bytes = whole + ThreeLine(1);
  FetchReport report;
  std::string error;

  ASSERT_TRUE(PrepareElementData(bytes, report, error)) << error;

  EXPECT_EQ(report.beyond, 3u);
  EXPECT_EQ(bytes.size(), whole.size());
  EXPECT_TRUE(bytes == whole);
}

TEST(PrepareElementData, ThreeLineRecordsUpToTheCapacityStayAsTheyAre) {
  std::string bytes = ThreeLine(10000);
  const std::string before = bytes;
  FetchReport report;
  std::string error;

  ASSERT_TRUE(PrepareElementData(bytes, report, error)) << error;

  EXPECT_EQ(report.beyond, 0u);
  EXPECT_TRUE(bytes == before);
}

}  // namespace
}  // namespace n4::companion
