#!/usr/bin/env bash
# Prints what the game weighs as shipped: the program (stripped, as scripts/play.sh runs it) and the
# asset tree the build generates, with the largest kinds and folders.
#   bench/size/size.sh [build-dir]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
assets="$build/assets"
program="$build/app/salon"
[ -d "$assets" ] || { echo "no asset tree at $assets: build first" >&2; exit 1; }
[ -x "$program" ] || { echo "no program at $program: build the salon target first" >&2; exit 1; }

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
strip --strip-all -o "$stripped" "$program"

bytes() { stat -c %s "$1"; }
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }
# Shipped files only: the generators' stamps are build bookkeeping.
asset_bytes=$(find "$assets" -type f ! -name '.*' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
program_bytes=$(bytes "$stripped")

printf '%-28s %12s  %s\n' "program (unstripped)" "$(bytes "$program")" "$(mb "$(bytes "$program")")"
printf '%-28s %12s  %s\n' "program (stripped, shipped)" "$program_bytes" "$(mb "$program_bytes")"
printf '%-28s %12s  %s\n' "assets" "$asset_bytes" "$(mb "$asset_bytes")"
for ext in png ogg wav ttf level meta; do
  n=$(find "$assets" -type f -name "*.$ext" | wc -l)
  [ "$n" -eq 0 ] && continue
  b=$(find "$assets" -type f -name "*.$ext" -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  printf '  %-26s %12s  %s (%d files)\n' "*.$ext" "$b" "$(mb "$b")" "$n"
done
echo "  largest folders:"
find "$assets" -mindepth 1 -type d | while read -r d; do
  printf '%s %s\n' "$(find "$d" -maxdepth 1 -type f ! -name '.*' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')" "${d#"$assets"/}"
done | sort -rn | head -5 | while read -r b d; do printf '    %-40s %10s\n' "$d" "$b"; done
total=$((asset_bytes + program_bytes))
printf '%-28s %12s  %s\n' "shipped total" "$total" "$(mb "$total")"
