# Sourced by the browser checks (tests/web/*.sh DIST_DIR): the site served from a free local port,
# headless Chromium in a profile of its own, and the page's log read back. Everything a check makes
# lives in $WEB_TMP; it, the server and the browser's profiles go when the check exits.
set -euo pipefail
WEB_DIST=$(cd "${1:?usage: $(basename "$0") DIST_DIR}" 2>/dev/null && pwd) || { echo "$(basename "$0"): '$1' is not a folder" >&2; exit 2; }
[ -f "$WEB_DIST/index.html" ] || { echo "$(basename "$0"): '$WEB_DIST' holds no index.html" >&2; exit 2; }
WEB_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WEB_TMP=$(mktemp -d "${TMPDIR:-/tmp}/salon-web-check.XXXXXX")
WEB_SERVER=
# The check's own exit status stays its verdict.
web_cleanup() {
  local status=$?
  if [ -n "$WEB_SERVER" ]; then
    kill "$WEB_SERVER" 2>/dev/null || true
    wait "$WEB_SERVER" 2>/dev/null || true
  fi
  rm -rf "$WEB_TMP"
  return "$status"
}
trap web_cleanup EXIT
# A check stopped from outside still leaves nothing behind.
trap 'exit 130' INT TERM

# fail REASON: the check's one line of why, then out.
fail() {
  echo "$(basename "$0"): FAIL: $*" >&2
  exit 1
}

# web_serve: the site on a port the system picks, in $WEB_PORT, once it answers.
web_serve() {
  WEB_PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  (cd "$WEB_DIST" && exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$WEB_PORT") >"$WEB_TMP/server.log" 2>&1 &
  WEB_SERVER=$!
  for _ in $(seq 1 100); do
    /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$WEB_PORT/')" 2>/dev/null && return 0
    kill -0 "$WEB_SERVER" 2>/dev/null || break
    sleep 0.1
  done
  fail "the local server on port $WEB_PORT did not answer: $(tail -3 "$WEB_TMP/server.log")"
}

# web_browser PROFILE VIRTUAL_MS CHROMIUM-ARGS...: headless Chromium in the profile folder PROFILE
# (under $WEB_TMP; the same name again is a reload in the same browser), given VIRTUAL_MS of
# virtual time: timers run as fast as the page can take them.
web_browser() {
  local profile="$WEB_TMP/profile-$1" budget=$2
  shift 2
  local browser=(chromium --headless --disable-gpu --disable-background-networking --disable-component-update
                 --disable-sync --no-first-run --user-data-dir="$profile" --window-size=600,900
                 --virtual-time-budget="$budget")
  # Chromium will not start as root without this; users run it as themselves.
  [ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
  # A hung browser fails its check instead of holding the test command: generous real time.
  timeout --kill-after=10 $((300 + budget / 500)) "${browser[@]}" "$@" 2>>"$WEB_TMP/browser.log"
}

# web_url QUERY: the page's address with that query.
web_url() { echo "http://127.0.0.1:$WEB_PORT/?$1"; }

# web_log DOM_FILE: the page's log lines (its <pre id="log">), as the page shows them.
web_log() {
  /usr/bin/python3 -c '
import html, re, sys
m = re.search(r"<pre id=\"log\">(.*?)</pre>", open(sys.argv[1], encoding="utf-8", errors="replace").read(), re.S)
sys.stdout.write(html.unescape(m.group(1)) if m else "")' "$1"
}

# web_shots DOM_FILE FOLDER: the pictures the page handed out (address option shots) as PNG files
# in FOLDER; prints their names.
web_shots() {
  mkdir -p "$2"
  /usr/bin/python3 -c '
import base64, html, os, re, sys
page = open(sys.argv[1], encoding="utf-8", errors="replace").read()
for name, data in re.findall(r"<pre class=\"shot\" hidden=\"\" data-name=\"([^\"/]+)\">([A-Za-z0-9+/=\s]*)</pre>", page):
    with open(os.path.join(sys.argv[2], html.unescape(name)), "wb") as f:
        f.write(base64.b64decode(data))
    print(html.unescape(name))' "$1" "$2"
}
