#!/usr/bin/env bash
# Runs the damaged-document tests under AddressSanitizer and UBSan in a
# build folder of their own (build-sanitize).  Not part of CI: the first
# build takes several minutes on three cores.
#
# The round trip (open, save, open the saved file as a file handed to the
# program, save again, drag one free point and save) runs over the
# documents the tests write, the shipped figures, the elements the writer
# could not write back and the damaged documents of tests/data/damaged,
# each damaged ROUND_TRIPS ways (100 by default: values no figure has,
# non-finite and extreme numbers among them, dropped attributes, copied
# and removed elements, axes of no usable view, characters XML does not
# allow).  The damaged documents include those of faults once found (a
# segment without identifiers, a vertex listed again at the top, a sector
# with two vertices).  It prints how many documents opened, how many were
# refused with one message, how many round trips gave two equal texts, how
# many second saves differed from the first, and how many of the saved
# files were well-formed UTF-8 XML; a second save that differs from the
# first is a fault, and the script fails.  The named damaged documents and
# the saves on a full disk run as well.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CCACHE_BASEDIR=$PWD cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
CCACHE_BASEDIR=$PWD cmake --build build-sanitize -j 3 --target engine_tests
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ANIMVORLAS_ROUND_TRIPS="${ROUND_TRIPS:-100}" \
  ./build-sanitize/engine_tests \
  --gtest_filter='OpenDamaged*:OpenTest*:MacroFigureTest*:MacRecordTest*:RoundTripTest*:DamagedCases*:SafeSave*' \
  | tee build-sanitize/fuzz.log || status=$?
summary=$(grep '^round trips:' build-sanitize/fuzz.log || true)
echo "$summary"
unequal=$(sed -n 's/.* \([0-9][0-9]*\) second saves that differ from the first.*/\1/p' <<<"$summary")
if [ "${unequal:-1}" != 0 ]; then
  echo "fuzz-documents: ${unequal:-an unknown number of} second saves differ from the first" >&2
  exit 1
fi
exit "${status:-0}"
