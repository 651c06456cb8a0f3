#!/usr/bin/env bash
# The hardening part of the test command, run after the ordinary build and tests:
#   1. the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/,
#      line tables only for debugging: reports name file and line, and the build is much quicker),
#      run with every report fatal;
#   2. the fuzz targets of the file readers (clang + libFuzzer, build-fuzz/), each run for a few
#      seconds from its seed corpus in fuzz/corpus/, after replaying the inputs that once
#      crashed (fuzz/regressions/);
#   3. a thousand drawing cycles on 30000 satellites, failing if memory, file descriptors or
#      Qt objects grow after the hundredth (bench_longrun from the ordinary build).
# FUZZ_SECONDS sets the time of each fuzz run (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
started=$SECONDS

echo "== sanitizer build (build-asan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DN4VEX_SANITIZE=ON -DN4VEX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
echo "sanitizer build and tests: $((SECONDS - started)) s"

echo "== fuzz targets (build-fuzz)"
fuzz_started=$SECONDS
targets=(fuzz_catalogue fuzz_globe fuzz_dimcsv fuzz_numbers fuzz_elementdata fuzz_omm fuzz_sgp4 fuzz_translations
         fuzz_settings fuzz_commandline)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DN4VEX_FUZZ=ON -DN4VEX_GUI=OFF -DN4VEX_TESTS=OFF -DN4VEX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
for t in "${targets[@]}"; do
  if [ -d "fuzz/regressions/$t" ]; then
    build-fuzz/"$t" fuzz/regressions/"$t"/* 2>&1 | tail -n 1  # each input once
  fi
  # New inputs go to a scratch copy; the committed corpus stays as it is.
  work="build-fuzz/corpus/$t"
  rm -rf "$work" && mkdir -p "$work"
  rm -f "build-fuzz/$t"-*
  log="build-fuzz/$t.log"
  # A crash, a hang or a memory blow-up ends the run with a non-zero status and leaves the
  # input behind as build-fuzz/<target>-crash-* (or -timeout-*, -oom-*).
  seeds=(fuzz/corpus/"$t")
  # The translation reader starts from the catalogues this build compiled as well.
  if [ "$t" = fuzz_translations ]; then seeds+=(build-fuzz/translations); fi
  if ! build-fuzz/"$t" -max_total_time="${FUZZ_SECONDS:-8}" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/$t-" -print_final_stats=1 "$work" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$t: failed, input kept as build-fuzz/$t-*" >&2
    exit 1
  fi
  echo "$t: $(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log")s, $(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)"
done
echo "fuzz targets: $((SECONDS - fuzz_started)) s"

echo "== long run (1000 cycles)"
build/bench/bench_longrun 1000
echo "hardening: $((SECONDS - started)) s"
