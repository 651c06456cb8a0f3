// The companions' --help and --version: text on standard output, exit 0, nothing done.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Companions.h"

namespace n4::testing {
namespace {

// Each row runs a built companion through the shell in a fresh temporary directory, then checks
// its exit status, the start of its standard output and that the directory is still empty.
// RunForOutput gathers the first two into an Answer. Its status stays -1 unless the command ran
// and exited normally, which no row expects.
struct Answer {
  int status = -1;
  std::string out;
};

// Runs "<program> <args>" in directory with stderr dropped, and collects its standard output.
Answer RunForOutput(const std::string& program, const std::string& args, const std::filesystem::path& directory) {
  // The quotes keep a path with spaces in one piece; args stays bare so that the shell splits
  // "--help dim.csv" into two arguments. With && a failed cd ends the command before the program
  // can run in the wrong directory.
  const std::string command = "cd '" + directory.string() + "' && '" + program + "' " + args + " 2>/dev/null";
  Answer answer;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return answer;
  char buffer[512];
  // Reads to the end before pclose, since closing early could break the program's pipe while it
  // still writes. Only the n bytes just read are appended, as the buffer has no terminator.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) answer.out.append(buffer, n);
  const int status = ::pclose(pipe);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

struct RequestCase {
  const char* name;
  const char* program;
  const char* args;
  int status;
  const char* outStart;  // the first characters of standard output
};

class CompanionRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(CompanionRequest, AnswersOnStandardOutputAndDoesNothingElse) {
  const auto& c = GetParam();
  TempDir work;
  const Answer answer = RunForOutput(c.program, c.args, work.path());
  EXPECT_EQ(answer.status, c.status);
  // substr clamps to the output's length, so output shorter than outStart compares unequal instead
  // of throwing.
  EXPECT_EQ(answer.out.substr(0, std::string(c.outStart).size()), c.outStart) << answer.out;
  if (*c.outStart) {
    EXPECT_TRUE(!answer.out.empty() && answer.out.back() == '\n');
  }
  // Must run before work leaves scope, as the directory belongs to it.
  EXPECT_TRUE(Entries(work.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CompanionRequest,
    ::testing::Values(RequestCase{"netget_help", N4VEX_NETGET, "--help", 0, "Usage: netget [--source URL] FILE\n"},
                      RequestCase{"netget_version", N4VEX_NETGET, "--version", 0, "netget (N4 VEX) 2.4.0\n"},
                      RequestCase{"elsetget_help", N4VEX_ELSETGET, "--help", 0, "Usage: elsetget [--source URL] PROGRAM\n"},
                      RequestCase{"elsetget_version", N4VEX_ELSETGET, "--version", 0, "elsetget (N4 VEX) 2.4.0\n"},
                      // Only alone: with an operand the command line is malformed.
                      RequestCase{"netget_help_and_operand", N4VEX_NETGET, "--help dim.csv", 2, ""},
                      RequestCase{"elsetget_version_and_source", N4VEX_ELSETGET, "--source file:///x --version", 2, ""}),
    [](const ::testing::TestParamInfo<RequestCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace n4::testing
