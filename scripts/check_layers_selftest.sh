#!/usr/bin/env bash
# Proves check_layers.sh catches what it is for: plants good and bad includes in a scratch tree and
# expects exactly the bad ones reported, by file and line, and a failing exit.
set -uo pipefail
checker="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

plant() {  # path, then the file's lines
  local path=$tree/$1; shift
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}

# Allowed: each layer reaching down, SDL in its backend, the program picking a backend, tools using
# the art layout and a game header of names; inside game, a folder reaching a lower one and a listed
# include between two of one rank.
plant app/main.cpp '#include "content/scenes/Salon.hpp"' '#include "game/hair/Hair.hpp"' \
  '#include "platform/backend/sdl/SdlBackend.hpp"' '#include <vector>'
plant content/scenes/Salon.cpp '#include "content/scenes/Salon.hpp"' '#include "game/hair/Hair.hpp"' \
  '#include "platform/core/World.hpp"'
plant game/hair/Hair.cpp '#include "game/hair/Hair.hpp"' '#include "platform/core/World.hpp"' '#include "Local.hpp"'
plant game/hair/Hair.hpp '#pragma once'
plant game/hair/Paths.hpp '#pragma once'
plant game/hair/Cut.cpp '#include "game/state/Keys.hpp"' '#include "game/hair/Hair.hpp"'
plant game/washing/Steam.cpp '#include "game/styling/Dryer.hpp"' '#include "game/hair/Hair.hpp"'
plant platform/backend/sdl/SdlBackend.cpp '#include <SDL.h>' '#include "platform/backend/Backend.hpp"'
plant tools/artgen/main.cpp '#include "content/art/Layout.hpp"' '#include "game/hair/Paths.hpp"' \
  '#include "platform/core/Log.hpp"'
plant platform/core/CMakeLists.txt 'salon_library(salon_core SOURCES World.cpp' '  DEPS Threads::Threads)'
plant platform/physics/CMakeLists.txt 'salon_library(salon_physics SOURCES Physics.cpp DEPS salon_core)'
plant platform/input/CMakeLists.txt 'salon_library(salon_input SOURCES Input.cpp DEPS salon_physics)'
plant platform/input/Input.cpp '#include "platform/core/World.hpp"' '#include "platform/physics/Physics.hpp"'
plant tests/any/AnyTest.cpp '#include "app/main.hpp"' '#include <SDL.h>'

clean_out=$(bash "$checker" "$tree" 2>&1)
clean_rc=$?
[[ $clean_rc == 0 ]] || fail "a clean tree failed the check (exit $clean_rc): $clean_out"

# Each bad include on its own line, so the report can be matched by file and line.
plant game/hair/Bad.cpp '#include "platform/core/World.hpp"' '#include "content/scenes/Salon.hpp"'
plant platform/core/Bad.cpp '// fine' '#include "game/hair/Hair.hpp"' '#include <SDL2/SDL_timer.h>' \
  '#include "platform/backend/sdl/SdlBackend.hpp"'
plant content/Bad.cpp '#include "app/main.hpp"'
plant game/flow/Bad.hpp '  #  include "../../content/scenes/Salon.hpp"'
plant tools/artgen/Bad.cpp '#include "game/hair/Hair.hpp"' '#include "content/scenes/Salon.hpp"'
plant platform/render/Bad.cpp '#include "tests/support/TestWorld.hpp"'
plant platform/physics/Bad.cpp '#include "platform/core/World.hpp"' '#include "platform/input/Input.hpp"'
# Inside game: up the order, sideways unlisted (the listed pair the other way), a folder with no rank.
plant game/state/Bad.cpp '#include "game/state/Keys.hpp"' '#include "game/hair/Hair.hpp"'
plant game/styling/Bad.cpp '#include "game/washing/Steam.hpp"'
plant game/newfolder/Bad.cpp '#include "game/hair/Hair.hpp"'
expected=(
  'game/hair/Bad.cpp:2: #include "content/scenes/Salon.hpp"'
  'platform/core/Bad.cpp:2: #include "game/hair/Hair.hpp"'
  'platform/core/Bad.cpp:3: #include <SDL2/SDL_timer.h>'
  'platform/core/Bad.cpp:4: #include "platform/backend/sdl/SdlBackend.hpp"'
  'content/Bad.cpp:1: #include "app/main.hpp"'
  'game/flow/Bad.hpp:1: #include "../../content/scenes/Salon.hpp"'
  'tools/artgen/Bad.cpp:1: #include "game/hair/Hair.hpp"'
  'tools/artgen/Bad.cpp:2: #include "content/scenes/Salon.hpp"'
  'platform/render/Bad.cpp:1: #include "tests/support/TestWorld.hpp"'
  'platform/physics/Bad.cpp:2: #include "platform/input/Input.hpp"'
  'game/state/Bad.cpp:2: #include "game/hair/Hair.hpp": game/state may not include game/hair, which stands above'
  'game/styling/Bad.cpp:1: #include "game/washing/Steam.hpp": game/styling may not include game/washing, of its own rank'
  'game/newfolder/Bad.cpp:1: #include "game/hair/Hair.hpp": game/newfolder has no rank'
)

out=$(bash "$checker" "$tree" 2>&1)
rc=$?
[[ $rc == 1 ]] || fail "planted bad includes gave exit $rc, not 1"
for e in "${expected[@]}"; do
  grep -qF -- "$e" <<<"$out" || fail "not reported: $e"
done
reported=$(grep -c '#include' <<<"$out")
[[ $reported == "${#expected[@]}" ]] || fail "reported $reported includes, planted ${#expected[@]} bad ones:"$'\n'"$out"

missing_out=$(bash "$checker" "$tree/no-such-folder" 2>&1)
[[ $? == 2 ]] || fail "a missing folder did not fail with exit 2: $missing_out"

if ((failures)); then
  echo "check_layers self-test: $failures failed"
  exit 1
fi
echo "check_layers self-test: the planted bad includes were all reported, the good ones were not"
