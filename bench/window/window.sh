#!/bin/sh
# CPU a frame of one level in a real window under Xvfb, for each way of drawing, beside the same
# run headless. Needs xvfb-run. Usage: bench/window/window.sh [build dir] [seconds]
build=${1:-build-test}
seconds=${2:-30}
source=$(cd "$(dirname "$0")/../.." && pwd)
salon="$(cd "$build" && pwd)/app/salon"
work=$(mktemp -d)
log="$work/log"
trap 'rm -rf "$work"' EXIT
# The script's screenshots, the preferences and photos stay in the scratch folder.
cd "$work" || exit 1
args="--scene NV_Datrang1 --input $source/tests/e2e/level.input --seconds $seconds --mute --data-dir $work/data --pictures-dir $work/pictures"
frames=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 60 + 0.5 }')

# user+sys seconds of one run, from /usr/bin/time -v
measure() {
    /usr/bin/time -v "$@" >"$log" 2>&1
    awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.3f", u + s }' "$log"
}
report() {
    cpu=$1
    shift
    first=$(grep -o 'first frame after [0-9]* ms' "$log" | grep -o '[0-9]*' | head -1)
    chosen=$(grep -o 'renderer: .*' "$log" | head -1)
    awk -v c="$cpu" -v f="$frames" -v l="$*" -v ff="$first" -v r="$chosen" \
        'BEGIN { printf "%-34s %6.2f ms CPU a frame  first frame %4s ms  %s\n", l, c * 1000 / f, ff, r }'
}

cpu=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy measure "$salon" --headless $args)
report "$cpu" headless
headless=$cpu
for driver in opengl opengles2 software; do
    for path in gpu software; do
        cpu=$(SDL_RENDER_DRIVER=$driver SALON_RENDER_PATH=$path SDL_AUDIODRIVER=dummy \
              measure xvfb-run -a -s '-screen 0 720x1200x24' "$salon" $args)
        report "$cpu" "window $driver, $path path"
    done
done
cpu=$(SDL_AUDIODRIVER=dummy measure xvfb-run -a -s '-screen 0 720x1200x24' "$salon" $args)
report "$cpu" "window, as chosen"
awk -v w="$cpu" -v h="$headless" 'BEGIN { printf "window as chosen / headless: %.1f times\n", w / h }'
