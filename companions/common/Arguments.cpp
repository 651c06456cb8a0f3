/*
 * Turns a companion's command line into a request by its argument count and first word, and
 * supplies the version text and a file name check. The operand is passed on unchecked.
 */
#include "common/Arguments.h"

namespace n4::companion {

std::optional<Arguments> ParseArguments(int argc, const char* const* argv) {
  Arguments arguments;
  // The two options are tested before the general one-argument case, which would otherwise take
  // them as operands.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    arguments.request = Request::Help;
  } else if (argc == 2 && std::string_view(argv[1]) == "--version") {
    arguments.request = Request::Version;
  } else if (argc == 2) {
    arguments.operand = argv[1];
  } else if (argc == 4 && std::string_view(argv[1]) == "--source") {
    arguments.source = argv[2];
    arguments.sourceChoice = SourceChoice::Named;
    arguments.operand = argv[3];
  } else if (argc == 4 && std::string_view(argv[1]) == "--test-source") {
    // sourceChoice keeps its Default value here, unlike with --source.
    arguments.source = argv[2];
    arguments.operand = argv[3];
  } else {
    return std::nullopt;
  }
  return arguments;
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " (N4 VEX) " N4VEX_VERSION "\n";
}

// Two dots are refused anywhere, so "a..b" fails too.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace n4::companion
