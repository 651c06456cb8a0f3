#!/usr/bin/env bash
# Runs inside the virtual display (see smoke.sh).
set -uo pipefail
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data"
"$N4VEX_SMOKE_EXE" >"$home/out.log" 2>&1 &
pid=$!

# Window ids by exact title (the title is matched as a regular expression, so escape it).
window() {
  local re
  re=$(printf '%s' "$1" | sed 's/[][()\\.*+?^$|{}]/\\&/g')
  xdotool search --name "^$re\$" 2>/dev/null | head -n 1
}
wait_for() {  # wait_for TITLE SECONDS
  for _ in $(seq 1 $(($2 * 4))); do
    id=$(window "$1"); [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}
# Enter typed on the keyboard with the pointer over the window (there is no window manager,
# so the keyboard follows the pointer).
press_return() {
  xdotool mousemove --window "$1" 20 20
  xdotool key Return
}
fail() { echo "smoke: $*"; cat "$home/out.log"; exit 1; }

wait_for "N4 VEX (logo)" 20 >/dev/null || fail "no splash window"
# The update check speaks after ten seconds: without the download companion there is no
# dim.csv, so two information boxes come; each is answered with Enter.
wait_first=20
boxes=0
for _ in 1 2 3; do
  id=$(wait_for "information" "$wait_first") || break
  press_return "$id"
  boxes=$((boxes + 1))
  wait_first=5
  sleep 0.5
done
[ "$boxes" -eq 2 ] || fail "expected the update check's two messages, saw $boxes"
[ -z "$(window error)" ] || fail "an error box appeared"
panel=$(wait_for "N4 VEX" 20) || fail "the control panel did not open"
# "start" is the panel's default button.
press_return "$panel"
wait_for "N4 VEX (orbit)" 20 >/dev/null || fail "tracking did not start"
sleep 3
[ -z "$(window error)" ] || fail "an error box appeared"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "$N4VEX_SMOKE_SHOT" ] && import -window root "$N4VEX_SMOKE_SHOT" 2>/dev/null
echo "smoke: tracking runs"
