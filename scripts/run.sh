#!/usr/bin/env bash
# Installs what is missing, builds the program and its companions (nothing else: the tests
# and benchmarks are built by scripts/test.sh), and starts it on the bundled data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh n4vex netget elsetget
exec ./build/n4vex "$@"
