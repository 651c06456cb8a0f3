#!/usr/bin/env bash
# Runs inside the virtual display (see fit.sh).
set -uo pipefail
test_name="fit to $N4VEX_SCREEN (scale ${QT_SCALE_FACTOR:-1})"
source "$(dirname "$0")/drive.sh"

start_wm
reach_tracking env
if [ -n "${N4VEX_SCREENSHOT:-}" ]; then sleep 2; import -window root "$N4VEX_SCREENSHOT"; fi
read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"

frames=()
for named in "$panel panel" "$trace orbit" "$zoom zoom" "$data statistics"; do
  read -r id name <<<"$named"
  read -r x y w h <<<"$(outer "$id")"
  frames+=("$name $x $y $w $h")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "the $name window starts at ($x, $y), above or left of the screen"
  [ "$x" -lt "$sw" ] && [ "$y" -lt "$sh" ] || fail "the $name window starts at ($x, $y), off the ${sw}x$sh screen"
  if [ "$w" -le "$sw" ]; then [ $((x + w)) -le "$sw" ] || fail "the $name window ($x, $y, $w x $h) reaches past the right edge"; fi
  if [ "$h" -le "$sh" ]; then [ $((y + h)) -le "$sh" ] || fail "the $name window ($x, $y, $w x $h) reaches past the bottom edge"; fi
done

# Down to the least scale the windows are drawn at, they fit side by side: no two frames
# share a pixel.
if [ "${N4VEX_EXPECT_OVERLAP:-0}" != 1 ]; then
  for ((i = 0; i < ${#frames[@]}; ++i)); do
    for ((j = i + 1; j < ${#frames[@]}; ++j)); do
      read -r n1 x1 y1 w1 h1 <<<"${frames[i]}"
      read -r n2 x2 y2 w2 h2 <<<"${frames[j]}"
      if [ "$x1" -lt $((x2 + w2)) ] && [ "$x2" -lt $((x1 + w1)) ] && [ "$y1" -lt $((y2 + h2)) ] && [ "$y2" -lt $((y1 + h1)) ]; then
        fail "the $n1 window ($x1, $y1, $w1 x $h1) and the $n2 window ($x2, $y2, $w2 x $h2) overlap"
      fi
    done
  done
fi

# The panel is the topmost of the program's windows (the window manager's stacking order,
# bottom to top).
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# *//; s/, */ /g')
top=
for id in $stacking; do
  for ours in "$panel" "$trace" "$zoom" "$data"; do [ $((id)) -eq "$ours" ] && top=$ours; done
done
[ "$top" = "$panel" ] || fail "the panel is not above the other windows (stacking: $stacking)"

printf "%s\n" "${frames[@]}"
[ -z "$(window error)" ] || fail "an error box appeared"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "$test_name: every window starts on the screen, the panel on top"
