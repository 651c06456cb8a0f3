#!/usr/bin/env bash
# Runs the real program twice on a stopped clock, in the C locale and in a decimal-comma
# locale (de_DE.UTF-8), saves the statistics report in each and checks that the two reports
# are the same bytes; in each locale the program started at a fractional --rate shows it
# with a decimal point in the orbit window's title. Usage: locale-report.sh <n4vex executable>
set -euo pipefail
exe=$(readlink -f "$1")
locale -a | grep -qix 'de_DE\.utf-\?8' || { echo "locale-report: de_DE.UTF-8 is not installed (scripts/install-deps.sh)"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for lang in C de_DE.UTF-8; do
  N4VEX_EXE="$exe" N4VEX_LANG="$lang" N4VEX_REPORT="$out/$lang.txt" \
    bash "$(dirname "$0")/../support/on-virtual-display.sh" bash "$(dirname "$0")/locale-report-inner.sh"
done
cmp "$out/C.txt" "$out/de_DE.UTF-8.txt" || { echo "locale-report: the reports differ"; diff -a "$out/C.txt" "$out/de_DE.UTF-8.txt" | head -20; exit 1; }
echo "locale-report: identical reports ($(wc -c <"$out/C.txt") bytes)"
