#!/usr/bin/env bash
# Builds the Debian package of the program and installs it with apt (as root on Debian):
# afterwards N4 VEX is in the desktop's menu, `n4vex` is on the PATH and `man n4vex` works.
# Safe to run again: it rebuilds what changed and reinstalls the package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A build folder of its own without the tests and benchmarks.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DN4VEX_TESTS=OFF -DN4VEX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/n4vex_*.deb
(cd build-package && cpack -G DEB)
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y --reinstall "$(pwd)"/build-package/n4vex_*.deb
