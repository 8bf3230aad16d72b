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
# No ccache here, so nothing is lost by compiling in batches (unity) or by the tests' one
# precompiled header of the test framework.
lean=(-DSALON_SHARED=ON -DSALON_TEST_PCH=ON -DSALON_UNITY=ON)
# The game at -O2; the test programs' own code at -O1, which compiles a third faster.
run "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lean[@]}" -DSALON_TEST_CODE_FLAGS=-O1 \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# -Og: the sanitized tests run in two thirds of the time they take at -O0, for a few per cent more
# compile time; -Og keeps the code close enough to the source for the stack traces.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSALON_SANITIZE=ON -DSALON_BENCH=OFF "${lean[@]}" \
  "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1" "-DCMAKE_C_FLAGS_DEBUG=-Og -g1"

# --- The browser game, from the first build's pictures and sounds (its web libraries are built once
# into ~/.cache/salon-web and kept), played in headless Chromium by the checks in tests/web, which
# compare it with that build's desktop program.
"$here/scripts/web.sh" --native "$here/build-test" --test
