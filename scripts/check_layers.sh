#!/usr/bin/env bash
# Fails, naming file, line and include, when an include points backwards across the layers
# (app -> content -> game -> platform), when SDL is included outside platform/backend/sdl, or when
# something other than the program reaches into a backend; inside platform, when a library includes
# one its CMake target does not depend on; inside game, when a folder includes one above it.
# Usage: check_layers.sh [ROOT]   (default: the repository this script lives in)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || { echo "check_layers: no folder '$root'" >&2; exit 2; }

# What each top folder may include besides itself. tests/ and bench/ sit on top of everything.
declare -A allowed=(
  [app]="content game platform"
  [content]="game platform"
  [game]="platform"
  [platform]=""
  [tools]="platform"
)

# The order of game's folders, lowest first. A folder may include folders of a lower rank only; of
# its own rank, only those listed in game_sideways. Each rank builds on the ones below: what is kept
# between screens; the base services (sound, tweens, paint); the buttons; the grown-up gate in front
# of what leads out; the hair and the customer; the level's target and score; the photo that scores
# a look; the run of a level's stages ending in that photo; the tools; the stages and the hints that
# point at their tools; the panels that choose for them; the screens. A folder new to game gets its rank before it includes across.
declare -A game_rank=(
  [state]=0
  [sound]=1 [tween]=1 [paint]=1
  [ui]=2
  [gate]=3
  [hair]=4 [character]=4
  [level]=5
  [photo]=6
  [run]=7
  [handtools]=8 [tools]=8 [talk]=8
  [dressup]=9 [styling]=9 [washing]=9 [hints]=9
  [pickers]=10
  [flow]=11 [select]=11 [album]=11 [online]=11
)
# "from>to" pairs of one rank that may include each other one way.
game_sideways=(
  "washing>styling"  # the mirror steams under the styling stage's dryer
)

bad=0
shown=
report() {  # file line include why
  printf '%s:%s: #include %s: %s\n' "$1" "$2" "$shown" "$4"
  bad=1
}

# A game header counts as a header-only name when no source file of the same name sits beside it.
header_only() { [[ $1 == game/*.hpp && ! -e ${1%.hpp}.cpp ]]; }

check() {  # file line include-target angled(0/1)
  local file=$1 line=$2 inc=$3 angled=$4
  local from=${file%%/*}
  local sdl_ok=0
  if ((angled)); then shown="<$inc>"; else shown="\"$inc\""; fi
  [[ $file == platform/backend/sdl/* ]] && sdl_ok=1
  if [[ $inc =~ ^SDL2?([/_.]|$) ]]; then
    ((sdl_ok)) || report "$file" "$line" "$inc" "only platform/backend/sdl includes SDL"
    return
  fi
  ((angled)) && return  # other system and library headers are not ours to layer
  if [[ $inc == *../* ]]; then
    report "$file" "$line" "$inc" "a path that climbs out of its folder hides which layer it reaches"
    return
  fi
  local to=${inc%%/*}
  [[ -z ${allowed[$to]+x} && $to != tests && $to != bench ]] && return  # a folder-local name
  [[ $from == game && $to == game ]] && { check_game "$file" "$line" "$inc"; return; }
  [[ $to == "$from" && $inc != platform/backend/*/* ]] && return
  if [[ $inc == platform/backend/*/* && $file != platform/backend/* && $from != app ]]; then
    report "$file" "$line" "$inc" "only the program picks a backend"
    return
  fi
  [[ $to == "$from" ]] && return
  if [[ $from == tools ]]; then
    [[ $inc == content/art/* ]] && return
    if [[ $to == game ]] && header_only "$inc"; then return; fi
  fi
  [[ " ${allowed[$from]} " == *" $to "* ]] && return
  if [[ $to == tests || $to == bench ]]; then
    report "$file" "$line" "$inc" "$from may not include test or benchmark code"
  else
    report "$file" "$line" "$inc" "$from may not include $to (app -> content -> game -> platform)"
  fi
}

check_game() {  # file line include
  local a b rest
  rest=${1#game/}; [[ $rest == */* ]] || return; a=${rest%%/*}
  rest=${3#game/}; [[ $rest == */* ]] || return; b=${rest%%/*}
  [[ $a == "$b" ]] && return
  local ra=${game_rank[$a]-} rb=${game_rank[$b]-}
  if [[ -z $ra || -z $rb ]]; then
    [[ -z $ra ]] && b=$a
    report "$1" "$2" "$3" "game/$b has no rank in the order of game's folders (check_layers.sh)"
    return
  fi
  ((ra > rb)) && return
  if ((ra == rb)); then
    local p
    for p in "${game_sideways[@]}"; do [[ $p == "$a>$b" ]] && return; done
    report "$1" "$2" "$3" "game/$a may not include game/$b, of its own rank, unless listed in game_sideways"
    return
  fi
  report "$1" "$2" "$3" "game/$a may not include game/$b, which stands above it in the order of game's folders"
}

# Inside platform each folder is a library: it may include only the libraries its CMake target
# depends on, directly or through them (the DEPS of its salon_library call).
declare -A lib_deps=() lib_dir=()
while IFS= read -r cm; do
  dir=${cm%/CMakeLists.txt}
  text=$(tr '\n' ' ' < "$cm")
  [[ $text =~ salon_library\(([A-Za-z0-9_]+)[^\)]*DEPS([^\)]*)\) ]] || continue
  lib_dir[${BASH_REMATCH[1]}]=$dir
  lib_deps[$dir]=${BASH_REMATCH[2]}
done < <(find platform -name CMakeLists.txt 2>/dev/null | sort)

# The library folder a platform path belongs to: the deepest folder with a salon_library.
lib_of() {
  local d=${1%/*}
  while [[ $d == platform/* ]]; do
    [[ -n ${lib_deps[$d]+x} ]] && { printf '%s' "$d"; return; }
    d=${d%/*}
  done
}

reaches() {  # from-dir to-dir
  local seen=" $1 " todo=("$1") d t
  while ((${#todo[@]})); do
    d=${todo[0]}; todo=("${todo[@]:1}")
    [[ $d == "$2" ]] && return 0
    for t in ${lib_deps[$d]}; do
      [[ -n ${lib_dir[$t]+x} ]] || continue
      [[ $seen == *" ${lib_dir[$t]} "* ]] && continue
      seen+="${lib_dir[$t]} "; todo+=("${lib_dir[$t]}")
    done
  done
  return 1
}

check_platform() {  # file line include
  local a b
  a=$(lib_of "$1"); b=$(lib_of "$3")
  [[ -z $a || -z $b || $a == "$b" ]] && return
  reaches "$a" "$b" || { shown="\"$3\""; report "$1" "$2" "$3" "${a#platform/} does not depend on ${b#platform/} (its CMake DEPS)"; }
}
for top in app content game platform tools; do
  [[ -d $top ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      inc=${BASH_REMATCH[1]}
      check "$file" "$line" "$inc" 0
      [[ $file == platform/* && $inc == platform/* ]] && check_platform "$file" "$line" "$inc"
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      check "$file" "$line" "${BASH_REMATCH[1]}" 1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$top" \
             --include='*.hpp' --include='*.cpp' --include='*.h' --include='*.cc' --include='*.inl')
done

if ((bad)); then
  echo "check_layers: includes point backwards across the layers (see above)" >&2
  exit 1
fi
echo "check_layers: every include points down the layers"
