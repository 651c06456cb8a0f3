// Whatever the source sends as element data, elsetget either installs data the program will
// load (at most the catalogue's capacity) or leaves the catalogue as it was and says why, and
// starts the program again.
// Big downloads are generated here, not kept as fixtures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Companions.h"
#include "support/Garbage.h"
#include "common/Update.h"

namespace n4::testing {
namespace {

namespace fs = std::filesystem;
namespace text = companion::update_text;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// The reason the user is told (the loader's own message) and the line for the log at the end.
void ExpectRejection(const std::string& errors, const std::string& reason) {
  EXPECT_THAT(errors, HasSubstr(std::string("elsetget: ") + text::kNotLoadable + "\nelsetget: " + reason + "\n"));
  EXPECT_THAT(errors, HasSubstr(std::string("elsetget: ") + text::kNotUpdated + "\n"));
  EXPECT_THAT(errors, EndsWith("elsetget: downloaded data rejected: " + reason + "; the catalogue is unchanged\n"));
}

const std::string kOldCatalogue = "the catalogue in place\r\n";

// The first element set of the fixture under other names: "SAT 1", "SAT 2" ...
std::string ManyRecords(int count) {
  const std::string active = ActiveCatalogue();
  const std::size_t line1 = active.find("\r\n") + 2;
  const std::string lines12 = active.substr(line1, active.find("\r\n", active.find("\r\n", line1) + 2) + 2 - line1);
  std::string text;
  text.reserve(static_cast<size_t>(count) * 160);
  for (int k = 1; k <= count; ++k) text += "SAT " + std::to_string(k) + "\r\n" + lines12;
  return text;
}

std::string WithFirstName(const std::string& name) {
  const std::string active = ActiveCatalogue();
  return name + active.substr(active.find("\r\n"));
}

std::string CrOnly(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\n') out += c;
  return out;
}

struct DownloadCase {
  const char* name;
  std::function<std::string()> contents;  // of the source file
  const char* rejection;                  // the loader's message; nullptr: installed
  int beyond = 0;                         // records past the capacity, left out
  std::function<std::string()> installed = nullptr;  // what is installed, when not the data itself
};

void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

class HostileDownload : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(HostileDownload, InstallsOnlyWhatTheProgramLoads) {
  const DownloadCase& c = GetParam();
  TempDir source, work;
  const fs::path marker = work.path() / "started";
  const fs::path program = WriteProgramStub(work, marker);
  SetAge(work.Write("TLE_comp.txt", kOldCatalogue), std::chrono::hours(24 * 400));
  const std::string data = c.contents();
  const fs::path errors = source.path() / "errors";

  const int status = RunCompanion(N4VEX_ELSETGET, {"--source", FileUrl(source.Write("active.txt", data)), program},
                                  work.path(), {}, errors);

  EXPECT_EQ(AwaitFile(marker), program.string() + "\n0\nleader\n");  // restarted either way
  if (c.rejection) {
    EXPECT_EQ(status, 1);
    ExpectRejection(ReadFile(errors).value_or(""), c.rejection);
    EXPECT_EQ(ReadFile(work.path() / "TLE_comp.txt"), kOldCatalogue);
    EXPECT_FALSE(fs::exists(work.path() / "TLE_next.txt"));
  } else {
    EXPECT_EQ(status, 0);
    const std::string said = ReadFile(errors).value_or("");
    EXPECT_THAT(said, HasSubstr(std::string("elsetget: ") + text::kDone + "\n"));
    if (c.beyond > 0) {
      EXPECT_THAT(said, HasSubstr("elsetget: 超えた " + std::to_string(c.beyond) + " 件は登録されません。\n"));
      EXPECT_EQ(ReadFile(work.path() / "TLE_comp.txt"), ManyRecords(30000));
    } else {
      EXPECT_THAT(said, ::testing::Not(HasSubstr("件は登録されません")));
      EXPECT_EQ(ReadFile(work.path() / "TLE_comp.txt"), c.installed ? c.installed() : data);
    }
  }
}

const std::string kKana24 = "ひまわりひまわりひまわりひまわりひまわりひまわり";

INSTANTIATE_TEST_SUITE_P(
    Sources, HostileDownload,
    ::testing::Values(
        // The garbage's first line is short enough for a name; the next is no line 1.
        DownloadCase{"Garbage", [] { return Garbage(4096); }, "TLEﾃﾞｰﾀ(1)のﾚｺｰﾄﾞ長が不正です。"},
        DownloadCase{"Empty", [] { return std::string(); }, "軌道要素(TLE)がありません。"},
        // A name line too long is cut to a name; no element lines follow it.
        DownloadCase{"TenMegabyteLine", [] { return std::string(10 * 1024 * 1024, '7'); },
                     "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)"},
        DownloadCase{"Records30000", [] { return ManyRecords(30000); }, nullptr},
        DownloadCase{"Records30001", [] { return ManyRecords(30001); }, nullptr, 1},
        DownloadCase{"CutAfterItsFirstLine", [] { return ActiveCatalogue() + "NEXT\r\n"; },
                     "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)"},
        DownloadCase{"Name24MultibyteUtf8", [] { return WithFirstName(kKana24); }, nullptr},
        DownloadCase{"Name24MultibyteCp932",
                     [] {
                       std::string name;
                       for (int k = 0; k < 6; ++k) name += "\x82\xd0\x82\xdc\x82\xed\x82\xe8";
                       return WithFirstName(name);
                     },
                     nullptr},
        DownloadCase{"Name25MultibyteIsCut", [] { return WithFirstName(kKana24 + "ひ"); }, nullptr, 0,
                     [] { return WithFirstName(kKana24); }},
        DownloadCase{"NameWithZeroPrefix", [] { return "0 " + ActiveCatalogue(); }, nullptr, 0, ActiveCatalogue},
        DownloadCase{"CrOnly", [] { return CrOnly(ActiveCatalogue()); }, nullptr, 0, ActiveCatalogue}),
    [](const ::testing::TestParamInfo<DownloadCase>& row) { return std::string(row.param.name); });

// A folder where the download should be reads as no data: nothing is installed.
TEST(HostileDownloadSource, FolderIsRefused) {
  TempDir source, work;
  const fs::path marker = work.path() / "started";
  const fs::path program = WriteProgramStub(work, marker);
  fs::create_directory(source.path() / "active.txt");
  SetAge(work.Write("TLE_comp.txt", kOldCatalogue), std::chrono::hours(24 * 400));

  const fs::path errors = source.path() / "errors";
  EXPECT_EQ(RunCompanion(N4VEX_ELSETGET, {"--source", FileUrl(source.path() / "active.txt"), program}, work.path(),
                         {}, errors),
            1);
  EXPECT_TRUE(AwaitFile(marker).has_value());
  ExpectRejection(ReadFile(errors).value_or(""), "軌道要素(TLE)がありません。");
  EXPECT_EQ(ReadFile(work.path() / "TLE_comp.txt"), kOldCatalogue);
}

}  // namespace
}  // namespace n4::testing
