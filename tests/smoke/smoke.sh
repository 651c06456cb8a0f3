#!/usr/bin/env bash
# Starts the real program under a virtual X display on the bundled data, answers the update
# check's messages, presses "start" and checks that tracking runs with no error box and no
# crash. Usage: smoke.sh <n4vex executable> [screenshot.png]
set -euo pipefail
exe=$(readlink -f "$1")
shot=${2:-}
export N4VEX_SMOKE_EXE="$exe" N4VEX_SMOKE_SHOT="$shot"
exec bash "$(dirname "$0")/../support/on-virtual-display.sh" bash "$(dirname "$0")/smoke-inner.sh"
