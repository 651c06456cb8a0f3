# Helpers for driving the real program inside a virtual X display, sourced by the desktop
# tests. Expects N4VEX_EXE; sets up a private HOME and working directory and starts nothing
# by itself.
home=$(mktemp -d)
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
workdir="$XDG_DATA_HOME/n4vex"
pid=
wm=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

fail() {
  echo "$test_name: $*"
  [ -f "$home/out.log" ] && cat "$home/out.log"
  exit 1
}

# Window id by exact title (the title is matched as a regular expression, so escape it); a
# shown window only, unless the second argument is "any" (a minimized one too).
window() {
  local re shown=--onlyvisible
  re=$(printf '%s' "$1" | sed 's/[][()\\.*+?^$|{}]/\\&/g')
  [ "${2:-}" = any ] && shown=
  xdotool search $shown --name "^$re\$" 2>/dev/null | head -n 1
}
wait_for() {  # wait_for TITLE SECONDS [any]
  local id
  for _ in $(seq 1 $(($2 * 4))); do
    id=$(window "$1" "${3:-}")
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}
# A click at (x, y) pixels of the window's own area; it also gives the window the focus, with
# a window manager (click to focus) and without one (the focus follows the pointer).
click() {
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}
press_return() {
  click "$1" 4 4
  sleep 0.2
  xdotool key Return
}

# Starts a window manager (openbox) and waits until it manages the screen. The windows whose
# titles are given start minimized (a rule of the window manager's configuration).
start_wm() {
  local rules="" title
  for title in "$@"; do rules+="<application title=\"$title\"><iconic>yes</iconic></application>"; done
  sed "s|<applications>|<applications>$rules|" /etc/xdg/openbox/rc.xml >"$home/openbox.xml"
  openbox --sm-disable --config-file "$home/openbox.xml" >"$home/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 1 120); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.25
  done
  cat "$home/wm.log"
  fail "the window manager did not start"
}

# Starts the program (with the given command prefix, e.g. env or faketime, and the options in
# program_options) and takes it through the splash and the update check to the panel, then
# presses "start". The orbit window is found by orbit_title; the windows titled in
# restore_at_start, which the window manager minimizes when they open, are restored.
program_options=()
orbit_title="N4 VEX (orbit)"
restore_at_start=()
reach_tracking() {
  "$@" "$N4VEX_EXE" "${program_options[@]}" >"$home/out.log" 2>&1 &
  pid=$!
  wait_for "N4 VEX (logo)" 20 >/dev/null || fail "no splash window"
  local answered=0 id
  for _ in $(seq 1 80); do
    if id=$(window "information") && [ -n "$id" ]; then
      press_return "$id"; answered=$((answered + 1)); sleep 0.5
    elif id=$(window "N4 VEX (TLE download)") && [ -n "$id" ]; then
      press_return "$id"; answered=$((answered + 1)); sleep 0.5
    elif [ "$answered" -ge 1 ] && [ -n "$(window "N4 VEX")" ]; then
      break
    else
      sleep 0.5
    fi
    [ -z "$(window error)" ] || fail "an error box appeared"
    kill -0 "$pid" 2>/dev/null || fail "the program ended during start-up"
  done
  panel=$(wait_for "N4 VEX" 20) || fail "the control panel did not open"
  press_return "$panel"  # "start" is the panel's default button
  trace=$(wait_for "$orbit_title" 20) || fail "tracking did not start (no window '$orbit_title')"
  local title
  for title in "${restore_at_start[@]}"; do
    id=$(wait_for "$title" 10 any) || fail "no window '$title'"
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowmap "$id"
  done
  zoom=$(wait_for "N4 VEX (3D zoom)" 10) || fail "no zoom window"
  data=$(wait_for "N4 VEX (data)" 10) || fail "no statistics window"
  sleep 1
}

# Outer frame of a window in pixels, "x y w h": its own area grown by the frame extents the
# window manager announces (none without a window manager).
outer() {
  local info ext l=0 r=0 t=0 b=0 x y w h
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  w=$(sed -n 's/^ *Width: *\([0-9]*\).*/\1/p' <<<"$info")
  h=$(sed -n 's/^ *Height: *\([0-9]*\).*/\1/p' <<<"$info")
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
  if [ -n "$ext" ]; then IFS=', ' read -r l r t b <<<"$ext"; fi
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
