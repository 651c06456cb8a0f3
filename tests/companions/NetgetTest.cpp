// netget run as the program runs it: in the working directory, writing dim.csv.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Companions.h"
#include "OmmRoundTrip.h"

namespace n4::testing {
namespace {

const std::string kNetget = N4VEX_NETGET;

// "人工衛星の軌道要素(TLE)," in code page 932, as iconv -f UTF-8 -t CP932 gives it.
const std::string kKeyCp932 =
    "\x90\x6c\x8d\x48\x89\x71\x90\xaf\x82\xcc\x8b\x4f\x93\xb9\x97\x76\x91\x66(TLE),";

struct ZoneCase {
  const char* name;
  const char* tz;        // POSIX zone of the machine running the program
  const char* expected;  // local date of 2025-10-02 19:29 UT
};

class NetgetZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(NetgetZone, WritesDateOfNewestEpochInCodePage932) {
  TempDir source, work;
  const auto catalogue = source.Write("active.txt", ActiveCatalogue());

  ASSERT_EQ(RunCompanion(kNetget, {"--source", FileUrl(catalogue), "dim.csv"}, work.path(), GetParam().tz), 0);

  EXPECT_EQ(ReadFile(work.path() / "dim.csv"), kKeyCp932 + GetParam().expected + "\r\n");
  EXPECT_EQ(ReadFile(work.path() / "TLE_next.txt"), ActiveCatalogue());  // kept for elsetget
  EXPECT_EQ(Entries(work.path()), (std::vector<std::string>{"TLE_next.txt", "dim.csv"}));  // no scratch left
}

INSTANTIATE_TEST_SUITE_P(Zones, NetgetZone,
                         ::testing::Values(ZoneCase{"UT", "UTC0", "2025/10/02"},
                                           ZoneCase{"UTC_plus_9_past_midnight", "JST-9", "2025/10/03"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The same element sets in OMM CSV, whatever the URL says: the date is the same, and the kept
// download holds them as three-line records.
TEST(Netget, ReadsOmmCsvByItsContent) {
  TempDir source, work;
  const std::string csv = WriteOmmCsv(ReadRecords(TestData("companions/active.txt")));
  const auto file = source.Write("active.txt", csv);

  ASSERT_EQ(RunCompanion(kNetget, {"--source", FileUrl(file), "dim.csv"}, work.path(), "UTC0"), 0);

  EXPECT_EQ(ReadFile(work.path() / "dim.csv"), kKeyCp932 + "2025/10/02\r\n");
  companion::OmmConversion expected;
  std::string error;
  ASSERT_TRUE(companion::ConvertOmmCsv(csv, 30000, expected, error)) << error;
  EXPECT_EQ(ReadFile(work.path() / "TLE_next.txt"), expected.records);
}

struct SourceCase {
  const char* name;
  const char* contents;  // of the source file; null: no such file
};

class NetgetFailingSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(NetgetFailingSource, WritesNothing) {
  TempDir source, work;
  const auto url = source.path() / "active.txt";
  if (GetParam().contents) source.Write("active.txt", GetParam().contents);

  EXPECT_EQ(RunCompanion(kNetget, {"--source", FileUrl(url), "dim.csv"}, work.path()), 1);
  EXPECT_TRUE(Entries(work.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NetgetFailingSource,
    ::testing::Values(SourceCase{"missing", nullptr},
                      SourceCase{"not_element_data", "No GP data found\r\n"},
                      SourceCase{"empty", ""},
                      SourceCase{"record_cut_after_line_1",
                                 "ASNARO-2                \r\n"
                                 "1 43152U 18007A   25274.41680050  .00002497  00000+0  11120-3 0  9994\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// Under a file-size limit smaller than the download (the signal it raises at its default
// action): the write fails as on a full disk, netget says why, and nothing is left behind.
TEST(Netget, FileSizeLimitFailsAsAFullDiskDoes) {
  TempDir source, work, logs;
  const auto catalogue = source.Write("active.txt", ActiveCatalogue());

  EXPECT_EQ(RunCompanion(kNetget, {"--source", FileUrl(catalogue), "dim.csv"}, work.path(), {}, logs.path() / "stderr", 100), 1);

  EXPECT_EQ(ReadFile(logs.path() / "stderr"), "netget: TLE_next.txt.new: File too large\n");
  EXPECT_TRUE(Entries(work.path()).empty());
}

class NetgetBadName : public ::testing::TestWithParam<const char*> {};

TEST_P(NetgetBadName, IsRefusedAndNothingWritten) {
  TempDir source, outer;
  const auto catalogue = source.Write("active.txt", ActiveCatalogue());
  const auto work = outer.path() / "work";
  std::filesystem::create_directories(work / "sub");

  EXPECT_EQ(RunCompanion(kNetget, {"--source", FileUrl(catalogue), GetParam()}, work), 2);
  EXPECT_EQ(Entries(work), std::vector<std::string>{"sub"});
  EXPECT_TRUE(Entries(work / "sub").empty());
  EXPECT_EQ(Entries(outer.path()), std::vector<std::string>{"work"});
}

INSTANTIATE_TEST_SUITE_P(Names, NetgetBadName, ::testing::Values("sub/dim.csv", "../dim.csv", "..", ""));

TEST(Netget, RefusesMalformedCommandLine) {
  TempDir work;
  EXPECT_EQ(RunCompanion(kNetget, {}, work.path()), 2);
  EXPECT_EQ(RunCompanion(kNetget, {"--source", "dim.csv"}, work.path()), 2);
  EXPECT_EQ(RunCompanion(kNetget, {"dim.csv", "extra"}, work.path()), 2);
  EXPECT_TRUE(Entries(work.path()).empty());
}

struct KeptCase {
  const char* name;
  int ageMinutes;  // of TLE_next.txt
  bool served;     // dim.csv written from it although the source fails
};

class NetgetKeptDownload : public ::testing::TestWithParam<KeptCase> {};

TEST_P(NetgetKeptDownload, ServesOnlyWhileFresh) {
  TempDir source, work;
  SetAge(work.Write("TLE_next.txt", ActiveCatalogue()), std::chrono::minutes(GetParam().ageMinutes));

  // The source stands in for the default one, whose downloads are kept.
  const int code =
      RunCompanion(kNetget, {"--test-source", FileUrl(source.path() / "absent.txt"), "dim.csv"}, work.path(), "UTC0");

  if (GetParam().served) {
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(work.path() / "dim.csv"), kKeyCp932 + "2025/10/02\r\n");
  } else {
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(std::filesystem::exists(work.path() / "dim.csv"));
  }
  EXPECT_EQ(ReadFile(work.path() / "TLE_next.txt"), ActiveCatalogue());
}

// The kept download serves for two hours (the source's publication interval).
INSTANTIATE_TEST_SUITE_P(Ages, NetgetKeptDownload,
                         ::testing::Values(KeptCase{"just_fetched", 0, true}, KeptCase{"119_minutes", 119, true},
                                           KeptCase{"121_minutes", 121, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::testing
