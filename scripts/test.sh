#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in an optimised build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run() {
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

# The game's libraries shared, so the test programs do not each carry a copy of the game, and line
# tables only (-g1): enough for every stack trace, a fraction of the disk and of the build time.
# The tests share one precompiled header of the test framework (no ccache here to lose by it).
lean=(-DSALON_SHARED=ON -DSALON_TEST_PCH=ON)
run "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lean[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSALON_SANITIZE=ON -DSALON_BENCH=OFF "${lean[@]}" \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1

# --- The browser game, from the first build's pictures and sounds (its web libraries are built once
# into ~/.cache/salon-web and kept), played in headless Chromium by the checks in tests/web, which
# compare it with that build's desktop program.
"$here/scripts/web.sh" --native "$here/build-test" --test
