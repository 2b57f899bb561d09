#!/usr/bin/env python3
"""Plays the game in a real window under Xvfb with real mouse events.

From a fresh save: splash, consent (agree), the main menu, the level map, level 1, solved
by dragging rope heads with the mouse, and the level-complete panel; then home, where the
window's close button asks for confirmation and SIGTERM ends the game at once. At every step
a screenshot of the window is taken and checked: the panel the step expects is on screen,
and the rope heads sit where the level file puts them. Screenshots go to the output folder.

Usage: window_test.py BINARY CONTENT_DIR OUTPUT_DIR
"""

import ctypes
import ctypes.util
import json
import os
import signal
import shutil
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 540, 960


class Failure(Exception):
    pass


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


class Window:
    """The game's X window: real pointer events through xdotool, pixels through ImageMagick."""

    def __init__(self, wid, out_dir):
        self.wid = wid
        self.out_dir = out_dir

    def move(self, x, y):
        run("xdotool", "mousemove", "--window", self.wid, str(x), str(y))

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        run("xdotool", "mousedown", "1")
        time.sleep(0.08)
        run("xdotool", "mouseup", "1")

    def drag(self, points, seconds=1.2, steps=36):
        """Presses at the first point, moves through the others, releases at the last."""
        self.move(*points[0])
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(0.2)
        legs = list(zip(points, points[1:]))
        for a, b in legs:
            for i in range(1, steps // len(legs) + 1):
                t = i / (steps // len(legs))
                self.move(round(a[0] + (b[0] - a[0]) * t), round(a[1] + (b[1] - a[1]) * t))
                time.sleep(seconds / steps)
        time.sleep(0.3)  # held over the socket, as a player settles a head
        run("xdotool", "mouseup", "1")

    def screenshot(self, name):
        """Saves NAME.png and returns (width, height, rgb bytes) of the window."""
        png = os.path.join(self.out_dir, name + ".png")
        subprocess.run(["import", "-window", self.wid, png], check=True)
        rgb = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True,
                             capture_output=True).stdout
        size = run("identify", "-format", "%w %h", png).split()
        return int(size[0]), int(size[1]), rgb


def pixel(shot, x, y):
    w, h, rgb = shot
    x = max(0, min(w - 1, int(x)))
    y = max(0, min(h - 1, int(y)))
    i = (y * w + x) * 3
    return rgb[i], rgb[i + 1], rgb[i + 2]


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


class Game:
    def __init__(self, binary, out_dir, display):
        self.out_dir = out_dir
        self.data = tempfile.mkdtemp(prefix="le-window-")
        self.dump = os.path.join(self.data, "scene.json")
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", ALSOFT_DRIVERS="null")
        self.log = open(os.path.join(out_dir, "game.log"), "w")
        self.proc = subprocess.Popen(
            [binary, "--data-dir", self.data, "--dump-scene", self.dump, "--size",
             f"{WIDTH}x{HEIGHT}", "--log"], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        wid = wait_for(lambda: find_window(display), 20, "the game window to open")
        self.window = Window(wid, out_dir)

    def scene(self):
        try:
            with open(self.dump) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def wait_scene(self, name, seconds=20):
        return wait_for(lambda: (s := self.scene()) and s["scene"] == name and s, seconds,
                        f"scene {name}")

    def button(self, name, seconds=15):
        def find():
            s = self.scene()
            for b in (s or {}).get("buttons", []):
                if b["name"] == name and b.get("interactable", True) and "center" in b:
                    return b
            return None
        return wait_for(find, seconds, f"button {name}")

    def press(self, name):
        b = self.button(name)
        self.window.click(b["center"]["x"], b["center"]["y"])
        return b

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.log.close()
        shutil.rmtree(self.data, ignore_errors=True)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def press_close_button(display, wid):
    """What a window manager sends when the title bar's close button is pressed: a
    WM_PROTOCOLS message carrying WM_DELETE_WINDOW (xdotool can only destroy the window)."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise Failure(f"cannot open display {display}")
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(wid)
    event.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, int(wid), 0, 0, ctypes.byref(event))
    x.XFlush(d)
    x.XCloseDisplay(d)


def find_window(display):
    try:
        out = subprocess.run(["xdotool", "search", "--name", "^Loose Ends$"], capture_output=True,
                             text=True, env=dict(os.environ, DISPLAY=display), timeout=5).stdout
    except subprocess.TimeoutExpired:
        return None
    ids = out.split()
    return ids[0] if ids else None


def wait_for(fn, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        value = fn()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def expect_drawn(shot, button):
    """A button is on screen when its centre stands out from the screen's left edge, which
    shows the backdrop (or a dimmed scene) behind every panel."""
    x, y = button["center"]["x"], button["center"]["y"]
    c, edge = pixel(shot, x, y), pixel(shot, 2, y)
    if distance(c, edge) < 40:
        raise Failure(f"button {button['name']} is not drawn: {c} at its centre, {edge} at the edge")


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def nearest(shot, x, y, colour, radius=12):
    """The distance from `colour` of the closest pixel within `radius` of (x, y)."""
    return min(distance(pixel(shot, x + dx, y + dy), colour)
               for dx in range(-radius, radius + 1, 2) for dy in range(-radius, radius + 1, 2))


def collider(scene, name):
    for c in scene["colliders"]:
        if c["name"] == name:
            return c["screen"]["x"], c["screen"]["y"]
    raise Failure(f"no {name} on the board")


def expect_ropes_as_in_level(shot, scene, level):
    """Every rope's two heads show the rope's colour over the sockets the level file names."""
    for r, rope in enumerate(level["ropes"]):
        colour = hex_colour(rope["colour"])
        for node in rope["heads"]:
            x, y = collider(scene, f"Node{node}")
            d = nearest(shot, x, y, colour)
            if d > 60:
                raise Failure(f"rope {r} ({rope['colour']}) is not drawn at socket {node} "
                              f"({x}, {y}): nearest colour is {d:.0f} away")


def play(game, content_dir):
    with open(os.path.join(content_dir, "levels", "level01.json")) as f:
        level = json.load(f)
    w = game.window

    game.wait_scene("Start")
    agree = game.button("AgreeBtn")
    time.sleep(0.5)  # the consent panel's entrance
    expect_drawn(w.screenshot("1-consent"), agree)
    game.press("AgreeBtn")

    game.wait_scene("MainMenu", 30)
    play_button = game.button("PlayBtn")
    time.sleep(1.0)
    shot = w.screenshot("2-level-map")
    expect_drawn(shot, play_button)
    game.press("PlayBtn")

    scene = game.wait_scene("GamePlay", 30)
    time.sleep(3.0)  # the ropes settle and the rope volumes come on at 2 s
    scene = game.scene()
    expect_ropes_as_in_level(w.screenshot("3-level-1"), scene, level)

    # The tutorial's own move as its hand shows it: one straight drag from the head on the
    # hint's socket to its target socket.
    start = collider(scene, f"Node{level['hint']['from']}")
    end = collider(scene, f"Node{level['hint']['to']}")
    w.drag([start, end])
    next_button = game.button("NextBtn", 15)
    time.sleep(1.0)  # the panel's entrance
    shot = w.screenshot("4-level-complete")
    expect_drawn(shot, next_button)
    expect_drawn(shot, game.button("HomeBtn"))


def close_and_terminate(game, display):
    """The close button keeps the menu's confirmation; SIGTERM (logout, shutdown) does not."""
    game.press("HomeBtn")
    game.wait_scene("MainMenu", 30)
    game.button("PlayBtn")
    time.sleep(1.0)
    press_close_button(display, game.window.wid)
    stay = game.button("NoBtn", 10)
    time.sleep(0.5)  # the panel's entrance
    expect_drawn(game.window.screenshot("5-exit-confirmation"), stay)
    if game.proc.poll() is not None:
        raise Failure("the close button quit without asking")
    game.press("NoBtn")
    game.button("PlayBtn")
    game.proc.send_signal(signal.SIGTERM)
    try:
        code = game.proc.wait(5)
    except subprocess.TimeoutExpired:
        raise Failure("still running 5 s after SIGTERM") from None
    if code != 0:
        raise Failure(f"SIGTERM ended the game with status {code}")


def main():
    binary, content_dir, out_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out_dir, exist_ok=True)
    # Xvfb picks a free display itself and writes its number to the pipe, so two test runs
    # on one machine never fight over a display.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "720x1280x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    os.environ["DISPLAY"] = display  # for xdotool and ImageMagick too
    game = None
    try:
        game = Game(binary, out_dir, display)
        play(game, content_dir)
        close_and_terminate(game, display)
        print("window test: passed; screenshots in", out_dir)
        return 0
    except (Failure, subprocess.CalledProcessError) as e:
        print("window test: FAILED:", e, file=sys.stderr)
        if game:
            try:
                game.window.screenshot("failure")
            except Exception:  # the window may be gone
                pass
        return 1
    finally:
        if game:
            game.close()
        xvfb.terminate()


if __name__ == "__main__":
    sys.exit(main())
