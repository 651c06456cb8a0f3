/*
 * Turns the session's environment variables and the arguments already given into two extra toolkit
 * arguments that prefer X11, or into none.
 */
#include "app/WindowSystem.h"

#include <algorithm>
#include <string_view>

namespace n4 {

std::vector<std::string> WindowSystemOptions(const std::vector<std::string>& toolkitArgs,
                                             const EnvironmentLookup& environment) {
  auto given = [&](const char* name) {
    const char* value = environment(name);
    // A variable set to an empty string counts as not given, just like an unset one.
    return value != nullptr && *value != '\0';
  };
  const char* session = environment("XDG_SESSION_TYPE");
  const bool wayland = given("WAYLAND_DISPLAY") || (session != nullptr && std::string_view(session) == "wayland");
  const bool chosen =
      given("QT_QPA_PLATFORM") || std::find(toolkitArgs.begin(), toolkitArgs.end(), "-platform") != toolkitArgs.end();
  if (!wayland || chosen || !given("DISPLAY")) return {};
  return {"-platform", "xcb;wayland"};
}

}  // namespace n4
