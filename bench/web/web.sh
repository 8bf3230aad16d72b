#!/bin/sh
# The browser game's budgets in headless Chromium, from a local server: what the page downloads
# (raw and gzip -9, by file), the time from the page's opening to its first frame, and the CPU time
# of the program's frames in a scripted level (the program's own --frame-stats line, timed inside
# the program), for each way of drawing and as the program chooses.
# Runs in real time (a headless browser's virtual time stops the page's clocks inside a task); one
# more run under virtual time, as scripts/web.sh --check does, for its first frame.
# Usage: bench/web/web.sh [--build] [DIST]   (DIST: build-web/dist, built by scripts/web.sh when
# missing or with --build). SALON_WEB_BENCH_INPUT names the script (default scissors.input),
# SALON_WEB_BENCH_SECONDS its length in game time (default 6), SALON_WEB_BENCH_RUNS how many runs
# each figure is the median of (default 3: the machine may be busy with other work).
set -eu
source=$(cd "$(dirname "$0")/../.." && pwd)
build=0
if [ "${1:-}" = --build ]; then build=1; shift; fi
dist=${1:-$source/build-web/dist}
input=${SALON_WEB_BENCH_INPUT:-scissors.input}
seconds=${SALON_WEB_BENCH_SECONDS:-6}
runs=${SALON_WEB_BENCH_RUNS:-3}
if [ "$build" = 1 ] || [ ! -f "$dist/salon.wasm" ]; then "$source/scripts/web.sh" >/dev/null; fi
[ -f "$dist/salon.wasm" ] || { echo "web.sh: no build in $dist" >&2; exit 1; }
dist=$(cd "$dist" && pwd)

# Budgets.
download_budget=6000000
first_budget=1500
busiest_budget=8
longest_budget=50

echo "download (the input scripts beside the page are test aids, not counted):"
total_raw=0
total_gz=0
for f in $(cd "$dist" && find . -type f ! -name '*.input' | sed 's|^\./||' | sort); do
    raw=$(wc -c <"$dist/$f")
    gz=$(gzip -9c "$dist/$f" | wc -c)
    total_raw=$((total_raw + raw))
    total_gz=$((total_gz + gz))
    printf '  %-28s %9d raw %9d gzip\n' "$f" "$raw" "$gz"
done
printf '  %-28s %9d raw %9d gzip  (budget %d gzip: %s)\n' "all" "$total_raw" "$total_gz" "$download_budget" \
    "$([ "$total_gz" -lt "$download_budget" ] && echo met || echo OVER)"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
work=$(mktemp -d)
(cd "$dist" && exec python3 -m http.server --bind 127.0.0.1 "$port") >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done
page="http://127.0.0.1:$port/"

# The figures one run's log holds.
first() { grep -o '[0-9]* ms after the page was opened' "$1" | grep -o '^[0-9]*' | head -1; }
stat() { grep -o "$2 [0-9.]* ms" "$1" | grep -o '[0-9.]* ms' | grep -o '[0-9.]*' | head -1; }
chosen() { grep -o 'renderer: .*' "$1" | head -1; }
run() {  # NAME QUERY: a run in real time, its log kept as $work/NAME
    python3 "$source/bench/web/page.py" "$page?$2" 180 >"$work/$1"
    grep -q '^run over, exit status 0$' "$work/$1" || { echo "web.sh: the $1 run did not end well:" >&2; cat "$work/$1" >&2; exit 1; }
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
verdict() { awk -v v="$1" -v b="$2" 'BEGIN { print (v != "" && v + 0 < b) ? "met" : "OVER" }'; }

echo "first frame (real time; the page as a player opens it, a fresh profile: the terms screen):"
for i in $(seq 1 "$runs"); do run "opening$i" "frames=60&mute"; done
ms=$(for i in $(seq 1 "$runs"); do first "$work/opening$i"; done | median)
echo "  $ms ms from the page's opening (median of $runs; budget $first_budget ms: $(verdict "$ms" "$first_budget"))  $(chosen "$work/opening1")"
run level-first "scene=NV_Datrang1&frames=60&mute"
echo "  $(first "$work/level-first") ms straight into the level (?scene=NV_Datrang1)"

echo "frames of the level with $input, $seconds s (real time, CPU inside the program; medians of $runs runs):"
for path in gpu software chosen; do
    # The next scene is prepared a few ms a frame, as for a player (a script alone would prepare it whole).
    query="scene=NV_Datrang1&input=$input&seconds=$seconds&mute&frame-stats&spread-preparation"
    [ "$path" = chosen ] || query="$query&render=$path"
    for i in $(seq 1 "$runs"); do run "level-$path$i" "$query"; done
    figure() { for i in $(seq 1 "$runs"); do stat "$work/level-$path$i" "$1"; done | median; }
    busiest=$(figure "busiest level frame")
    longest=$(figure "longest")
    printf '  %-9s median %5s ms  p99 %5s ms  busiest level frame %5s ms (%s)  longest after the level was built %5s ms (%s)  %s\n' \
        "$path" "$(figure median)" "$(figure p99)" "$busiest" "$(verdict "$busiest" "$busiest_budget")" \
        "$longest" "$(verdict "$longest" "$longest_budget")" "$(chosen "$work/level-${path}1")"
    for i in $(seq 1 "$runs"); do echo "            run $i: $(grep -o 'slowest: .*' "$work/level-$path$i")"; done
done

echo "under virtual time (as scripts/web.sh --check; the page's clocks stand still inside a task):"
profile="$work/profile"
set -- chromium --headless --disable-gpu --disable-background-networking --disable-component-update --disable-sync \
    --no-first-run --user-data-dir="$profile" --window-size=600,900 --virtual-time-budget=30000
[ "$(id -u)" -eq 0 ] && set -- "$@" --no-sandbox
"$@" --dump-dom "${page}?frames=60&mute&timer" 2>/dev/null >"$work/virtual.html"
python3 -c '
import html, re, sys
m = re.search(r"<pre id=\"log\">(.*?)</pre>", open(sys.argv[1]).read(), re.S)
print(html.unescape(m.group(1)) if m else "")' "$work/virtual.html" >"$work/virtual"
echo "  first frame $(first "$work/virtual") ms of virtual time after the page was opened"
