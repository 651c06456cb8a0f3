#!/usr/bin/env bash
# Runs inside the virtual display (see locale-report.sh).
set -uo pipefail
test_name="locale-report ($N4VEX_LANG)"
source "$(dirname "$0")/drive.sh"

# The clock stands at one instant (timers still run), so both runs compute the same positions.
reach_tracking env LANG="$N4VEX_LANG" LC_ALL="$N4VEX_LANG" TZ=Asia/Tokyo \
  FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "2025-10-10 12:00:00"
sleep 2
# "save" on the statistics window: (376, 368) pixels, 81 x 25.
click "$data" 416 380
for _ in $(seq 1 40); do
  report=$(ls "$workdir"/'n4vex$'*.txt 2>/dev/null | head -n 1)
  [ -n "$report" ] && break
  sleep 0.25
done
[ -n "$report" ] || fail "no report was saved"
[ -z "$(window error)" ] || fail "an error box appeared"
sleep 0.5
grep -aq '12801' "$report" || fail "the report does not count the 12801 satellites of the bundled catalogue"
cp "$report" "$N4VEX_REPORT"
echo "$test_name: saved $(basename "$report")"

# Started again on a clock at a fractional pace: the orbit window's title, set after the
# toolkit took the locale, shows the rate with its decimal point.
kill "$pid"
wait "$pid" 2>/dev/null
program_options=(--rate 2.5)
orbit_title="N4 VEX (orbit)  [simulated clock x2.5]"
reach_tracking env LANG="$N4VEX_LANG" LC_ALL="$N4VEX_LANG"
echo "$test_name: the orbit window is titled '$orbit_title'"
