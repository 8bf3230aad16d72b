#!/usr/bin/python3
"""Opens a page in headless Chromium in real time (no virtual time), waits until the program's log
on the page says the run is over, and prints that log. The browser is driven through its DevTools
pipe, with Python's own library only.

usage: page.py URL [SECONDS]   (gives up after SECONDS of real time, 120 by default)
With SALON_WEB_PROFILE=FILE the page's JavaScript and WebAssembly are sampled all along and the
DevTools CPU profile is written there (a build linked with --profiling-funcs names its functions).
With SALON_WEB_CPU=1 the log ends with the CPU time of the browser's processes by kind (the GPU
process draws WebGL, in software where there is no graphics card).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

def cpu_by_process(root):
    """CPU seconds (user + system) so far of the browser's processes by kind: browser, renderer, gpu-process..."""
    parents, kinds, seconds = {}, {}, {}
    tick = os.sysconf("SC_CLK_TCK")
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        pid = int(entry)
        parents[pid] = int(fields[1])
        seconds[pid] = (int(fields[11]) + int(fields[12])) / tick
        kind = [a[7:].decode() for a in args if a.startswith(b"--type=")]
        kinds[pid] = kind[0] if kind else "browser"
    totals = {}
    for pid in seconds:
        p = pid
        while p in parents and p != root:
            p = parents[p]
        if p == root:
            totals[kinds[pid]] = totals.get(kinds[pid], 0) + seconds[pid]
    return totals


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
        profile_file = os.environ.get("SALON_WEB_PROFILE")
        if profile_file:
            call("Profiler.enable", {}, session)
            call("Profiler.setSamplingInterval", {"interval": 200}, session)
            call("Profiler.start", {}, session)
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
        if os.environ.get("SALON_WEB_CPU"):
            totals = cpu_by_process(proc.pid)
            log += "browser CPU: %.2f s (%s)\n" % (sum(totals.values()), ", ".join(
                "%s %.2f s" % (k, v) for k, v in sorted(totals.items(), key=lambda kv: -kv[1])))
        if profile_file:
            with open(profile_file, "w") as out:
                json.dump(call("Profiler.stop", {}, session)["profile"], out)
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
