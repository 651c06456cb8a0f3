#!/usr/bin/env bash
# Runs inside the virtual display (see fit.sh).
set -uo pipefail
test_name="fit to $N4VEX_SCREEN (scale ${QT_SCALE_FACTOR:-1})"
source "$(dirname "$0")/drive.sh"

start_wm
reach_tracking env
read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"

for named in "$panel panel" "$trace orbit" "$zoom zoom" "$data statistics"; do
  read -r id name <<<"$named"
  read -r x y w h <<<"$(outer "$id")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "the $name window starts at ($x, $y), above or left of the screen"
  [ "$x" -lt "$sw" ] && [ "$y" -lt "$sh" ] || fail "the $name window starts at ($x, $y), off the ${sw}x$sh screen"
  if [ "$w" -le "$sw" ]; then [ $((x + w)) -le "$sw" ] || fail "the $name window ($x, $y, $w x $h) reaches past the right edge"; fi
  if [ "$h" -le "$sh" ]; then [ $((y + h)) -le "$sh" ] || fail "the $name window ($x, $y, $w x $h) reaches past the bottom edge"; fi
done

# The panel is the topmost of the program's windows (the window manager's stacking order,
# bottom to top).
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# *//; s/, */ /g')
top=
for id in $stacking; do
  for ours in "$panel" "$trace" "$zoom" "$data"; do [ $((id)) -eq "$ours" ] && top=$ours; done
done
[ "$top" = "$panel" ] || fail "the panel is not above the other windows (stacking: $stacking)"

[ -n "${N4VEX_SCREENSHOT:-}" ] && import -window root "$N4VEX_SCREENSHOT"
[ -z "$(window error)" ] || fail "an error box appeared"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "$test_name: every window starts on the screen, the panel on top"
