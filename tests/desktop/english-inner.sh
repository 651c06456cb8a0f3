#!/usr/bin/env bash
# Runs inside the virtual display (see english.sh).
set -uo pipefail
test_name="English windows"
source "$(dirname "$0")/drive.sh"
start_wm
reach_tracking env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8
search=$(wait_for "N4 VEX (search)" 1) && fail "a search window without the search"
! grep -q "^n4vex:" "$home/out.log" || fail "the program reported a fault under English"
# The sky window: F2 in the orbit window opens it, F2 in the panel closes it, and the panel's
# sky button (in the landmark's frame at 240 + 2715, 2400 + 240 twips, 375 x 510) opens it.
xdotool windowactivate --sync "$trace" 2>/dev/null
xdotool key F2
wait_for "N4 VEX (sky)  [SGP4]" 10 >/dev/null || fail "F2 in the orbit window opened no sky window"
xdotool windowactivate --sync "$panel" 2>/dev/null
xdotool key F2
sleep 1
[ -z "$(window "N4 VEX (sky)  [SGP4]")" ] || fail "F2 in the panel did not close the sky window"
click "$panel" $(((240 + 2715 + 187) / 15)) $(((2400 + 240 + 255) / 15))
wait_for "N4 VEX (sky)  [SGP4]" 10 >/dev/null || fail "the panel's sky button opened no sky window"
kill "$pid"
pid=
echo "$test_name: tracking reached; the sky window opens by F2 and from the panel"
