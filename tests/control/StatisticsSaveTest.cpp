// The save button of the statistics window, through the program's event routing.

#include "control/ControlFixture.h"

namespace n4::control_test {
namespace {

class StatisticsSaveTest : public ProgramTest {
 protected:
  void SetUp() override { StartTracking(); }
  // The clock of the last cycle, 2022-07-20 12:34:56, names the report.
  fs::path Report() const { return WorkFile("n4vex$20220720123456.txt"); }
  void Save() { fake.Click("frmSATData", "cmdSave"); }
};

TEST_F(StatisticsSaveTest, WritesTheReportIntoTheWorkingDirectory) {
  fake.SetText("frmSATData", "txtSATD", "edited text\r\n");  // the box as the user left it
  Save();
  EXPECT_TRUE(fake.messages.empty());
  // Three lines ended by CR LF: "日時  2022/7/20 12:34:56", an empty line, the box, which ends
  // with its own CR LF; code page 932 ("日時" = 93 FA 8E 9E).
  EXPECT_EQ(ReadFile(Report()), "\x93\xfa\x8e\x9e  2022/7/20 12:34:56\r\n\r\nedited text\r\n\r\n");
}

TEST_F(StatisticsSaveTest, SavesTheTextTheCycleWrote) {
  Save();
  ASSERT_TRUE(fs::exists(Report()));
  const std::string box = fake.GetText("frmSATData", "txtSATD");
  ASSERT_FALSE(box.empty());
  const std::string bytes = ReadFile(Report());
  // The report's tables are ASCII, the same bytes in code page 932.
  EXPECT_NE(bytes.find(box.substr(0, 40)), std::string::npos);
}

struct UnwritableCase {
  const char* name;
  void (*arrange)(const fs::path& workDir, const fs::path& report);
};

class StatisticsSaveFails : public StatisticsSaveTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(StatisticsSaveFails, ShowsAnErrorAndKeepsTracking) {
  GetParam().arrange(work.path(), Report());
  Save();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(fake.messages[0].title, "error");
  EXPECT_EQ(fake.messages[0].text.rfind("ﾌｧｲﾙの保存に失敗しました。", 0), 0u) << fake.messages[0].text;
  EXPECT_FALSE(fake.ended);
  EXPECT_TRUE(fake.TimerEnabled("frmParameter", "tmrTrace"));
  Fire("frmParameter", "tmrTrace", ui::EventKind::Timer);
  EXPECT_EQ(fake.messages.size(), 1u);
  EXPECT_TRUE(fake.IsVisible("frmSATData"));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, StatisticsSaveFails,
    ::testing::Values(
        UnwritableCase{"WorkingDirectoryReplacedByAFile",
                       [](const fs::path& dir, const fs::path&) {
                         fs::remove_all(dir);
                         WriteFile(dir, "not a directory");
                       }},
        UnwritableCase{"DirectoryInPlaceOfTheReport", [](const fs::path&, const fs::path& report) {
                         fs::create_directory(report);
                         WriteFile(report / "keep", "x");
                       }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::control_test
