#!/usr/bin/env bash
# The run command builds the program and its companions only, then starts the program; the
# build command with no target (the test command's) builds everything. Runs copies of the
# scripts with cmake and the package installer replaced by recorders.
# Usage: run-script.sh <project folder>
set -euo pipefail
src=$(readlink -f "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "run-script: $*"; exit 1; }

mkdir -p "$root/scripts" "$root/bin" "$root/build"
cp "$src/scripts/run.sh" "$src/scripts/build.sh" "$root/scripts/"
echo 'echo install-deps >>"$LOG"' >"$root/scripts/install-deps.sh"
printf '#!/bin/sh\necho "cmake $*" >>"$LOG"\n' >"$root/bin/cmake"
printf '#!/bin/sh\necho "started $*" >>"$LOG"\n' >"$root/build/n4vex"
chmod +x "$root/bin/cmake" "$root/build/n4vex"
export PATH="$root/bin:$PATH" LOG="$root/log"

bash "$root/scripts/run.sh" --at '2021-08-06 00:00:00' || fail "run.sh failed"
builds=$(grep '^cmake --build' "$LOG")
[ "$builds" = "cmake --build build -j$(nproc) --target n4vex netget elsetget" ] ||
  fail "run.sh builds: '$builds'"
[ "$(tail -n 1 "$LOG")" = "started --at 2021-08-06 00:00:00" ] || fail "run.sh did not start the program last: $(cat "$LOG")"
[ "$(head -n 1 "$LOG")" = install-deps ] || fail "run.sh did not install the missing packages first"

: >"$LOG"
bash "$root/scripts/build.sh"
[ "$(grep '^cmake --build' "$LOG")" = "cmake --build build -j$(nproc)" ] || fail "build.sh without targets: $(cat "$LOG")"
echo "run-script: run.sh builds n4vex netget elsetget and starts the program; build.sh builds everything"
