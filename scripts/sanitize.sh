#!/usr/bin/env bash
# Builds the engine tests and the window tests with the address and
# undefined-behaviour sanitizers in build-asan and runs them: a leak, a
# memory error or undefined behaviour fails the run.  Arguments go to both
# test programs (--gtest_filter='Figure*', for one group).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CCACHE_BASEDIR="$PWD"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake --build build-asan -j "$(nproc)" --target engine_tests gui_tests
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
./build-asan/engine_tests "$@"
QT_QPA_PLATFORM=offscreen ./build-asan/gui_tests "$@"
