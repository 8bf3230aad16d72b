#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed to the game.
#
# The game that runs is build/dist/salon: the optimised build with its debug information split off
# into build/symbols/salon.debug, which is kept for reading crash reports and never shipped. The
# code is the same bytes at the same addresses, so a report's frames, less its "program base",
# name their lines with: addr2line -f -C -e build/symbols/salon.debug 0x<frame - base>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_TESTS=OFF -DSALON_BENCH=OFF >/dev/null
cmake --build "$here/build" --target salon salon_assets

built="$here/build/app/salon"
shipped="$here/build/dist/salon"
symbols="$here/build/symbols/salon.debug"
if [ ! -e "$shipped" ] || [ "$built" -nt "$shipped" ]; then
  mkdir -p "$(dirname "$shipped")" "$(dirname "$symbols")"
  objcopy --only-keep-debug "$built" "$symbols"
  # The link names the symbols file by its name and checksum, so debuggers find it on their own.
  objcopy --strip-all --add-gnu-debuglink="$symbols" "$built" "$shipped.partial"
  mv "$shipped.partial" "$shipped"
fi
# build/dist sits beside build/assets: the game finds its pictures and sounds one folder up.
exec "$shipped" "$@"
