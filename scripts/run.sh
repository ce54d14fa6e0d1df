#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; any arguments
# go to the program (a figure document to open, for instance).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CCACHE_BASEDIR="$PWD"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target animvorlas -j "$(nproc)" >/dev/null
# A window needs a display, unless Qt is told to draw off screen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "animvorlas: no display to show the window on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)" >&2
  exit 1
fi
exec build/animvorlas "$@"
