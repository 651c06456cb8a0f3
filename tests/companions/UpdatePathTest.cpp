// elsetget as the user lives it, on a machine without a display: the steps and the reason of a
// failure on stderr, the catalogue untouched unless new data were installed, and the program
// started again in every case. The source is a server on 127.0.0.1 run by the test.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Companions.h"
#include "LoopbackServer.h"
#include "OmmRoundTrip.h"
#include "common/Update.h"

namespace n4::testing {
namespace {

namespace fs = std::filesystem;
namespace text = companion::update_text;

const std::string kElsetget = N4VEX_ELSETGET;

// The catalogue in place: real records, last changed long ago.
std::string OldCatalogue() { return ActiveCatalogue(); }

// The three records of the old catalogue as the source's OMM CSV, n copies of them (numbered
// apart) when n > 1.
std::string OmmCsv(std::size_t copies = 1) {
  auto records = ReadRecords(TestData("companions/active.txt"));
  std::vector<TextRecord> all;
  for (std::size_t k = 0; k < copies; ++k)
    for (auto r : records) {
      r.name = "OBJECT " + std::to_string(all.size());
      all.push_back(r);
    }
  return WriteOmmCsv(all);
}

struct Folder {
  TempDir work, logs;
  fs::path marker = work.path() / "started";
  fs::path program = WriteProgramStub(work, marker);
  fs::path errors = logs.path() / "stderr";
  fs::file_time_type oldTime;

  Folder() {
    const auto file = work.Write("TLE_comp.txt", OldCatalogue());
    SetAge(file, std::chrono::hours(24 * 400));
    oldTime = fs::last_write_time(file);
  }
  // option: "--source", or "--test-source" for a source that stands in for the default one.
  int Run(const std::string& url, rlim_t fileSizeLimit = 0, const std::vector<std::string>& env = {},
          const std::string& option = "--source") const {
    return RunCompanion(kElsetget, {option, url, program}, work.path(), {}, errors, fileSizeLimit, env);
  }
  std::string Errors() const { return ReadFile(errors).value_or(""); }
  std::string Catalogue() const { return ReadFile(work.path() / "TLE_comp.txt").value_or(""); }
};

// The lines in stderr, in order (other lines may come between).
void ExpectLines(const std::string& errors, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const auto& line : lines) {
    const std::size_t found = errors.find("elsetget: " + line + "\n", at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\nin:\n" << errors;
    at = found + line.size();
  }
}

std::string RawResponse(const std::string& headers, const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

struct FailureCase {
  const char* name;
  std::string (*response)();  // nothing: no server listens
  std::vector<std::string> reason;
  rlim_t fileSizeLimit = 0;
};

class ElsetgetFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ElsetgetFailure, SaysWhyKeepsCatalogueAndRestarts) {
  Folder dir;
  const auto response = GetParam().response ? GetParam().response() : std::string();
  LoopbackServer server(response, GetParam().response ? 1 : 0);

  EXPECT_EQ(dir.Run(server.Url(), GetParam().fileSizeLimit), 1);

  EXPECT_EQ(AwaitFile(dir.marker), dir.program.string() + "\n0\nleader\n");
  EXPECT_EQ(dir.Catalogue(), OldCatalogue());
  EXPECT_EQ(fs::last_write_time(dir.work.path() / "TLE_comp.txt"), dir.oldTime);
  EXPECT_FALSE(fs::exists(dir.work.path() / "TLE_comp.txt.bak"));
  for (const auto& name : Entries(dir.work.path()))
    EXPECT_NE(name.front(), '.') << "a temporary file is left: " << name;
  auto lines = GetParam().reason;
  lines.insert(lines.begin(), text::kConnecting);
  lines.push_back(text::kNotUpdated);
  lines.push_back(text::kRestarting);
  ExpectLines(dir.Errors(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ElsetgetFailure,
    ::testing::Values(
        FailureCase{"connection_refused", nullptr, {text::kNoConnection}},
        FailureCase{"http_404", [] { return HttpResponse("404 Not Found", "no such group\n"); },
                    {text::kRefused, "(HTTP 404)"}},
        FailureCase{"truncated_body",
                    [] { return RawResponse("Content-Length: 5000\r\n", OmmCsv()); }, {text::kTruncated}},
        FailureCase{"malformed_omm_record",
                    [] {
                      std::string csv = OmmCsv();
                      csv.replace(csv.find(",.000"), 5, ",x000");  // an eccentricity that is no number
                      return HttpResponse("200 OK", csv);
                    },
                    {text::kMalformed, "(line 2: ECCENTRICITY: not a number)"}},
        FailureCase{"three_line_record_the_program_refuses",
                    [] {
                      std::string records = ActiveCatalogue();
                      records.erase(records.find("\r\n2 ") - 1, 1);  // line 1 one character short
                      return HttpResponse("200 OK", records);
                    },
                    {text::kNotLoadable, "TLEﾃﾞｰﾀ(1)のﾚｺｰﾄﾞ長が不正です。"}},
        FailureCase{"announced_over_size_limit",
                    [] { return RawResponse("Content-Length: 67108865\r\n", OmmCsv()); }, {text::kTooLarge}},
        // No length announced: the download is stopped once it passes 64 MiB.
        FailureCase{"streamed_over_size_limit",
                    [] { return RawResponse("", OmmCsv() + std::string((std::size_t{64} << 20) + 1, '#')); },
                    {text::kTooLarge}},
        // The largest file the companion may write is 2 KiB: writing the new data fails as on a
        // full disk (the stand-in program's few bytes still fit).
        FailureCase{"disk_full", [] { return HttpResponse("200 OK", OmmCsv(8)); }, {text::kDiskFull}, 2048}),
    [](const auto& row) { return std::string(row.param.name); });

// A display that cannot be opened: elsetget carries on without its window and still restarts.
TEST(ElsetgetUpdate, DisplayThatCannotBeOpenedStillRestarts) {
  Folder dir;
  const LoopbackServer closed(HttpResponse("200 OK"), 0);

  EXPECT_EQ(dir.Run(closed.Url(), 0, {"DISPLAY=:9876", "XAUTHORITY=/nonexistent"}), 1);

  EXPECT_EQ(AwaitFile(dir.marker), dir.program.string() + "\n0\nleader\n");
  ExpectLines(dir.Errors(), {text::kConnecting, text::kNoConnection, text::kNotUpdated, text::kRestarting});
}

TEST(ElsetgetUpdate, InstallsConvertedOmmAndSaysEachStep) {
  Folder dir;
  const std::string csv = OmmCsv();
  LoopbackServer server(HttpResponse("200 OK", csv));

  EXPECT_EQ(dir.Run(server.Url()), 0);

  EXPECT_EQ(AwaitFile(dir.marker), dir.program.string() + "\n0\nleader\n");
  companion::OmmConversion expected;
  std::string error;
  ASSERT_TRUE(companion::ConvertOmmCsv(csv, 30000, expected, error));
  EXPECT_EQ(dir.Catalogue(), expected.records);
  EXPECT_EQ(ReadFile(dir.work.path() / "TLE_comp.txt.bak"), OldCatalogue());
  ExpectLines(dir.Errors(), {text::kConnecting, text::kDownloading, companion::ReceivedText(csv.size(), csv.size()),
                             text::kChecking, text::kInstalling, text::kDone, text::kRestarting});
}

// 30002 objects: the first 30000 are installed, and the user is told about the other two.
TEST(ElsetgetUpdate, LeavesOutRecordsPastTheCapacityAndSaysSo) {
  Folder dir;
  std::string csv = OmmCsv(10001);  // 30003 objects
  csv.erase(csv.rfind("OBJECT "));  // 30002
  LoopbackServer server(HttpResponse("200 OK", csv));

  EXPECT_EQ(dir.Run(server.Url()), 0);

  EXPECT_TRUE(AwaitFile(dir.marker));
  const std::string catalogue = dir.Catalogue();
  EXPECT_NE(catalogue.find("OBJECT 29999\r\n"), std::string::npos);
  EXPECT_EQ(catalogue.find("OBJECT 30000\r\n"), std::string::npos);
  ExpectLines(dir.Errors(), {text::kDone, "ﾃﾞｰﾀの衛星数が上限(30000)を超えています。", "超えた 2 件は登録されません。",
                             text::kRestarting});
}

// A second run within two hours reuses the kept download and still says what was left out.
TEST(ElsetgetUpdate, KeptDownloadStillSaysWhatWasLeftOut) {
  Folder dir;
  std::string csv = OmmCsv(10001);  // 30003 objects
  {
    LoopbackServer server(HttpResponse("200 OK", csv));
    ASSERT_EQ(dir.Run(server.Url(), 0, {}, "--test-source"), 0) << dir.Errors();
  }
  ASSERT_TRUE(AwaitFile(dir.marker));
  fs::remove(dir.marker);

  // Nothing listens: only the kept copy can serve.
  EXPECT_EQ(dir.Run("http://127.0.0.1:9/", 0, {}, "--test-source"), 0);

  EXPECT_TRUE(AwaitFile(dir.marker));
  ExpectLines(dir.Errors(), {text::kKept, text::kDone, "ﾃﾞｰﾀの衛星数が上限(30000)を超えています。",
                             "超えた 3 件は登録されません。", text::kRestarting});
}

}  // namespace
}  // namespace n4::testing
