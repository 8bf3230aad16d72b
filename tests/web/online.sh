#!/usr/bin/env bash
# The online services in the browser: tests/web/online.sh DIST_DIR (the folder scripts/web.sh
# writes). Serves the page with a test remote-settings document and a small catalogue from a local
# server, starts it in headless Chromium with their addresses given as page options, and reads the
# page's log: the settings must be fetched and applied and the catalogue downloaded; an address
# that answers 404, one on another origin that allows no other page (CORS), one that nothing
# listens on and a catalogue over the size cap must each give the client's failure line, and the
# game must still play on. Exit 0 when every case passes.
set -uo pipefail
if [ $# -ne 1 ] || [ ! -f "$1/index.html" ] || [ ! -f "$1/salon.js" ]; then
  echo "usage: tests/web/online.sh DIST_DIR (a folder with index.html and salon.js)" >&2
  exit 2
fi
dist=$(cd "$1" && pwd)
python=/usr/bin/python3
command -v chromium >/dev/null || { echo "online.sh: chromium is not installed (scripts/web.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { "$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# The site: the dist folder's files (linked, not copied) and the test documents beside them.
site="$work/site"
mkdir -p "$site/online-test" "$work/other"
for f in "$dist"/*; do ln -s "$f" "$site/"; done
"$python" - "$site/online-test" "$work/other" <<'EOF'
import json, sys
site, other = sys.argv[1], sys.argv[2]
catalogue = {"moreDatas": [
    {"name": "Test Game", "uri": "", "uriLink": "https://example.org/test-game"},
    {"name": "Second Game", "uri": "", "uriLink": "market://details?id=org.example.second"}]}
settings = {"config_test_string": "from the test server", "more_game_list": json.dumps(catalogue)}
for folder in (site, other):
    with open(folder + "/settings.json", "w") as f: json.dump(settings, f)
with open(site + "/catalogue.json", "w") as f: json.dump(catalogue, f)
# Past the client's 1 MiB cap: the download must stop there.
with open(site + "/huge.json", "w") as f: f.write('{"moreDatas": []}' + " " * (3 * 1024 * 1024))
EOF

serve() {  # serve DIR: prints the port of a new server for DIR
  local port
  port=$(free_port)
  (cd "$1" && exec "$python" -m http.server --bind 127.0.0.1 "$port") >"$work/server-$port.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 1 50); do
    "$python" -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
  done
  echo "$port"
}
port=$(serve "$site")
other=$(serve "$work/other")  # another origin: python's server allows no other page to read it
silent=$(free_port)           # nothing listens here
base="http://127.0.0.1:$port"

failures=0
runs=0
# run NAME QUERY: loads the page with these options and keeps its log in $work/NAME.log.
run() {
  local name=$1 query=$2 profile="$work/profile-$1"
  runs=$((runs + 1))
  local browser=(chromium --headless --disable-gpu --disable-background-networking --disable-component-update
                 --disable-sync --no-first-run --user-data-dir="$profile" --window-size=600,900
                 --virtual-time-budget=30000)
  [ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
  timeout 120 "${browser[@]}" --dump-dom "$base/?$query&timer" 2>"$work/$name.stderr" >"$work/$name.html"
  "$python" -c '
import html, re, sys
m = re.search(r"<pre id=\"log\">(.*?)</pre>", open(sys.argv[1]).read(), re.S)
print(html.unescape(m.group(1)) if m else "")' "$work/$name.html" >"$work/$name.log"
}
# expect NAME TEXT...: each text must be a part of some line of the case's log.
expect() {
  local name=$1 text missing=0
  shift
  for text in "$@"; do
    if ! grep -qF -- "$text" "$work/$name.log"; then
      echo "online.sh: $name: the log has no line with: $text" >&2
      missing=1
    fi
  done
  if [ "$missing" = 1 ]; then
    echo "--- the page's log ($name) ---" >&2
    sed 's/^/  /' "$work/$name.log" >&2
    failures=$((failures + 1))
  else
    echo "online.sh: $name: ok"
  fi
}
quoted() { "$python" -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }

# The remote settings are fetched and applied on the way to the title.
run settings "scene=HomeLoading&seconds=4&remote-config-url=$(quoted "$base/online-test/settings.json")"
expect settings "online: remote settings $base/online-test/settings.json" "Fetch completed successfully!" \
  "Remote data loaded and ready" "config_test_string: from the test server" " Root count 2" \
  "run over, exit status 0"

# The parents' page downloads the catalogue.
run catalogue "scene=ParentsCorner&seconds=3&catalogue-url=$(quoted "$base/online-test/catalogue.json")"
expect catalogue "Online;" '=>{"moreDatas": [{"name": "Test Game"' " Root count 2" "run over, exit status 0"

# Settings that are not there: the failure line, then the title plays on the defaults.
run missing "scene=HomeLoading&seconds=4&remote-config-url=$(quoted "$base/online-test/missing.json")"
expect missing "remote settings: '$base/online-test/missing.json': http status 404" "Fetch encountered an error." \
  "scene 'Home' loaded" "run over, exit status 0"

# Settings on another origin that does not allow this page.
run cors "scene=HomeLoading&seconds=4&remote-config-url=$(quoted "http://127.0.0.1:$other/settings.json")"
expect cors "remote settings: 'http://127.0.0.1:$other/settings.json': connection failed (" "CORS keeps this page" \
  "Fetch encountered an error." "scene 'Home' loaded" "run over, exit status 0"

# A catalogue from nowhere, and one past the cap.
run unreachable "scene=ParentsCorner&seconds=3&catalogue-url=$(quoted "http://127.0.0.1:$silent/catalogue.json")"
expect unreachable "catalogue: 'http://127.0.0.1:$silent/catalogue.json': connection failed" "Offline" \
  "run over, exit status 0"
run huge "scene=ParentsCorner&seconds=3&catalogue-url=$(quoted "$base/online-test/huge.json")"
expect huge "catalogue: '$base/online-test/huge.json': too large (more than 1048576 bytes)" "Offline" \
  "run over, exit status 0"

if [ "$failures" -gt 0 ]; then
  echo "online.sh: $failures of $runs cases failed" >&2
  exit 1
fi
echo "online.sh: all $runs cases passed"
