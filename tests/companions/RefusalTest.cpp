// The pause after the source refused a download: netget.refused is written on an HTTP error
// status, keeps both companions from asking the source for two hours, and goes away with the
// next download that succeeds. The source is a server on 127.0.0.1 run by the test, standing
// in for the default source (--test-source); a source the user names is asked all the same.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "Companions.h"
#include "LoopbackServer.h"

namespace n4::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

const std::string kNetget = N4VEX_NETGET;
const std::string kElsetget = N4VEX_ELSETGET;
const char* const kRefused = "netget.refused";

long long UnixSeconds(system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A record of a refusal with the given status, dated `age` ago (both in its line and by its
// modification time).
void WriteRefusal(const TempDir& dir, std::chrono::seconds age, long status = 429) {
  const auto file =
      dir.Write(kRefused, std::to_string(UnixSeconds(system_clock::now() - age)) + " " + std::to_string(status) + "\n");
  SetAge(file, age);
}

struct StatusCase {
  const char* name;
  const char* status;  // status line of the server's answer
  long code;
};

class NetgetErrorStatus : public ::testing::TestWithParam<StatusCase> {};

// Any 4xx or 5xx answer: the refusal is recorded and nothing else is written.
TEST_P(NetgetErrorStatus, RecordsRefusalAndWritesNothingElse) {
  TempDir work;
  LoopbackServer server(HttpResponse(GetParam().status, "refused\n"));
  const auto before = UnixSeconds(system_clock::now());

  EXPECT_EQ(RunCompanion(kNetget, {"--test-source", server.Url(), "dim.csv"}, work.path()), 1);

  const auto after = UnixSeconds(system_clock::now());
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(Entries(work.path()), std::vector<std::string>{kRefused});
  long long at = 0;
  long code = 0;
  ASSERT_EQ(std::sscanf(ReadFile(work.path() / kRefused).value_or("").c_str(), "%lld %ld", &at, &code), 2);
  EXPECT_EQ(code, GetParam().code);
  EXPECT_GE(at, before);
  EXPECT_LE(at, after);
}

INSTANTIATE_TEST_SUITE_P(Statuses, NetgetErrorStatus,
                         ::testing::Values(StatusCase{"forbidden", "403 Forbidden", 403},
                                           StatusCase{"too_many_requests", "429 Too Many Requests", 429},
                                           StatusCase{"service_unavailable", "503 Service Unavailable", 503}),
                         [](const auto& row) { return std::string(row.param.name); });

// The site did not refuse: no server listens on the port (the server closed it at once).
TEST(NetgetRefusal, NoConnectionIsNotARefusal) {
  TempDir work;
  const LoopbackServer closed(HttpResponse("200 OK"), 0);

  EXPECT_EQ(RunCompanion(kNetget, {"--test-source", closed.Url(), "dim.csv"}, work.path()), 1);

  EXPECT_TRUE(Entries(work.path()).empty());
}

// The run after a refusal does not connect and says, in one line, when it will ask again.
TEST(NetgetRefusal, NextRunWithinPauseDoesNotAsk) {
  TempDir work, logs;
  LoopbackServer server(HttpResponse("429 Too Many Requests"), 2);  // would answer a second request
  ASSERT_EQ(RunCompanion(kNetget, {"--test-source", server.Url(), "dim.csv"}, work.path()), 1);
  const auto record = ReadFile(work.path() / kRefused);
  ASSERT_TRUE(record);

  const auto errors = logs.path() / "stderr";
  EXPECT_EQ(RunCompanion(kNetget, {"--test-source", server.Url(), "dim.csv"}, work.path(), "UTC0", errors), 1);

  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(ReadFile(work.path() / kRefused), record);  // the pause is not extended
  EXPECT_EQ(Entries(work.path()), std::vector<std::string>{kRefused});
  // The pause ends two hours after the recorded refusal, printed in local time (UTC0 here).
  const std::time_t until = std::stoll(*record) + 2 * 3600;
  std::tm utc{};
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", ::gmtime_r(&until, &utc));
  EXPECT_EQ(ReadFile(errors), std::string("netget: the source refused the last download (HTTP 429); "
                                          "not asking the source again before ") + text + " UTC\n");
}

struct AgeCase {
  const char* name;
  int ageMinutes;  // of the recorded refusal
  bool asks;       // the source is asked, answers with the catalogue, dim.csv is written
};

class NetgetRefusalAge : public ::testing::TestWithParam<AgeCase> {};

TEST_P(NetgetRefusalAge, AsksAgainOnlyAfterTwoHours) {
  TempDir work;
  LoopbackServer server(HttpResponse("200 OK", ActiveCatalogue()));
  WriteRefusal(work, std::chrono::minutes(GetParam().ageMinutes));

  const int code = RunCompanion(kNetget, {"--test-source", server.Url(), "dim.csv"}, work.path());

  if (GetParam().asks) {
    EXPECT_EQ(code, 0);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(Entries(work.path()), (std::vector<std::string>{"TLE_next.txt", "dim.csv"}));  // the record is gone
  } else {
    EXPECT_EQ(code, 1);
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(Entries(work.path()), std::vector<std::string>{kRefused});
  }
}

INSTANTIATE_TEST_SUITE_P(Ages, NetgetRefusalAge,
                         ::testing::Values(AgeCase{"just_refused", 0, false}, AgeCase{"119_minutes", 119, false},
                                           AgeCase{"121_minutes", 121, true}, AgeCase{"3_hours", 180, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// elsetget does not ask either, keeps the catalogue and still starts the program again.
TEST(ElsetgetRefusal, DoesNotAskWithinPauseAndStillRestarts) {
  TempDir work;
  const auto started = work.path() / "started";
  const auto program = WriteProgramStub(work, started);
  work.Write("TLE_comp.txt", "the catalogue in place\r\n");
  WriteRefusal(work, std::chrono::minutes(10));
  LoopbackServer server(HttpResponse("200 OK", ActiveCatalogue()));

  EXPECT_EQ(RunCompanion(kElsetget, {"--test-source", server.Url(), program}, work.path()), 1);

  EXPECT_EQ(AwaitFile(started), program.string() + "\n0\nleader\n");
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_EQ(ReadFile(work.path() / "TLE_comp.txt"), "the catalogue in place\r\n");
  EXPECT_TRUE(fs::exists(work.path() / kRefused));
  EXPECT_FALSE(fs::exists(work.path() / "TLE_next.txt"));
}

// A source the user names is asked although a refusal holds, and its own refusal does not
// pause the default source.
TEST(NamedSource, IsAskedWithinThePauseAndItsRefusalIsNotRecorded) {
  TempDir work;
  WriteRefusal(work, std::chrono::minutes(10));
  const auto record = ReadFile(work.path() / kRefused);
  LoopbackServer serving(HttpResponse("200 OK", ActiveCatalogue()));
  EXPECT_EQ(RunCompanion(kNetget, {"--source", serving.Url(), "dim.csv"}, work.path()), 0);
  EXPECT_EQ(serving.Connections(), 1);
  EXPECT_EQ(ReadFile(work.path() / kRefused), record);  // still pausing the default source

  TempDir other;
  LoopbackServer refusing(HttpResponse("429 Too Many Requests", "refused\n"));
  EXPECT_EQ(RunCompanion(kNetget, {"--source", refusing.Url(), "dim.csv"}, other.path()), 1);
  EXPECT_EQ(refusing.Connections(), 1);
  EXPECT_TRUE(Entries(other.path()).empty());
}

}  // namespace
}  // namespace n4::testing
