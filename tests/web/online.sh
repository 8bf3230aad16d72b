#!/usr/bin/env bash
# The online services in the browser: tests/web/online.sh DIST_DIR (the folder scripts/web.sh
# writes). Serves the page with a test remote-settings document and a small catalogue from a local
# server, starts it in headless Chromium with their addresses given as page options, and reads the
# page's log: the settings must be fetched and applied and the catalogue downloaded; an address
# that answers 404, one on another origin that allows no other page (CORS), one that nothing
# listens on and a catalogue over the size cap must each give the client's failure line, and the
# game must still play on. A link clicked in the page must open in a new tab. The servers send no
# cross-origin isolation headers, so none of it may need SharedArrayBuffer. Exit 0 when every case
# passes.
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

# The test server: a folder as python's own server serves it, plus two answers no folder gives:
# /online-test/endless streams a body with no declared length that never ends, /online-test/hang
# takes the request and never answers.
cat >"$work/server.py" <<'EOF'
import http.server, sys, time
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_GET(self):
        if self.path == "/online-test/endless":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.end_headers()
            try:
                self.wfile.write(b'{"moreDatas": [')
                while True:
                    self.wfile.write(b" " * 65536)
                    self.wfile.flush()
            except OSError:
                return
        elif self.path == "/online-test/hang":
            time.sleep(600)
        else:
            super().do_GET()
port, folder = int(sys.argv[1]), sys.argv[2]
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), lambda *a, **k: Handler(*a, directory=folder, **k))
server.daemon_threads = True
server.serve_forever()
EOF
served=
serve() {  # serve DIR: a new server for DIR, its port in $served
  served=$(free_port)
  "$python" "$work/server.py" "$served" "$1" >"$work/server-$served.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 1 50); do
    "$python" -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$served/')" 2>/dev/null && return
    sleep 0.1
  done
  echo "online.sh: the test server on port $served did not start" >&2
  exit 1
}
serve "$site"
port=$served
serve "$work/other"  # another origin: the server allows no other page to read it
other=$served
silent=$(free_port)           # nothing listens here
base="http://127.0.0.1:$port"

# A request that never ends stops the virtual clock (Chromium pauses it while fetches are pending),
# and a click the browser takes for the user's needs its input: those cases run in real time, the
# log read over Chromium's DevTools pipe.
cat >"$work/watch.py" <<'EOF'
# watch.py URL PROFILE SECONDS [X Y]: opens URL in headless Chromium in real time (no virtual time:
# a request that never ends would stop that clock) and prints the page's log once it says the run is
# over, or when SECONDS have passed. With X Y, a real mouse click (the browser counts it as the
# user's) lands on that point of the game's 720 x 1200 screen once the first frame is drawn; every
# tab the page opens is then printed as "tab: ADDRESS".
import json, os, subprocess, sys, time
url, profile, limit = sys.argv[1], sys.argv[2], float(sys.argv[3])
click = (float(sys.argv[4]), float(sys.argv[5])) if len(sys.argv) > 5 else None
to_chrome_r, to_chrome_w = os.pipe()
from_chrome_r, from_chrome_w = os.pipe()
args = ["chromium", "--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--no-first-run", "--user-data-dir=" + profile, "--window-size=600,900",
        "--remote-debugging-pipe", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "about:blank"]
if os.getuid() == 0:
    args.insert(1, "--no-sandbox")
def child():
    os.dup2(to_chrome_r, 3)
    os.dup2(from_chrome_w, 4)
chrome = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(to_chrome_r)
os.close(from_chrome_w)
reader = os.fdopen(from_chrome_r, "rb")
writer = os.fdopen(to_chrome_w, "wb")
pending = b""
next_id = 0
tabs = {}  # target id -> address, of the pages opened after ours
def call(method, params=None, session=None):
    global next_id, pending
    next_id += 1
    message = {"id": next_id, "method": method, "params": params or {}}
    if session:
        message["sessionId"] = session
    writer.write(json.dumps(message).encode() + b"\0")
    writer.flush()
    while True:
        while b"\0" not in pending:
            chunk = os.read(from_chrome_r, 65536)
            if not chunk:
                raise SystemExit("watch.py: the browser closed its pipe")
            pending += chunk
        raw, pending = pending.split(b"\0", 1)
        answer = json.loads(raw)
        if answer.get("method") in ("Target.targetCreated", "Target.targetInfoChanged"):
            info = answer["params"]["targetInfo"]
            if info["type"] == "page" and info.get("openerId"):
                tabs[info["targetId"]] = info["url"]
        if answer.get("id") == next_id:
            if "error" in answer:
                raise SystemExit("watch.py: " + method + ": " + json.dumps(answer["error"]))
            return answer.get("result", {})
log = ""
try:
    target = call("Target.createTarget", {"url": url})["targetId"]
    session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    call("Target.setDiscoverTargets", {"discover": True})
    deadline = time.monotonic() + limit
    clicked = click is None
    closed = set()
    def evaluate(expression):
        return call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, session).get(
            "result", {}).get("value")
    while time.monotonic() < deadline:
        time.sleep(0.5)
        log = evaluate("(document.getElementById('log') || {}).textContent || ''") or ""
        if not clicked and "first frame" in log:
            # The game's screen sits in the canvas as large as it fits, centred.
            box = evaluate("(function () { var r = document.getElementById('canvas').getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height]; })()")
            scale = min(box[2] / 720, box[3] / 1200)
            x = box[0] + (box[2] - 720 * scale) / 2 + click[0] * scale
            y = box[1] + (box[3] - 1200 * scale) / 2 + click[1] * scale
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "clickCount": 0 if kind == "mouseMoved" else 1}, session)
            clicked = True
        # A tab in front would hold our page back as a page in the background: each is closed once
        # its address is known.
        for target_id, address in list(tabs.items()):
            if address not in ("", "about:blank") and target_id not in closed:
                call("Target.closeTarget", {"targetId": target_id})
                closed.add(target_id)
        if "page: the program ended" in log or "page: the program stopped" in log:
            break
    time.sleep(0.5)
    call("Target.getTargets")  # takes in the events that came meanwhile
finally:
    chrome.kill()
    chrome.wait()
print(log)
for address in tabs.values():
    print("tab: " + address)
EOF

failures=0
runs=0
# run NAME QUERY: loads the page with these options and keeps its log in $work/NAME.log; with
# realtime=1 in real time, and with click="X Y" also clicks there.
run() {
  local name=$1 query=$2 profile="$work/profile-$1"
  runs=$((runs + 1))
  if [ "${realtime:-0}" = 1 ]; then
    # shellcheck disable=SC2086 # the click's two numbers
    timeout 120 "$python" "$work/watch.py" "$base/?$query&timer" "$profile" 60 ${click:-} \
      >"$work/$name.log" 2>"$work/$name.stderr"
    return
  fi
  # shellcheck disable=SC2054 # the window's size is one argument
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
# expect NAME TEXT...: each text must be a part of some line of the case's log; one that starts
# with "!" must be part of none.
expect() {
  local name=$1 text missing=0
  shift
  for text in "$@"; do
    if [ "${text:0:1}" = "!" ]; then
      if grep -qF -- "${text:1}" "$work/$name.log"; then
        echo "online.sh: $name: the log has a line with: ${text:1}" >&2
        missing=1
      fi
    elif ! grep -qF -- "$text" "$work/$name.log"; then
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
run endless "scene=ParentsCorner&seconds=3&catalogue-url=$(quoted "$base/online-test/endless")"
expect endless "catalogue: '$base/online-test/endless': too large (more than 1048576 bytes)" "Offline" \
  "run over, exit status 0"
# Settings that never come: the time-out ends the wait, the title plays on meanwhile.
realtime=1 run hang "scene=HomeLoading&seconds=12&remote-config-url=$(quoted "$base/online-test/hang")"
expect hang "remote settings: '$base/online-test/hang': timeout (" "Fetch encountered an error." \
  "scene 'Home' loaded" "run over, exit status 0"

# The parents' page's terms link, clicked as a user clicks, opens in a new tab; the game plays on.
realtime=1 click="150 445" run terms "scene=ParentsCorner&seconds=3"
expect terms "open-address: opening in a new tab https://example.com/salon/terms" \
  "tab: https://example.com/salon/terms" "!without a recent touch" "run over, exit status 0"

if [ "$failures" -gt 0 ]; then
  echo "online.sh: $failures of $runs cases failed" >&2
  exit 1
fi
echo "online.sh: all $runs cases passed"
