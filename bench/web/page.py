#!/usr/bin/python3
"""Opens a page in headless Chromium in real time (no virtual time), waits until the program's log
on the page says the run is over, and prints that log. The browser is driven through its DevTools
pipe, with Python's own library only.

usage: page.py URL [SECONDS]   (gives up after SECONDS of real time, 120 by default)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

DONE = ("run over, exit status", "page: the program stopped", "page: the program ended")


def main():
    url = sys.argv[1]
    limit = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0
    browser = shutil.which("chromium") or os.environ.get("CHROMIUM", "")
    if not browser:
        sys.exit("page.py: no chromium on PATH (or in $CHROMIUM)")
    profile = tempfile.mkdtemp(prefix="salon-web-bench-")
    # The browser reads commands from fd 3 and answers on fd 4.
    to_browser_r, to_browser_w = os.pipe()
    from_browser_r, from_browser_w = os.pipe()
    args = [browser, "--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--no-first-run", "--disable-quic", "--remote-debugging-pipe", "--window-size=600,900",
            "--user-data-dir=" + profile, "about:blank"]
    # Chromium will not start as root without this; users run it as themselves.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")

    def fds():
        os.dup2(to_browser_r, 3)
        os.dup2(from_browser_w, 4)

    proc = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=fds, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(to_browser_r)
    os.close(from_browser_w)
    pending = b""
    ids = [0]

    def call(method, params=None, session=None):
        ids[0] += 1
        message = {"id": ids[0], "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(to_browser_w, json.dumps(message).encode() + b"\0")
        nonlocal pending
        while True:
            while b"\0" in pending:
                raw, pending = pending.split(b"\0", 1)
                answer = json.loads(raw)
                if answer.get("id") == ids[0]:
                    if "error" in answer:
                        raise RuntimeError(method + ": " + answer["error"].get("message", "?"))
                    return answer.get("result", {})
            chunk = os.read(from_browser_r, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            pending += chunk

    log = ""
    try:
        target = call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        call("Page.navigate", {"url": url}, session)
        start = time.monotonic()
        read = "(function () { var l = document.getElementById('log'); return l ? l.textContent : ''; })()"
        while time.monotonic() - start < limit:
            time.sleep(0.25)
            log = call("Runtime.evaluate", {"expression": read, "returnByValue": True}, session)["result"].get("value", "")
            if any(done in log for done in DONE):
                break
        else:
            log += "page.py: no end of the run after %g s\n" % limit
        try:
            call("Browser.close")
        except RuntimeError:
            pass
    finally:
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        shutil.rmtree(profile, ignore_errors=True)
    sys.stdout.write(log)


if __name__ == "__main__":
    main()
