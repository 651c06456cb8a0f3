#!/usr/bin/env bash
# Runs a command on a new virtual display of 1280 x 1024 pixels, or of the size N4VEX_SCREEN
# gives ("1366x768").
#   on-virtual-display.sh COMMAND [ARG...]
# The server never resets (-noreset): by default it resets whenever its last client leaves,
# and a client connecting during the reset is refused, so a short-lived client (the check
# below, xdotool, xwininfo) could make the next one fail to open the display.
# xvfb-run -a hands out a free display number and waits for its server, but that server can
# still fail to answer (seen when a server of the same number was going away at that moment).
# The command starts only once the display answers; if it never does, a new display is tried,
# three times at most. The command's own exit status is passed on.
set -uo pipefail
unreachable=97
for attempt in 1 2 3; do
  xvfb-run -a -s "-screen 0 ${N4VEX_SCREEN:-1280x1024}x24 -noreset" bash -c \
    'for _ in $(seq 1 20); do xdpyinfo >/dev/null 2>&1 && exec "$@"; sleep 0.25; done; exit '$unreachable \
    on-virtual-display "$@"
  status=$?
  [ "$status" -eq "$unreachable" ] || exit "$status"
  echo "on-virtual-display: the virtual display did not answer (attempt $attempt of 3)" >&2
  sleep 1
done
exit 1
