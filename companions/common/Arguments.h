#pragma once
// Command lines of the companions: [--source URL] <operand>.

#include <optional>
#include <string>
#include <string_view>

#include "common/Download.h"

namespace n4::companion {

// Exit codes of both companions.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work failed (nothing fetched, data refused, not started)
inline constexpr int kExitUsage = 2;    // a bad command line; nothing was done

struct Arguments {
  std::string source = kDefaultSource;  // where the element data come from
  std::string operand;
};

// argv[1..argc-1]: either one operand, or "--source", a URL and one operand. Nothing for
// any other command line.
std::optional<Arguments> ParseArguments(int argc, const char* const* argv);

// True for a plain, non-empty file name that stays in the current directory: no "/" and no "..".
bool IsPlainFileName(std::string_view name);

}  // namespace n4::companion
