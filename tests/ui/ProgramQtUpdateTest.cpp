// The update check at the end of the splash countdown on the real windows: for each answer
// of the check, the message boxes the user sees and the window that opens next (the download
// prompt or the panel), with the prompt's own buttons.

#include <QLabel>

#include "QtFixture.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using ui::EventKind;

constexpr const char* kNewer = "人工衛星の軌道要素(TLE),2022/07/21\r\n";  // a day after TLE_comp.txt

// The ways the working folder can stand when the countdown ends.
enum class Folder {
  UpdateFile,         // dim.csv holds the row's text (also in the last case)
  NoUpdateFile,       // the download left nothing
  UpdateFileIsFolder, // dim.csv cannot be opened as a file
  NoCatalogueDate,    // TLE_comp.txt is gone after start-up: its date cannot be read
};

struct UpdateRow {
  const char* name;
  Folder folder;
  std::string dim;
  std::vector<SeenBox> boxes;  // in the order shown
  bool prompt;                 // the download prompt opens instead of the panel
  bool dimLeft;                // dim.csv is still there afterwards
};

void PrintTo(const UpdateRow& row, std::ostream* os) { *os << row.name; }

class UpdateOutcome : public ProgramOnQt, public ::testing::WithParamInterface<UpdateRow> {};

// The check compares whole days of TLE_comp.txt (last changed 2022-07-20 at noon, local time)
// with the update file; answer 1 opens the prompt, every other answer the panel.
TEST_P(UpdateOutcome, ShowsItsMessagesAndOpensTheNextWindow) {
  const UpdateRow& row = GetParam();
  fs::remove(work / "dim.csv");
  if (row.folder == Folder::UpdateFile || row.folder == Folder::NoCatalogueDate) Write("dim.csv", row.dim);
  if (row.folder == Folder::UpdateFileIsFolder) fs::create_directory(work / "dim.csv");
  support::SetLocalModTime(work / "TLE_comp.txt", 2022, 7, 20, 12, 0, 0);
  ASSERT_TRUE(program->Start());
  if (row.folder == Folder::NoCatalogueDate) fs::remove(work / "TLE_comp.txt");

  for (int k = 0; k < 10; ++k) Fire("frmLogo", "tmrLogo", EventKind::Timer);

  EXPECT_FALSE(kit->WindowExists("frmLogo"));
  EXPECT_EQ(boxes->Take(), row.boxes);
  EXPECT_EQ(fs::exists(work / "dim.csv"), row.dimLeft);
  if (row.prompt) {
    ASSERT_TRUE(kit->IsVisible("frmTLEDL"));
    EXPECT_FALSE(kit->IsVisible("frmParameter"));
    EXPECT_EQ(kit->ListCount("frmParameter", "cmbNeighborhood"), 0) << "the panel is not filled yet";
    EXPECT_EQ(Control<QLabel>("frmTLEDL", "lblComment")->text().toStdString(),
              "更新されたTLEﾃﾞｰﾀがあります。\nﾀﾞｳﾝﾛｰﾄﾞしますか？\n"
              "ﾀﾞｳﾝﾛｰﾄﾞする場合は、一旦ﾌﾟﾛｸﾞﾗﾑが終了します。\nﾀﾞｳﾝﾛｰﾄﾞの完了後、ﾌﾟﾛｸﾞﾗﾑが再起動されます。");
  } else {
    EXPECT_FALSE(kit->IsVisible("frmTLEDL"));
    ASSERT_TRUE(kit->IsVisible("frmParameter"));
    EXPECT_EQ(kit->ListCount("frmParameter", "cmbNeighborhood"), state->catalogue.count);
  }
}

const std::string kAccess = "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\nﾀﾞｳﾝﾛｰﾄﾞを中止します。";  // two lines as shown
const std::string kNoDate = "軌道要素の更新日付が検索できません。";

INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateOutcome,
    ::testing::Values(
        UpdateRow{"NewerDataOpensThePrompt", Folder::UpdateFile, kNewer, {}, true, false},
        UpdateRow{"SameDayIsNotNewer", Folder::UpdateFile, "人工衛星の軌道要素(TLE),2022/07/20\r\n", {}, false, false},
        UpdateRow{"DayBeforeIsNotNewer", Folder::UpdateFile, "人工衛星の軌道要素(TLE),2022/07/19\r\n", {}, false, false},
        UpdateRow{"OtherVersionIsAnnouncedThenThePrompt", Folder::UpdateFile,
                  std::string("人工衛星の軌道(n4-vex),2.3\r\n") + kNewer,
                  {InformationBox("新しいﾊﾞｰｼﾞｮﾝ(2.3)があります。")}, true, false},
        UpdateRow{"NoUpdateDate", Folder::UpdateFile, "人工衛星の軌道(n4-vex),2.4\r\n", {InformationBox(kNoDate)}, false,
                  false},
        UpdateRow{"UpdateDateNotADate", Folder::UpdateFile, "人工衛星の軌道要素(TLE),2022/07\r\n",
                  {InformationBox("軌道要素の更新日付が不正です。")}, false, false},
        UpdateRow{"NoUpdateFile", Folder::NoUpdateFile, "", {InformationBox(kAccess), InformationBox(kNoDate)}, false,
                  false},
        UpdateRow{"UpdateFileIsAFolder", Folder::UpdateFileIsFolder, "", {ErrorBox("ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)")},
                  false, true},
        UpdateRow{"CatalogueDateUnreadable", Folder::NoCatalogueDate, kNewer,
                  {InformationBox("ﾌｧｲﾙ更新日付が不正です。")}, false, true}),
    [](const ::testing::TestParamInfo<UpdateRow>& row) { return std::string(row.param.name); });

class DownloadPrompt : public ProgramOnQt {
 protected:
  void OpenPrompt() {
    Write("dim.csv", kNewer);
    support::SetLocalModTime(work / "TLE_comp.txt", 2022, 7, 20, 12, 0, 0);
    ASSERT_TRUE(program->Start());
    for (int k = 0; k < 10; ++k) Fire("frmLogo", "tmrLogo", EventKind::Timer);
    ASSERT_TRUE(kit->IsVisible("frmTLEDL"));
  }
};

TEST_F(DownloadPrompt, NoOpensThePanelWithTheNames) {
  OpenPrompt();
  EXPECT_EQ(kit->DefaultButton("frmTLEDL"), "cmdNo");
  Click("frmTLEDL", "cmdNo");
  EXPECT_FALSE(kit->WindowExists("frmTLEDL"));
  ASSERT_TRUE(kit->IsVisible("frmParameter"));
  ASSERT_EQ(kit->ListCount("frmParameter", "cmbNeighborhood"), state->catalogue.count);
  for (int k = 0; k < state->catalogue.count; ++k)
    EXPECT_EQ(kit->ListItem("frmParameter", "cmbNeighborhood", k), state->catalogue.entries[static_cast<size_t>(k + 1)].name);
  EXPECT_EQ(kit->GetText("frmParameter", "cmbNeighborhood"), state->catalogue.entries[1].name);
  EXPECT_EQ(endCalls, 0);
}

// "yes" starts the downloader with the program's own path and ends the program.
TEST_F(DownloadPrompt, YesStartsTheDownloaderAndEnds) {
  // A stand-in downloader that writes down the argument it was given.
  Write("elsetget", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/launched.tmp\"\n"
                    "mv \"$(dirname \"$0\")/launched.tmp\" \"$(dirname \"$0\")/launched.txt\"\n");
  fs::permissions(work / "elsetget", fs::perms::owner_all);
  OpenPrompt();
  Click("frmTLEDL", "cmdYes");
  EXPECT_EQ(endCalls, 1);
  ASSERT_TRUE(RunUntil([&] { return fs::exists(work / "launched.txt"); })) << "the downloader did not run";
  std::ifstream in(work / "launched.txt");
  std::string argument;
  std::getline(in, argument);
  EXPECT_EQ(argument, (work / "n4vex").string());
  EXPECT_FALSE(kit->IsVisible("frmParameter"));
}

}  // namespace
}  // namespace qttest
