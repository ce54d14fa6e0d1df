#!/usr/bin/env bash
# Runs the damaged-document tests under AddressSanitizer and UBSan in a
# build folder of their own (build-sanitize).  Not part of CI: the first
# build takes several minutes on three cores.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CCACHE_BASEDIR=$PWD cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
CCACHE_BASEDIR=$PWD cmake --build build-sanitize -j 3 --target engine_tests
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./build-sanitize/engine_tests --gtest_filter='OpenDamaged*:OpenTest*:MacroFigureTest*:MacRecordTest*'
