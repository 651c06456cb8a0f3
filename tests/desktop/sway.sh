#!/usr/bin/env bash
# The real program on a Wayland desktop that can be driven: sway's headless backend with its
# X server (XWayland). The program runs on X11 there; xdotool answers its boxes and presses
# "start" on the X side, and the test checks that tracking runs and that every window's frame
# (measured from the X side: sway announces no frame extents) lies on the screen, at no less
# than its designed size where the screen holds the layout. Sway centres floating windows whatever place a program asks for, so
# the layout's places cannot hold there and are not checked.
# sway will not run as root: as root, the test makes an unprivileged user for it (n4vex-sway),
# which lets root's clients onto its X server (xhost).
# Usage: sway.sh <n4vex executable> [screen size, e.g. 1366x768]
set -uo pipefail
command -v sway >/dev/null && command -v xhost >/dev/null || { echo "sway: sway or xhost missing, skipped"; exit 77; }
export N4VEX_EXE
N4VEX_EXE=$(readlink -f "$1")
size=${2:-1280x1024}
test_name="sway ($size)"
scratch=$(mktemp -d)
chmod 755 "$scratch"
compositor_user=
if [ "$(id -u)" -eq 0 ]; then
  compositor_user=n4vex-sway
  id "$compositor_user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$compositor_user" ||
    { echo "$test_name: cannot make the user $compositor_user"; exit 1; }
fi
runtime="$scratch/runtime"
mkdir -m 700 "$runtime"
[ -n "$compositor_user" ] && chown "$compositor_user" "$runtime"
cat >"$scratch/config" <<EOF
output HEADLESS-1 resolution $size
xwayland force
for_window [class=".*"] floating enable
for_window [app_id=".*"] floating enable
exec sh -c 'xhost +si:localuser:$(id -un) >"\$XDG_RUNTIME_DIR/xhost.log" 2>&1; echo "\$DISPLAY" >"\$XDG_RUNTIME_DIR/display"'
EOF
chmod 644 "$scratch/config"
as_compositor=()
[ -n "$compositor_user" ] && as_compositor=(setpriv --reuid="$compositor_user" --regid="$compositor_user" --clear-groups)
"${as_compositor[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$scratch/config" >"$scratch/sway.log" 2>&1 &
compositor=$!
stop_compositor() {
  kill "$compositor" 2>/dev/null
  wait "$compositor" 2>/dev/null  # its X server ends with it, a moment later
  rm -rf "$scratch"
}
for _ in $(seq 1 80); do
  grep -q "localuser" "$runtime/xhost.log" 2>/dev/null && [ -s "$runtime/display" ] && break
  sleep 0.25
done
if ! [ -s "$runtime/display" ]; then
  echo "$test_name: the compositor did not start its X server"
  tail -n 20 "$scratch/sway.log"
  stop_compositor
  exit 1
fi
export DISPLAY
DISPLAY=$(cat "$runtime/display")
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

source "$(dirname "$0")/drive.sh"
trap 'cleanup; stop_compositor' EXIT
reach_tracking env
read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"
for named in "$panel panel 3615 6630" "$trace orbit 9375 9615" "$zoom zoom 3255 3255" "$data statistics 7095 6135"; do
  read -r id name dw dh <<<"$named"
  read -r x y w h <<<"$(outer "$id")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "the $name window ($x, $y, $w x $h) is not on the ${sw}x$sh screen"
  # On a screen that holds the layout, at no less than its designed size (smaller ones are
  # drawn smaller to fit).
  if [ "$sw" -ge 1280 ] && [ "$sh" -ge 1024 ]; then
    [ "$w" -ge $((dw / 15)) ] && [ "$h" -ge $((dh / 15)) ] || fail "the $name window ($w x $h) is smaller than designed"
  fi
done
sleep 2
[ -z "$(window error)" ] || fail "an error box appeared"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "$test_name: tracking runs on XWayland; every window is on the screen (places are the compositor's)"
