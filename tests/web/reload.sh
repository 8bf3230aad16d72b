#!/usr/bin/env bash
# Progress survives a closed browser: plays the first level to its stars in headless Chromium
# (story1.input: the whole washing, the done button, the photo kept), closes the browser, starts it
# again on the same profile and opens the level list. Passes when the reloaded page holds the stars
# the first visit earned and the photo it kept, read back from the browser's storage (the photo is
# also offered to the device: headless, as a download into the test's folder). Last, a browser
# without storage: the game still plays, and one line says progress will not be kept.
#
# Usage: tests/web/reload.sh DIST_DIR   (the site scripts/web.sh writes: the page, the program and
# the input scripts beside it). SALON_RELOAD_SHOT=FILE also writes a screenshot of the reloaded
# level list and prints the pages' logs. Exit 0 on pass; otherwise the reason and the pages' logs.
set -euo pipefail
dist=${1:-}
[ -n "$dist" ] && [ -f "$dist/index.html" ] && [ -f "$dist/salon.js" ] ||
  { echo "reload.sh: '$dist' is not a built site (no index.html and salon.js); usage: reload.sh DIST_DIR" >&2; exit 2; }
[ -f "$dist/story1.input" ] || { echo "reload.sh: no story1.input beside the page in '$dist'" >&2; exit 2; }
command -v chromium >/dev/null || { echo "reload.sh: chromium is not installed" >&2; exit 2; }

work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# One origin for both visits: the browser keeps storage per scheme, host and port.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$dist" && exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port") >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

/usr/bin/python3 - "http://127.0.0.1:$port/" "$work" "${SALON_RELOAD_SHOT:-}" <<'PY'
import atexit, base64, json, os, re, subprocess, sys, time

base, work, shot = sys.argv[1], sys.argv[2], sys.argv[3]
profile = os.path.join(work, 'profile')
downloads = os.path.join(work, 'downloads')
HOME = '/home/web_user'
PREFS = HOME + '/.local/share/salon/prefs.txt'
PHOTOS = HOME + '/Pictures/Salon'


class Browser:
    """Headless Chromium driven through its DevTools pipe (fd 3 in, fd 4 out, NUL-ended JSON)."""

    def __init__(self, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = ['chromium', '--headless', '--disable-gpu', '--remote-debugging-pipe', '--user-data-dir=' + profile,
                '--no-first-run', '--disable-sync', '--disable-background-networking', '--disable-component-update',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--window-size=600,900', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # Chromium will not start as root without it

        def fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self.process = subprocess.Popen(args, preexec_fn=fds, pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # Whatever ends this script (a failure, a driver's exception), no browser outlives it.
        atexit.register(lambda process=self.process: process.poll() is None and process.kill())
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.buffer = b''
        # Downloads (the kept photo offered to the device) land in the test's own folder.
        self.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads, eventsEnabled=False)
        target = self.call('Target.createTarget', url='about:blank')['targetId']
        self.session = self.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        os.write(self.to_browser, json.dumps(message).encode() + b'\0')
        while True:
            while b'\0' not in self.buffer:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError('the browser went away during ' + method)
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b'\0', 1)
            answer = json.loads(raw)
            if answer.get('id') == self.next_id:
                if 'error' in answer:
                    raise RuntimeError(method + ': ' + answer['error'].get('message', str(answer['error'])))
                return answer.get('result', {})

    def page(self, method, **params):
        return self.call(method, self.session, **params)

    def evaluate(self, expression):
        result = self.page('Runtime.evaluate', expression=expression, returnByValue=True)
        if 'exceptionDetails' in result:
            return None
        return result['result'].get('value')

    def tap(self, x, y):
        # Game pixels (720 x 1200, fitted into the canvas with bars) to page pixels.
        left, top, width, height = self.evaluate(
            "(function () { var r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        scale = min(width / 720, height / 1200)
        at = {'x': left + (width - 720 * scale) / 2 + x * scale, 'y': top + (height - 1200 * scale) / 2 + y * scale}
        self.page('Input.dispatchMouseEvent', type='mouseMoved', **at)
        for kind in ('mousePressed', 'mouseReleased'):
            self.page('Input.dispatchMouseEvent', type=kind, button='left', clickCount=1, **at)
            time.sleep(0.1)

    def log(self):
        return self.evaluate("document.getElementById('log').textContent") or ''

    def close(self):
        # A real shutdown, so the profile's storage is written out as a user's closed browser leaves it.
        try:
            self.call('Browser.close')
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def wait_for(browser, what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return True
        if browser.process.poll() is not None:
            fail('the browser quit while waiting for ' + what)
        time.sleep(0.5)
    return False


logs = []


def fail(reason):
    for name, text in logs:
        print('--- page log, ' + name + ':')
        print(text.rstrip())
    print('reload.sh: FAIL: ' + reason)
    sys.exit(1)


def stars_in(prefs_text):
    m = re.search(r'^i\tNV_Datrang1Star\t(-?\d+)$', prefs_text or '', re.M)
    return int(m.group(1)) if m else None


# 1. A fresh profile: the first level to its stars, the photo kept.
browser = Browser(profile)
browser.page('Page.navigate', url=base + '?headless&scene=NV_Datrang1&input=story1.input&seconds=60&timer=0&mute')
finished = wait_for(browser, 'the first visit', lambda: 'run over, exit status' in browser.log(), 300)
# The last save's copy into the browser's storage finishes after the program ends.
wait_for(browser, 'the last copy', lambda: browser.evaluate('SalonStorage.status()') != 'busy', 30)
# The kept photo, offered to the device: here (no share sheet) a download of the PNG.
wait_for(browser, 'the photo download', lambda: any(n.endswith('.png') for n in os.listdir(downloads))
         if os.path.isdir(downloads) else False, 20)
first = browser.log()
logs.append(('first visit', first))
status = browser.evaluate('SalonStorage.status()')
browser.close()
if not finished:
    fail('the first visit did not run to its end within 300 s')
if 'nothing kept from last time' not in first:
    fail('the first visit did not start from the browser\'s empty storage (no "storage: nothing kept from last time")')
earned = re.search(r'result: score [0-9.]+, (\d+) stars', first)
if not earned:
    fail('the first visit earned no stars (no "result: ... stars" line)')
if 'photo: kept' not in first:
    fail('the first visit kept no photo')
if status != 'idle' or 'storage: could not save' in first:
    fail('the first visit did not save into the browser\'s storage (storage is ' + str(status) + ')')
offered = [n for n in os.listdir(downloads) if n.endswith('.png')] if os.path.isdir(downloads) else []
if not offered:
    fail('the kept photo was not offered to the device (no PNG downloaded)')
with open(os.path.join(downloads, offered[0]), 'rb') as f:
    if f.read(8) != b'\x89PNG\r\n\x1a\n':
        fail('the photo offered to the device, ' + offered[0] + ', is not a PNG')

# 2. The same profile in a new browser: the level list.
browser = Browser(profile)
browser.page('Page.navigate', url=base + '?scene=SelectLevel&timer&mute')
listed = wait_for(browser, 'the level list', lambda: "scene 'SelectLevel' loaded" in browser.log(), 120)
time.sleep(3)  # the doors settle
second = browser.log()
logs.append(('reload', second))
prefs = browser.evaluate("FS.readFile('%s', {encoding: 'utf8'})" % PREFS)
photos = browser.evaluate("FS.readdir('%s').filter(function (n) { return /^salon-.*\\.png$/.test(n); })" % PHOTOS)
if shot:
    # The welcome first, then the story's tile opens the doors (as eighteen.input does).
    time.sleep(6)
    browser.tap(360, 410)
    time.sleep(3)
    data = browser.page('Page.captureScreenshot', format='png')['data']
    with open(shot, 'wb') as f:
        f.write(base64.b64decode(data))
browser.close()
if not listed:
    fail('the reloaded page did not open the level list within 120 s')
kept = stars_in(prefs)
if kept is None:
    fail('the reloaded page has no stars for the first level in ' + PREFS + ' (read: ' + repr(prefs)[:200] + ')')
if kept != int(earned.group(1)):
    fail('the reloaded page holds %d stars for the first level, the first visit earned %s' % (kept, earned.group(1)))
if not photos:
    fail('the reloaded page has no kept photo in ' + PHOTOS)
if 'file(s) kept from last time' not in second:
    fail('the reloaded page did not say what the browser kept')
# 3. A browser that gives no storage (some private modes): the game plays on and says once that
# nothing will be kept.
browser = Browser(os.path.join(work, 'private'))
browser.page('Page.enable')
browser.page('Page.addScriptToEvaluateOnNewDocument',
             source="Object.defineProperty(window, 'indexedDB', {value: undefined});")
browser.page('Page.navigate', url=base + '?scene=SelectLevel&timer&mute')
played = wait_for(browser, 'the page without storage', lambda: 'first frame after' in browser.log(), 120)
third = browser.log()
logs.append(('without storage', third))
browser.close()
if not played:
    fail('without the browser\'s storage the game did not start within 120 s')
said = [line for line in third.splitlines() if 'progress will not be kept' in line]
if len(said) != 1:
    fail('without the browser\'s storage the page said %d times that progress is not kept, not once' % len(said))

print('reload.sh: pass: %d star(s) for the first level and %d photo(s) kept across a closed browser, '
      'the photo offered as a PNG download; '
      'without storage the game plays and says so' % (kept, len(photos)))
if shot:  # a run by hand: the logs too
    for name, text in logs:
        print('--- page log, ' + name + ':')
        print(text.rstrip())
    print('reload.sh: screenshot of the reloaded level list: ' + shot)
PY
