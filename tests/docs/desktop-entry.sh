#!/usr/bin/env bash
# The desktop entry is valid with no hint either: in particular it names one main category,
# so no menu lists the program twice.
# Usage: desktop-entry.sh <desktop entry>
set -uo pipefail
out=$(desktop-file-validate "$1" 2>&1)
status=$?
[ "$status" -eq 0 ] && [ -z "$out" ] || { echo "desktop-entry: $out"; exit 1; }
echo "desktop-entry: valid, without hints"
