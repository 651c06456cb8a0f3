#pragma once
// Command lines of the companions: [--source URL] <operand>, or --help, or --version.
//
// For tests only, and left out of the usage texts: "--test-source URL" in place of
// "--source URL" makes URL stand in for the default source, with its kept download and its
// refusal pause, so that those can be tried on a local file or a server on this machine. It
// changes where the data come from, as --source does, and nothing else: the data pass the
// same checks before they are installed, and nothing the companion runs depends on it.

#include <optional>
#include <string>
#include <string_view>

#include "common/Download.h"

namespace n4::companion {

// Exit codes of both companions.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work failed (nothing fetched, data refused, not started)
inline constexpr int kExitUsage = 2;    // a bad command line; nothing was done

// What the command line asks for: the companion's work, or its usage or version text.
enum class Request { Work, Help, Version };

struct Arguments {
  Request request = Request::Work;
  std::string source = kDefaultSource;  // where the element data come from
  SourceChoice sourceChoice = SourceChoice::Default;
  std::string operand;
};

// argv[1..argc-1]: either one operand, or "--source", a URL and one operand, or "--help" or
// "--version" alone. Nothing for any other command line.
std::optional<Arguments> ParseArguments(int argc, const char* const* argv);

// "<program> (N4 VEX) <version>" and a line end: the companion's answer to --version.
std::string VersionText(std::string_view program);

// True for a plain, non-empty file name that stays in the current directory: no "/" and no "..".
bool IsPlainFileName(std::string_view name);

}  // namespace n4::companion
