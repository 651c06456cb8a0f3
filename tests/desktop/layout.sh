#!/usr/bin/env bash
# Starts the real program in a virtual display, with a window manager that frames its windows
# (openbox) or with none, and checks the layout by the windows' outer frames: the 60-twip
# (4-pixel) gaps of the 1280 x 1024 layout, the design positions of the other layout, a
# minimized window left where it is, and a widened panel pushing the windows to its right;
# windows the window manager minimizes as they open get their size and place when restored.
# Usage: layout.sh <n4vex executable> openbox|openbox-minimized-at-start|none
set -euo pipefail
exe=$(readlink -f "$1")
export N4VEX_EXE="$exe" N4VEX_WM="$2"
exec bash "$(dirname "$0")/../support/on-virtual-display.sh" bash "$(dirname "$0")/layout-inner.sh"
