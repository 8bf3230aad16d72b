#!/usr/bin/env bash
# The web game's second visit starts and plays without the network: tests/web/offline.sh DIST_DIR.
# A first visit from a local server installs the offline worker in a fresh browser profile; then
# the server is stopped and the same profile loads the page again, which must come from the
# worker's cache and run the level to its end. Exit 0 when it does; otherwise the reason and the
# page's log.
set -euo pipefail
dist=${1:?usage: tests/web/offline.sh DIST_DIR}
dist=$(cd "$dist" && pwd)
for f in index.html sw.js salon.js salon.wasm salon.data manifest.webmanifest; do
  [ -f "$dist/$f" ] || { echo "offline: $dist has no $f (make it with scripts/web.sh)" >&2; exit 1; }
done
python=/usr/bin/python3
browser_bin=$(command -v chromium || true)
[ -n "$browser_bin" ] || { echo "offline: no chromium (scripts/web.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
server=
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT

port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$dist" && exec "$python" -m http.server --bind 127.0.0.1 "$port") >"$work/server.log" 2>&1 &
server=$!
up=0
for _ in $(seq 1 50); do
  "$python" -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && { up=1; break; }
  sleep 0.1
done
[ "$up" = 1 ] || { echo "offline: the local server did not start on port $port" >&2; cat "$work/server.log" >&2; exit 1; }

browser=("$browser_bin" --headless --disable-gpu --disable-background-networking --disable-component-update
         --disable-sync --no-first-run --user-data-dir="$work/profile" --window-size=600,900)
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
# A service worker needs a secure page: localhost is one.
url="http://localhost:$port/?scene=NV_Datrang1&seconds=2&timer"

# The page's log, as the page shows it.
page_log() {
  "$python" -c '
import html, re, sys
m = re.search(r"<pre id=\"log\">(.*?)</pre>", open(sys.argv[1]).read(), re.S)
print(html.unescape(m.group(1)) if m else "")' "$1"
}

# First visit: the worker installs and keeps every file; its log line says when.
timeout 120 "${browser[@]}" --virtual-time-budget=30000 --dump-dom "$url" 2>"$work/first.err" >"$work/first.html" || true
first=$(page_log "$work/first.html")
if ! grep -q "^page: the offline copy is ready$" <<<"$first"; then
  echo "offline: the first visit did not install the offline copy; its log:" >&2
  printf '%s\n' "$first" >&2
  exit 1
fi

# Second visit, nothing listening on the port any more.
stop_server
if "$python" -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/', timeout=2)" 2>/dev/null; then
  echo "offline: the server still answers on port $port" >&2
  exit 1
fi
timeout 120 "${browser[@]}" --virtual-time-budget=30000 --dump-dom "$url" 2>"$work/second.err" >"$work/second.html" || true
second=$(page_log "$work/second.html")
fail() {
  echo "offline: $1; the second visit's log:" >&2
  printf '%s\n' "$second" >&2
  exit 1
}
grep -q "^page: started from the offline copy$" <<<"$second" || fail "the page did not come from the offline copy"
grep -q "^scene 'NV_Datrang1' loaded$" <<<"$second" || fail "the level did not load"
grep -q "^run over, exit status 0$" <<<"$second" || fail "the level did not run to its end"
# OFFLINE_VERBOSE=1 shows both visits' logs.
[ -n "${OFFLINE_VERBOSE:-}" ] && printf "%s\n---\n%s\n" "$first" "$second"
echo "offline: the second visit, with the server stopped, came from the offline copy and ran the level to its end"
