#!/usr/bin/env bash
# The first level in the browser, played from tests/e2e/level.input as the desktop's headless run
# of it plays it (tests/e2e/tests.cmake): the page must play the script to its end without an error
# or a warning line, hand out every screenshot the script asks for and the last frame, show the foam
# and the cuts, and draw each of those frames as the desktop program draws it at the same moment;
# the script's first frame must also come out of WebGL, as a player's browser draws it, close to
# the desktop's. A script fixes the frame time, so the frames are the same moments of game time; the
# browser's pictures are the program's own (ReadScreen, as --screenshot on the desktop), not a
# capture of the scaled canvas.
# shellcheck source=tests/web/common.bash
source "$(dirname "$0")/common.bash"

native=${SALON_NATIVE_BUILD:-$WEB_REPO/build-test}
desktop=$native/app/salon
compare=$native/tools/shotcompare
for tool in "$desktop" "$compare"; do
  [ -x "$tool" ] || fail "no '$tool': SALON_NATIVE_BUILD names a desktop build with salon and shotcompare built"
done
script=$WEB_REPO/tests/e2e/level.input
[ -f "$WEB_DIST/level.input" ] || fail "the site has no level.input beside its page"
cmp -s "$script" "$WEB_DIST/level.input" || fail "the site's level.input is not tests/e2e/level.input"
scene=NV_Datrang1
mapfile -t shots < <(awk '$2 == "screenshot" { print $3 }' "$script")
shots+=(last.png)
# Kept after the run, for a look at what differed.
out="$WEB_DIST/../web-checks/level"
rm -rf "$out"
mkdir -p "$out/desktop"

# The desktop's frames, headless.
(cd "$out/desktop" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$desktop" --headless --scene "$scene" \
  --data-dir "$WEB_TMP/desktop-data" --pictures-dir "$WEB_TMP/desktop-pictures" --input "$script" \
  --screenshot last.png >"$out/desktop.log" 2>&1) ||
  fail "the desktop run failed: $(tail -3 "$out/desktop.log")"

# The browser's, twice. The whole level with the program headless, as the desktop's run: its
# software renderer draws only the frames a screenshot takes. Then the level's first seconds in a
# window, drawn every frame through WebGL (asked for: headless Chromium's emulated GPU would
# otherwise choose the software way, which the headless run already draws), up to its first
# screenshot: every frame of the whole
# level through the browser's emulated GPU would cost minutes. Virtual time: the run's game time
# and a margin for loading.
web_serve
# browser_run NAME SECONDS QUERY: the page's log in $out/NAME.log and its pictures in $out/NAME/.
browser_run() {
  local name=$1 budget
  budget=$(awk -v s="$2" 'BEGIN { printf "%d", s * 1000 + 30000 }')
  web_browser "$name" "$budget" --dump-dom "$(web_url "$3&timer&shots")" >"$WEB_TMP/$name.html" ||
    fail "Chromium failed: $(tail -3 "$WEB_TMP/browser.log")"
  web_log "$WEB_TMP/$name.html" >"$out/$name.log"
  grep -qx "run over, exit status 0" "$out/$name.log" ||
    fail "the $name run did not play the script to its end; its log ends: $(tail -5 "$out/$name.log" | tr '\n' '|')"
  if problems=$(grep -E "error: |warning: " "$out/$name.log"); then
    fail "the $name run logged errors or warnings: $(tr '\n' '|' <<<"$problems")"
  fi
  mkdir -p "$out/$name"
  web_shots "$WEB_TMP/$name.html" "$out/$name" >/dev/null
}
# Headless, the run ends 1.5 s past the script's last line, as on the desktop.
length=$(awk '$1 ~ /^[0-9]+(\.[0-9]+)?$/ && $1 > end { end = $1 } END { print end + 1.5 }' "$script")
browser_run headless "$length" "headless&scene=$scene&input=level.input&screenshot=last.png"
first=$(awk '$2 == "screenshot" { print $1; exit }' "$script")
window_seconds=$(awk -v t="$first" 'BEGIN { print t + 0.5 }')
browser_run webgl "$window_seconds" "render=gpu&scene=$scene&input=level.input&seconds=$window_seconds"
grep -q "software path: no" "$out/webgl.log" || fail "the window run drew without WebGL: $(grep "^renderer:" "$out/webgl.log")"

# Each frame as the desktop draws it. Headless, both draw with the same software renderer: any
# difference beyond rounding is the game going another way (9 pixels of the target card, a scaled
# picture, differ by 1 today). Through WebGL, blends round their last
# bits differently (every channel within 23, most within 8) and the target card, the one picture
# drawn much smaller than its texture, is filtered differently (about 270 pixels beyond 8); a
# bird's wing a frame off is about 600.
bad=()
same() {  # same FOLDER NAME TOLERANCE SHARE
  [ -f "$out/$1/$2" ] || { bad+=("$1/$2: the page handed out no such picture"); return; }
  mkdir -p "$out/diff-$1"
  "$compare" "$out/desktop/$2" "$out/$1/$2" "$3" "$4" "$out/diff-$1/$2" ||
    bad+=("$1/$2 differs from the desktop's (see $out/diff-$1/$2)")
}
for name in "${shots[@]}"; do same headless "$name" 2 0.0001; done
same webgl "$(awk '$2 == "screenshot" { print $3; exit }' "$script")" 8 0.0005
# The level's own progress, as the desktop's run checks it: the foam after the rub, the tangles
# gone after the comb, the shorter side lock and fringe after the cuts, around the head.
for pair in start:lather washed:combed combed:cut; do
  before=${pair%%:*} after=${pair##*:}
  "$compare" --changed --area 150,150,420,550 "$out/headless/$before.png" "$out/headless/$after.png" 10 0.02 ||
    bad+=("the browser's $after.png shows too little change from $before.png around the head")
done
[ ${#bad[@]} -eq 0 ] || fail "$(printf '%s; ' "${bad[@]}")"
echo "level.sh: the browser played level.input to its end, ${#shots[@]} frames as the desktop's, the first also through WebGL (pictures in $out)"
