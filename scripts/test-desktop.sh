#!/usr/bin/env bash
# Runs after the main suite: the checks of an ordinary desktop's conditions.
# - The whole suite again in a decimal-comma locale (de_DE.UTF-8, made available by
#   scripts/install-deps.sh): the window toolkit adopts the user's locale, so the program's
#   windows, validation, statistics and reports run in it there.
# - The window tests at twice the pixel density (QT_SCALE_FACTOR=2).
# The real program with and without a window manager, and its saved report in both locales,
# are part of the main suite (tests/desktop).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
echo "== the suite in the de_DE.UTF-8 locale"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j"$(nproc)" -LE desktop -E '^smoke_'
echo "== the window tests at scale factor 2"
QT_SCALE_FACTOR=2 build/tests/ui/ui_tests --gtest_brief=1
