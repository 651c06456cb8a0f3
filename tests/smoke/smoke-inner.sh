#!/usr/bin/env bash
# Runs inside the virtual display (see smoke.sh).
set -uo pipefail
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
"$N4VEX_SMOKE_EXE" >"$home/out.log" 2>&1 &
pid=$!

# Window ids by exact title (the title is matched as a regular expression, so escape it).
window() {
  local re
  re=$(printf '%s' "$1" | sed 's/[][()\\.*+?^$|{}]/\\&/g')
  xdotool search --onlyvisible --name "^$re\$" 2>/dev/null | head -n 1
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
# The update check speaks after ten seconds. Without a network the download companion
# leaves no dim.csv and two information boxes come; with one, the download prompt may come
# instead. Each is answered with Enter ("no" is the prompt's default button).
wait_for "N4 VEX (logo)" 1 >/dev/null && sleep 9
answered=0
for _ in $(seq 1 60); do
  if id=$(window "information") && [ -n "$id" ]; then
    press_return "$id"; answered=$((answered + 1)); sleep 0.5
  elif id=$(window "N4 VEX (TLE download)") && [ -n "$id" ]; then
    press_return "$id"; answered=$((answered + 1)); sleep 0.5
  elif [ -n "$(window "N4 VEX")" ]; then
    break
  else
    sleep 0.5
  fi
  [ -z "$(window error)" ] || fail "an error box appeared"
  kill -0 "$pid" 2>/dev/null || fail "the program ended during the update check"
done
[ "$answered" -ge 1 ] || fail "the update check said nothing"
panel=$(wait_for "N4 VEX" 20) || fail "the control panel did not open"
# "start" is the panel's default button.
press_return "$panel"
wait_for "N4 VEX (orbit)" 20 >/dev/null || fail "tracking did not start"
sleep 3
[ -z "$(window error)" ] || fail "an error box appeared"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "$N4VEX_SMOKE_SHOT" ] && import -window root "$N4VEX_SMOKE_SHOT" 2>/dev/null
echo "smoke: tracking runs"
