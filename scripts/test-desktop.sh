#!/usr/bin/env bash
# The checks that need an ordinary desktop's conditions, after the main suite: the number,
# validation, statistics, report and window tests again in a decimal-comma locale (the
# toolkit adopts the user's locale, so the whole program runs in it), and the window tests
# at twice the pixel density. The window-manager and locale runs of the real program are in
# the main suite (tests/desktop).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
echo "== tests in the de_DE.UTF-8 locale"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j"$jobs" -LE desktop \
  -R '^(DecimalComma|ParseNumeric|FormatNumber|LenientNumber|Statistics|Search|Readout|Program|QtToolkit|Panel|Validation|Tracking|Sun)'
echo "== window tests at scale factor 2"
QT_SCALE_FACTOR=2 ctest --test-dir build --output-on-failure -j"$jobs" -LE desktop -R '^(Program|QtToolkit|Picture|Panel)'
