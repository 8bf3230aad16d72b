#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_TESTS=OFF -DSALON_BENCH=OFF >/dev/null
cmake --build "$here/build" --target salon
exec "$here/build/app/salon" "$@"
