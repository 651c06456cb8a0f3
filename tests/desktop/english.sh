#!/usr/bin/env bash
# Starts the real program in a virtual display under an English locale, with a window manager,
# and drives it like a user through the splash, the update check's messages and the panel to
# tracking; the program must find its English catalogue (a missing one is reported on standard error).
# There the sky window opens and closes by F2 and opens from the panel's sky button.
# Usage: english.sh <n4vex executable>
set -euo pipefail
exe=$(readlink -f "$1")
export N4VEX_EXE="$exe"
exec bash "$(dirname "$0")/../support/on-virtual-display.sh" bash "$(dirname "$0")/english-inner.sh"
