#!/usr/bin/env bash
# Configures the build in build/ and builds the targets named (the program's own:
# n4vex netget elsetget), or everything (program, companions, tests, benchmarks) when none is.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
if (($#)); then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
