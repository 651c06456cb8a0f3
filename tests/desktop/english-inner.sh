#!/usr/bin/env bash
# Runs inside the virtual display (see english.sh).
set -uo pipefail
test_name="English windows"
source "$(dirname "$0")/drive.sh"
start_wm
reach_tracking env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8
search=$(wait_for "N4 VEX (search)" 1) && fail "a search window without the search"
! grep -q "^n4vex:" "$home/out.log" || fail "the program reported a fault under English"
kill "$pid"
pid=
echo "$test_name: tracking reached"
