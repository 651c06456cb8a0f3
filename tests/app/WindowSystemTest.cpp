// The window system the program asks for: X11 on a Wayland desktop with an X server at hand,
// unless the user chose a platform; otherwise the toolkit's own choice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/WindowSystem.h"
#include "orbit/NamedRows.h"

namespace {

// A table of made-up sessions drives one parameterized test of n4::WindowSystemOptions. Each row
// supplies the environment through a lookup callback over its map, so no process variable has to
// be set or restored. The returned options are compared as a whole vector, so an extra, missing or
// reordered option fails the row.
struct SessionRow {
  const char* name;
  std::map<std::string, std::string> environment;
  std::vector<std::string> toolkitArgs;  // after argv[0]
  bool x11;                              // "-platform xcb;wayland" is added
};

class WindowSystem : public testing::TestWithParam<SessionRow> {};

TEST_P(WindowSystem, X11OnlyOnAWaylandDesktopWithAnXServerAndNoChoice) {
  const SessionRow& row = GetParam();
  // The program name takes index 0, so toolkitArgs begin at index 1 as in a real argv.
  std::vector<std::string> args{"n4vex"};
  args.insert(args.end(), row.toolkitArgs.begin(), row.toolkitArgs.end());
  // Answers like getenv: an unset name gives nullptr, a variable set to nothing gives "". The rows
  // wayland_without_x_server and empty_display differ only in this. The pointer belongs to the
  // row's map, which outlives the call.
  const auto options = n4::WindowSystemOptions(args, [&row](const char* name) -> const char* {
    const auto found = row.environment.find(name);
    return found == row.environment.end() ? nullptr : found->second.c_str();
  });
  const std::vector<std::string> expected =
      row.x11 ? std::vector<std::string>{"-platform", "xcb;wayland"} : std::vector<std::string>{};
  EXPECT_EQ(options, expected);
}

// The first false rows each change one thing in wayland_with_xwayland: DISPLAY gone, DISPLAY
// empty, a platform variable added, a platform option added.
INSTANTIATE_TEST_SUITE_P(
    Sessions, WindowSystem,
    testing::Values(
        SessionRow{"wayland_with_xwayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {}, true},
        SessionRow{"session_type_wayland", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}}, {}, true},
        SessionRow{"other_toolkit_options", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {"-style", "fusion"}, true},
        SessionRow{"wayland_without_x_server", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
        SessionRow{"empty_display", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, {}, false},
        SessionRow{"platform_variable", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, {}, false},
        SessionRow{"platform_option", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {"-platform", "wayland"}, false},
        SessionRow{"x11_session", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {}, false},
        SessionRow{"no_session_at_all", {}, {}, false}),
    n4::test::RowName{});

}  // namespace
