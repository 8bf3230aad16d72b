#!/usr/bin/env bash
# Fails, naming file, line and include, when an include points backwards across the layers
# (app -> content -> game -> platform), when SDL is included outside platform/backend/sdl, or when
# something other than the program reaches into a backend.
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

for top in app content game platform tools; do
  [[ -d $top ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      check "$file" "$line" "${BASH_REMATCH[1]}" 0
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
