#!/usr/bin/env bash
# The first level in the browser, played from tests/e2e/level.input as the desktop's headless run
# of it plays it (tests/e2e/tests.cmake): the page must play the script to its end without an error
# or a warning line, hand out every screenshot the script asks for and the last frame, show the foam
# and the cuts, and draw each of those frames as the desktop program draws it at the same moment,
# within a small tolerance. Both runs take the same fixed frame time (a script sets it), so the
# frames are the same moments of game time; the browser's pictures are the program's own
# (ReadScreen, as --screenshot on the desktop), not a capture of the scaled canvas.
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
# The desktop's own length of a headless scripted run, 1.5 s past the last line; the browser has a
# window, so it is told.
seconds=$(awk '$1 ~ /^[0-9]+(\.[0-9]+)?$/ && $1 > end { end = $1 } END { print end + 1.5 }' "$script")
shots=($(awk '$2 == "screenshot" { print $3 }' "$script") last.png)
# Kept after the run, for a look at what differed.
out="$WEB_DIST/../web-checks/level"
rm -rf "$out"
mkdir -p "$out/desktop" "$out/browser" "$out/diff"

# The desktop's frames, headless.
(cd "$out/desktop" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$desktop" --headless --scene "$scene" \
  --data-dir "$WEB_TMP/desktop-data" --pictures-dir "$WEB_TMP/desktop-pictures" --input "$script" \
  --seconds "$seconds" --screenshot last.png >"$out/desktop.log" 2>&1) ||
  fail "the desktop run failed: $(tail -3 "$out/desktop.log")"

# The browser's, in virtual time: the whole run's game time and a margin for loading.
web_serve
budget=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000 + 30000 }')
web_browser level "$budget" --dump-dom \
  "$(web_url "scene=$scene&input=level.input&seconds=$seconds&screenshot=last.png&timer&shots")" >"$WEB_TMP/dom.html" ||
  fail "Chromium failed: $(tail -3 "$WEB_TMP/browser.log")"
web_log "$WEB_TMP/dom.html" >"$out/browser.log"
grep -qx "run over, exit status 0" "$out/browser.log" ||
  fail "the page did not play the script to its end; its log ends: $(tail -5 "$out/browser.log" | tr '\n' '|')"
if problems=$(grep -E "error: |warning: " "$out/browser.log"); then
  fail "the page logged errors or warnings: $(tr '\n' '|' <<<"$problems")"
fi
web_shots "$WEB_TMP/dom.html" "$out/browser" >/dev/null

# Each frame as the desktop draws it. The browser draws through WebGL, the desktop's headless run
# in software: blends round their last bits differently (every channel within 23 here, most within
# 8), and the target card, the one picture drawn much smaller than its texture, is filtered
# differently (about 270 pixels beyond 8). A bird's wing a frame off is about 600.
tolerance=${SALON_WEB_SHOT_TOLERANCE:-8}
share=${SALON_WEB_SHOT_SHARE:-0.0005}
bad=()
for name in "${shots[@]}"; do
  [ -f "$out/browser/$name" ] || { bad+=("$name: the page handed out no such picture"); continue; }
  "$compare" "$out/desktop/$name" "$out/browser/$name" "$tolerance" "$share" "$out/diff/$name" ||
    bad+=("$name differs from the desktop's (see $out/diff/$name)")
done
# The level's own progress, as the desktop's run checks it: the foam after the rub, the tangles
# gone after the comb, the shorter side lock and fringe after the cuts, around the head.
for pair in start:lather washed:combed combed:cut; do
  before=${pair%%:*} after=${pair##*:}
  "$compare" --changed --area 150,150,420,550 "$out/browser/$before.png" "$out/browser/$after.png" 10 0.02 ||
    bad+=("the browser's $after.png shows too little change from $before.png around the head")
done
[ ${#bad[@]} -eq 0 ] || fail "$(printf '%s; ' "${bad[@]}")"
echo "level.sh: the browser played level.input to its end, ${#shots[@]} frames as the desktop's (pictures in $out)"
