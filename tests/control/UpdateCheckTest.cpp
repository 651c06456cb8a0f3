// The update check: the date of the newest element data in dim.csv against the date of
// TLE_comp.txt, the version announcement, and every way dim.csv can be missing or broken.

#include "control/UpdateCheck.h"

#include <sys/stat.h>

#include "control/ControlFixture.h"

namespace n4::control_test {
namespace {

// Runs verchk on a scratch directory with a TLE_comp.txt and a dim.csv prepared by the test, then
// checks the return code and the messages in order. The catalogue's file date is read first, then
// dim.csv, whose version line may be announced before the element date is judged. A code of 1
// means newer element data and 0 data that is not newer or has no usable date; 7, 8 and 9 stand
// for a missing catalogue file, a missing dim.csv and one that cannot be opened for another
// reason.
constexpr const char* kAccess = "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。";
constexpr const char* kNoDate = "軌道要素の更新日付が検索できません。";
constexpr const char* kBadDate = "軌道要素の更新日付が不正です。";
constexpr const char* kBadFileDate = "ﾌｧｲﾙ更新日付が不正です。";

class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckTest() {
    env.workDir = work.path();
    env.programDir = "/opt/n4vex-test/bin";
    env.programPath = env.programDir / "n4vex";
    // TLE_comp.txt last changed on 2022-07-20 at noon, local time.
    WriteFile(work.path() / "TLE_comp.txt", Records(0, 0));
    // Must follow the write, which would otherwise set the modification time to the present.
    support::SetLocalModTime(work.path() / "TLE_comp.txt", 2022, 7, 20, 12, 0, 0);
  }

  std::int16_t Check() { return verchk(fake, env, kProgramKey); }
  fs::path Dim() const { return work.path() / "dim.csv"; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : fake.messages) texts.push_back(m.text);
    return texts;
  }
  void ExpectAllInformation() const {
    for (const auto& m : fake.messages) {
      EXPECT_EQ(m.icon, ui::Icon::Information) << m.text;
      EXPECT_EQ(m.title, "information") << m.text;
    }
  }

  ScratchDir work;
  Environment env;
  fake::FakeToolkit fake{WindowDesigns()};
};

// The element-data date against the file date: only whole days count.
struct DateCase {
  const char* name;
  const char* updateDate;
  int fileHour, fileMinute, fileSecond;  // on 2022-07-20, local time
  std::int16_t result;
};

class UpdateDate : public UpdateCheckTest, public ::testing::WithParamInterface<DateCase> {};

// Sets the file time again over the fixture's noon, then compares calendar days. A file from
// 23:59:59 on the 20th against data of the 21st is one second from that day and still gives 1,
// while midnight on the 20th against the 20th gives 0.
TEST_P(UpdateDate, ComparesWholeDays) {
  const DateCase& c = GetParam();
  support::SetLocalModTime(work.path() / "TLE_comp.txt", 2022, 7, 20, c.fileHour, c.fileMinute, c.fileSecond);
  WriteFile(Dim(), std::string("人工衛星の軌道要素(TLE),") + c.updateDate + "\n");
  EXPECT_EQ(Check(), c.result);
  EXPECT_TRUE(fake.messages.empty()) << fake.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Days, UpdateDate,
    ::testing::Values(DateCase{"NextDay", "2022/07/21", 12, 0, 0, 1},
                      DateCase{"SameDayFileAtMidnight", "2022/07/20", 0, 0, 0, 0},
                      DateCase{"SameDayFileAtNoon", "2022/07/20", 12, 0, 0, 0},
                      DateCase{"SameDayFileJustBeforeMidnight", "2022/07/20", 23, 59, 59, 0},
                      DateCase{"DayBefore", "2022/07/19", 12, 0, 0, 0},
                      DateCase{"NextDayFileJustBeforeMidnight", "2022/07/21", 23, 59, 59, 1},
                      DateCase{"DashSeparated", "2022-07-21", 12, 0, 0, 1},
                      DateCase{"BlankSeparated", "2022 07 21", 12, 0, 0, 1},
                      DateCase{"NoLeadingZeros", "2022/7/21", 12, 0, 0, 1},
                      DateCase{"NextYearEarlierMonth", "2023/01/01", 12, 0, 0, 1},
                      DateCase{"LastYearLaterMonth", "2021/12/31", 12, 0, 0, 0}),
    [](const ::testing::TestParamInfo<DateCase>& row) { return std::string(row.param.name); });

// The contents of dim.csv: what is announced and what the check answers.
struct ContentCase {
  const char* name;
  const char* dim;
  std::int16_t result;
  // Independent of the result: a version announcement goes with 1 or 0 as the date decides.
  // Versions compare as text, so 2.40 is announced although it equals 2.4 as a number, and so is
  // the lower 2.3.
  std::vector<std::string> messages;
};

class UpdateContent : public UpdateCheckTest, public ::testing::WithParamInterface<ContentCase> {};

// The last matching line counts, even without a value: a good date followed by the bare key gives
// 0 and the no-date message. The date key may be part of a longer field, but the program key must
// match whole and in the same case.
TEST_P(UpdateContent, AnnouncesAndAnswers) {
  const ContentCase& c = GetParam();
  WriteFile(Dim(), c.dim);
  EXPECT_EQ(Check(), c.result);
  EXPECT_EQ(Texts(), c.messages);
  ExpectAllInformation();
}

INSTANTIATE_TEST_SUITE_P(
    Contents, UpdateContent,
    ::testing::Values(
        ContentCase{"NoUpdateKey", "something else,2022/07/21\n", 0, {kNoDate}},
        ContentCase{"EmptyFile", "", 0, {kNoDate}},
        ContentCase{"DateWithTwoParts", "人工衛星の軌道要素(TLE),2022/07\n", 0, {kBadDate}},
        ContentCase{"DateNotANumber", "人工衛星の軌道要素(TLE),yesterday\n", 0, {kBadDate}},
        ContentCase{"KeyContainedInALongerKey", "最新の人工衛星の軌道要素(TLE)更新日,2022/07/21\n", 1, {}},
        ContentCase{"CrLfLinesAndQuotes", "\"人工衛星の軌道要素(TLE)更新日\",\"2022/07/21\"\r\n", 1, {}},
        ContentCase{"LastDateWinsOlder", "人工衛星の軌道要素(TLE),2022/07/21\n人工衛星の軌道要素(TLE),2022/07/19\n", 0, {}},
        ContentCase{"LastDateWinsNewer", "人工衛星の軌道要素(TLE),2022/07/19\n人工衛星の軌道要素(TLE),2022/07/21\n", 1, {}},
        ContentCase{"KeyAtTheEndWithoutValue", "人工衛星の軌道要素(TLE),2022/07/21\n人工衛星の軌道要素(TLE)\n", 0, {kNoDate}},
        ContentCase{"SameVersion", "人工衛星の軌道(n4-vex),2.4\n人工衛星の軌道要素(TLE),2022/07/21\n", 1, {}},
        ContentCase{"OlderVersionIsAnnounced", "人工衛星の軌道(n4-vex),2.3\n人工衛星の軌道要素(TLE),2022/07/21\n", 1,
                    {"新しいﾊﾞｰｼﾞｮﾝ(2.3)があります。"}},
        ContentCase{"VersionWithTrailingZeroIsAnnounced", "人工衛星の軌道(n4-vex),2.40\n人工衛星の軌道要素(TLE),2022/07/19\n", 0,
                    {"新しいﾊﾞｰｼﾞｮﾝ(2.40)があります。"}},
        ContentCase{"VersionBeforeTheDateMessage", "人工衛星の軌道(n4-vex),2.5\n", 0,
                    {"新しいﾊﾞｰｼﾞｮﾝ(2.5)があります。", kNoDate}},
        ContentCase{"LastVersionWins", "人工衛星の軌道(n4-vex),2.3\n人工衛星の軌道(n4-vex),2.4\n人工衛星の軌道要素(TLE),2022/07/21\n", 1,
                    {}},
        ContentCase{"ProgramKeyMustMatchExactly",
                    "人工衛星の軌道(n4-vex)版,2.3\n人工衛星の軌道(N4-VEX),2.3\n人工衛星の軌道要素(TLE),2022/07/21\n", 1, {}},
        ContentCase{"VersionKeyIsNotTheDateKey", "人工衛星の軌道(n4-vex),2022/07/21\n", 0,
                    {"新しいﾊﾞｰｼﾞｮﾝ(2022/07/21)があります。", kNoDate}}),
    [](const ::testing::TestParamInfo<ContentCase>& row) { return std::string(row.param.name); });

// Text in the other tests goes through the same WriteFile as ordinary literals, so the check has
// to cope with both encodings. The 1 shows that the date key was recognised, and the message that
// the program key matched exactly after conversion.
TEST_F(UpdateCheckTest, ReadsAnUpdateFileInCodePage932) {
  // "人工衛星の軌道要素(TLE)更新日,2022/07/21" and "人工衛星の軌道(n4-vex),2.3" in code page 932
  // (bytes from iconv -t CP932).
  const std::string bytes =
      "\x90\x6c\x8d\x48\x89\x71\x90\xaf\x82\xcc\x8b\x4f\x93\xb9\x97\x76\x91\x66(TLE)\x8d\x58\x90\x56\x93\xfa"
      ",2022/07/21\r\n"
      "\x90\x6c\x8d\x48\x89\x71\x90\xaf\x82\xcc\x8b\x4f\x93\xb9(n4-vex),2.3\r\n";
  WriteFile(Dim(), bytes);
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"新しいﾊﾞｰｼﾞｮﾝ(2.3)があります。"});
}

TEST_F(UpdateCheckTest, DeletesTheUpdateFileAfterReadingIt) {
  WriteFile(Dim(), "人工衛星の軌道要素(TLE),2022/07/21\n");
  EXPECT_EQ(Check(), 1);
  // A file left behind would be read again by the next check, which could then not answer 8 for a
  // failed download.
  EXPECT_FALSE(fs::exists(Dim()));
}

TEST_F(UpdateCheckTest, MissingUpdateFileTellsTheDownloadFailedAndGives8) {
  EXPECT_EQ(Check(), 8);
  // The check goes on after the first message and finds no date either, yet answers 8 and not the
  // 0 that a present file without a date gives.
  EXPECT_EQ(Texts(), (std::vector<std::string>{kAccess, kNoDate}));
  ExpectAllInformation();
}

TEST_F(UpdateCheckTest, UpdateFileThatCannotBeOpenedOtherwiseGivesAnErrorAnd9) {
  fs::create_directory(Dim());  // a directory in place of the file
  EXPECT_EQ(Check(), 9);
  ASSERT_EQ(fake.messages.size(), 1u);
  const std::string& text = fake.messages[0].text;
  const std::string prefix = "ｴﾗｰが発生しました。(ｺｰﾄﾞ ";
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  ASSERT_EQ(text.back(), ')');
  // Sizes are in bytes, as the multibyte prefix needs; the final 1 drops the closing bracket, so a
  // two-digit code gives a length of 2.
  const std::string code = text.substr(prefix.size(), text.size() - prefix.size() - 1);
  EXPECT_FALSE(code.empty());
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
  EXPECT_NE(code, "53");
  EXPECT_NE(code, "70");
  EXPECT_EQ(fake.messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(fake.messages[0].title, "error");
}

TEST_F(UpdateCheckTest, MissingCatalogueFileGives7BeforeReadingTheUpdateFile) {
  fs::remove(work.path() / "TLE_comp.txt");
  // Holds a version to announce and a newer date, so reading it would show up as an extra message
  // and a result of 1.
  WriteFile(Dim(), "人工衛星の軌道(n4-vex),2.3\n人工衛星の軌道要素(TLE),2022/07/21\n");
  EXPECT_EQ(Check(), 7);
  EXPECT_EQ(Texts(), std::vector<std::string>{kBadFileDate});
  ExpectAllInformation();
  EXPECT_TRUE(fs::exists(Dim()));
}

}  // namespace
}  // namespace n4::control_test
