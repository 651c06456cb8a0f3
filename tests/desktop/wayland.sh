#!/usr/bin/env bash
# The real program on a Wayland desktop: a headless compositor (weston) that runs an X server
# for X11 programs (XWayland). Left to choose, the program runs on X11 there, where it can
# place its windows, and says nothing about it; asked for Wayland (QT_QPA_PLATFORM=wayland)
# it runs natively, shows its windows as Wayland surfaces and says once on stderr that it
# cannot place them. Usage: wayland.sh <n4vex executable>
set -uo pipefail
exe=$(readlink -f "$1")
scratch=$(mktemp -d)
compositor=
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "wayland: $*"
  for log in "$scratch"/*.log; do echo "--- $log"; tail -n 20 "$log"; done
  exit 1
}
# Waits at most 20 s for a line matching pattern in file.
await_line() {  # file pattern
  for _ in $(seq 1 80); do
    grep -aq -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.25
  done
  return 1
}

export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
# The X servers' socket folder, as a desktop session's start makes it: the compositor's X
# server puts its socket there but does not make the folder (on a fresh machine no X server
# has run yet).
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
weston --backend=headless-backend.so --width=1280 --height=1024 --xwayland --socket=n4vex-test \
  --log="$scratch/weston.log" >/dev/null 2>&1 &
compositor=$!
await_line "$scratch/weston.log" "xserver listening on display" || fail "the compositor did not start its X server"
export WAYLAND_DISPLAY=n4vex-test XDG_SESSION_TYPE=wayland
DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$scratch/weston.log" | head -n 1)
export DISPLAY

# Left to choose: X11. Its splash window is an X11 window of the compositor's X server.
"$exe" >"$scratch/x11.log" 2>&1 &
program=$!
splash=
for _ in $(seq 1 80); do
  splash=$(xdotool search --onlyvisible --name '^N4 VEX \(logo\)$' 2>/dev/null | head -n 1)
  [ -n "$splash" ] && break
  kill -0 "$program" 2>/dev/null || fail "the program ended (X11)"
  sleep 0.25
done
[ -n "$splash" ] || fail "no splash window on the X server: the program did not choose X11"
! grep -aq "cannot place its windows" "$scratch/x11.log" || fail "the program said it cannot place its windows on X11"
kill "$program"
wait "$program" 2>/dev/null
program=

# Asked for Wayland: a Wayland window titled as the splash, and the notice once.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$exe" >"$scratch/wayland.log" 2>&1 &
program=$!
await_line "$scratch/wayland.log" 'xdg_toplevel@[0-9]*\.set_title("N4 VEX (logo)")' ||
  fail "no Wayland window titled N4 VEX (logo)"
kill -0 "$program" 2>/dev/null || fail "the program ended (Wayland)"
notice="n4vex: on Wayland the program cannot place its windows, so their layout may not hold (QT_QPA_PLATFORM=xcb runs it under XWayland, where it can)"
[ "$(grep -acxF "$notice" "$scratch/wayland.log")" -eq 1 ] || fail "the notice is not said once on stderr"
echo "wayland: X11 under XWayland when left to choose; natively when asked, with the notice"
