#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on a screen smaller than its
# 1280 x 1024 layout and checks that every window's outer frame starts on the screen (one
# taller or wider than the screen with its top left corner on it), that no two frames overlap
# (the windows drawn at the scale that fits) and that the panel is above the other windows. Optionally saves a picture of the screen (N4VEX_SCREENSHOT).
# Usage: fit.sh <n4vex executable> <screen size, e.g. 1366x768> [scale factor]
set -euo pipefail
exe=$(readlink -f "$1")
export N4VEX_EXE="$exe" N4VEX_SCREEN="$2"
[ -n "${3:-}" ] && export QT_SCALE_FACTOR="$3"
exec bash "$(dirname "$0")/../support/on-virtual-display.sh" bash "$(dirname "$0")/fit-inner.sh"
