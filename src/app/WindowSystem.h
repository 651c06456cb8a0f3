#pragma once
// The window system the program asks its toolkit for. The layout of its five windows needs
// to place them, which a program cannot do on a Wayland desktop; most such desktops also run
// an X server (XWayland), where it can.

#include <functional>
#include <string>
#include <vector>

namespace n4 {

// Reads an environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The toolkit options to add to toolkitArgs (argv[0] and the toolkit's options as given):
// "-platform xcb;wayland" (X11, and Wayland itself should the X server not answer) when the
// session is Wayland (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland), an X server is
// named (DISPLAY) and the user chose no platform (no QT_QPA_PLATFORM, no -platform);
// otherwise none, and the toolkit chooses as usual.
std::vector<std::string> WindowSystemOptions(const std::vector<std::string>& toolkitArgs,
                                             const EnvironmentLookup& environment);

// The line said once on standard error when the program runs on Wayland itself.
inline constexpr const char* kWaylandPlacementNotice =
    "on Wayland the program cannot place its windows, so their layout may not hold "
    "(QT_QPA_PLATFORM=xcb runs it under XWayland, where it can)";

}  // namespace n4
