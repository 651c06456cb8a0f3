#!/usr/bin/env bash
# Runs inside the virtual display (see layout.sh).
set -uo pipefail
test_name="layout ($N4VEX_WM)"
source "$(dirname "$0")/drive.sh"

case "$N4VEX_WM" in
  openbox) start_wm ;;
  openbox-minimized-at-start)
    restore_at_start=("N4 VEX (data)" "N4 VEX (3D zoom)")
    start_wm "${restore_at_start[@]}"
    ;;
esac
reach_tracking env

# Expects window $1 (named $2) at outer left $3, top $4.
expect_at() {
  local x y w h
  read -r x y w h <<<"$(outer "$1")"
  [ "$x" -eq "$3" ] && [ "$y" -eq "$4" ] || fail "$2 at ($x, $y), expected ($3, $4)"
}
# The 1280 x 1024 layout, from the real outer sizes of the panel and the orbit window.
check_sxga() {
  local px py pw ph tx ty tw th
  read -r px py pw ph <<<"$(outer "$panel")"
  read -r tx ty tw th <<<"$(outer "$trace")"
  [ "$px" -eq 19 ] && [ "$py" -eq 63 ] || fail "$1: panel at ($px, $py), expected (19, 63)"
  expect_at "$data" "$1: statistics window" 19 $((py + ph + 4))
  expect_at "$trace" "$1: orbit window" $((px + pw + 4)) 32
  expect_at "$zoom" "$1: zoom window" $((px + pw + tw - 272)) $((ty + th + 4))
}
check_design() {
  expect_at "$panel" "$1: panel" 19 63
  expect_at "$trace" "$1: orbit window" 378 32
  expect_at "$zoom" "$1: zoom window" 741 396
  expect_at "$data" "$1: statistics window" 29 320
}
# chkMonSize, on the orbit window at (352, 576) pixels, 145 x 17.
toggle_layout() {
  click "$trace" 360 584
  sleep 1
}

check_sxga "at the start of tracking"
if [ "$N4VEX_WM" = openbox-minimized-at-start ]; then
  # Restored, the windows have the size asked for with the frame they got meanwhile: the
  # inner area their controls need (the design size less the frame would be smaller).
  for expected in "$data statistics 473 393" "$zoom zoom 215 209"; do
    read -r id name ew eh <<<"$expected"
    read -r iw ih <<<"$(xwininfo -id "$id" | sed -n 's/^ *\(Width\|Height\): *\([0-9]*\).*/\2/p' | paste -sd' ')"
    [ "$iw" -eq "$ew" ] && [ "$ih" -eq "$eh" ] || fail "$name window restored at $iw x $ih inside, expected $ew x $eh"
  done
fi
read -r _ _ pw0 _ <<<"$(outer "$panel")"
read -r ww0 hh0 <<<"$(xwininfo -id "$panel" | sed -n 's/^ *\(Width\|Height\): *\([0-9]*\).*/\2/p' | paste -sd' ')"

toggle_layout
check_design "unchecked"
toggle_layout
check_sxga "checked again"

# The user widens the panel by 40 pixels: the checked layout follows its real width.
xdotool windowsize --sync "$panel" $((ww0 + 40)) "$hh0" 2>/dev/null || xdotool windowsize "$panel" $((ww0 + 40)) "$hh0"
sleep 1
read -r _ _ pw1 _ <<<"$(outer "$panel")"
[ "$pw1" -eq $((pw0 + 40)) ] || fail "the panel could not be widened ($pw0 -> $pw1)"
toggle_layout
toggle_layout
check_sxga "widened panel"

# The panel cannot be made smaller than its controls need (225 x 425 pixels inside).
xdotool windowsize "$panel" 60 60
sleep 1
read -r iw ih <<<"$(xwininfo -id "$panel" | sed -n 's/^ *\(Width\|Height\): *\([0-9]*\).*/\2/p' | paste -sd' ')"
[ "$iw" -ge 225 ] && [ "$ih" -ge 425 ] || fail "the panel shrank to $iw x $ih pixels"

if [ "$N4VEX_WM" != none ]; then
  # A minimized window stays where it is while the others follow the layout.
  read -r dx dy _ _ <<<"$(outer "$data")"
  xdotool windowminimize --sync "$data"
  toggle_layout
  expect_at "$trace" "minimized statistics window: orbit window" 378 32
  xdotool windowactivate --sync "$data" 2>/dev/null || xdotool windowmap "$data"
  sleep 1
  expect_at "$data" "minimized statistics window" "$dx" "$dy"
fi

[ -z "$(window error)" ] || fail "an error box appeared"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "$test_name: outer frames hold the layout"
