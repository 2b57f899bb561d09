#!/usr/bin/env python3
"""Share of one core the game takes on each screen when nobody touches it.

Runs each binary in a real window under Xvfb at 540x960 on software GL (llvmpipe,
LP_NUM_THREADS=2) with a consented save, brings it to a screen, waits, and reads the
process's CPU time from /proc/PID/stat over a window of seconds. Binaries take turns
screen by screen and round by round (the first to go alternates), and the lowest figure of
each is printed with the spread of the rounds after it: the machine is shared, and others'
work only ever adds.

Usage: bench/rest_cpu.py [--rounds N] [--screens a,b] BINARY[:CONTENT_DIR] [...]
(an older build may need its own content folder, e.g. from git archive).
Screens: map, store, settings, level1 (its tutorial hand), settled (level 9 at rest),
complete (level 1 won by --autoplay: the complete panel with its needle), opened (level 8,
6-12 s after it opens).
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 540, 960
TICK = os.sysconf("SC_CLK_TCK")

# screen: (level to open or None, buttons to press in turn, seconds to wait, seconds measured,
# more arguments)
SCREENS = {
    "map": (None, [], 20.0, 10.0, []),
    "store": (None, ["FooterStore"], 8.0, 10.0, []),
    "settings": (None, ["FooterSettings"], 8.0, 10.0, []),
    "level1": (0, [], 15.0, 10.0, []),
    "settled": (8, [], 15.0, 10.0, []),
    "complete": (0, [], 16.0, 10.0, ["--autoplay"]),
    "opened": (7, [], 6.0, 6.0, []),
}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def consented_save(folder):
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
    db.execute("INSERT OR REPLACE INTO prefs VALUES('AdsConsent', 1)")
    db.commit()
    db.close()


def button_centre(dump, name, seconds=20.0):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with open(dump) as f:
                scene = json.load(f)
            for b in scene.get("buttons", []):
                if b["name"] == name and "center" in b and b.get("interactable", True):
                    return b["center"]["x"], b["center"]["y"]
        except (OSError, ValueError):
            pass
        time.sleep(0.2)
    raise RuntimeError(f"no button {name}")


def measure(build, screen, display):
    level, presses, wait, window, more = SCREENS[screen]
    binary, _, content = build.partition(":")
    data = tempfile.mkdtemp(prefix="le-rest-")
    consented_save(data)
    dump = os.path.join(data, "scene.json")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", ALSOFT_DRIVERS="null", LP_NUM_THREADS="2")
    args = [binary, "--data-dir", data, "--size", f"{WIDTH}x{HEIGHT}", "--dump-scene", dump]
    if level is not None:
        args += ["--level", str(level)]
    if content:
        args += ["--content", content]
    args += more
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if presses:
            time.sleep(4.0)  # splash and loading
        for name in presses:
            x, y = button_centre(dump, name)
            xdo = ["xdotool", "mousemove", str(x), str(y), "click", "1"]
            subprocess.run(xdo, env=env, check=True, capture_output=True)
            time.sleep(1.0)
        time.sleep(wait)
        a, t0 = cpu_seconds(proc.pid), time.time()
        time.sleep(window)
        b, t1 = cpu_seconds(proc.pid), time.time()
        return (b - a) / (t1 - t0)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(data, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--rounds", type=int, default=2)
    p.add_argument("--screens", default=",".join(SCREENS))
    p.add_argument("binaries", nargs="+")
    o = p.parse_args()
    screens = o.screens.split(",")
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    shares = {}
    try:
        for r in range(o.rounds):
            for s in screens:
                turn = o.binaries if r % 2 == 0 else list(reversed(o.binaries))
                for b in turn:
                    share = measure(b, s, display)
                    shares.setdefault((s, b), []).append(share)
                    print(f"  {s:9} {b}: {100 * share:6.1f} %", file=sys.stderr, flush=True)
    finally:
        xvfb.terminate()
    names = [os.path.basename(os.path.dirname(os.path.dirname(b.partition(":")[0]))) for b in o.binaries]
    print("share of a core, lowest of %d rounds (spread lowest-highest)" % o.rounds)
    print(f"{'screen':9} " + " ".join(f"{n:>22}" for n in names))
    for s in screens:
        cells = []
        for b in o.binaries:
            v = shares[(s, b)]
            cells.append(f"{100 * min(v):6.1f}% ({100 * min(v):.1f}-{100 * max(v):.1f})".rjust(22))
        print(f"{s:9} " + " ".join(cells))


if __name__ == "__main__":
    main()
