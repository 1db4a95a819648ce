"""The X display the scenarios drive: windows found by their titles, keys, clicks, the clipboard
and screenshots. Every wait polls with a deadline and fails with what it waited for; nothing
sleeps for a fixed time."""

import re
import subprocess
import time
from pathlib import Path


class ScenarioFailure(AssertionError):
    """A scenario saw something other than it expected; the text says what and where."""


def wait_until(what, probe, timeout=10.0, interval=0.05, watch=None):
    """Calls probe until it gives a true value and returns that value; fails after `timeout`
    seconds saying that `what` did not happen. `watch`, when given, is called on every round and
    may fail the wait at once (a program that ended meanwhile)."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if watch:
            watch(what)
        if time.monotonic() > deadline:
            raise ScenarioFailure(f"waited {timeout:g} s for {what}, in vain")
        time.sleep(interval)


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise ScenarioFailure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout.strip()


# The keysym of each character a scenario types; anything else is refused rather than guessed.
KEYSYMS = {" ": "space", "-": "minus", "+": "plus", ".": "period", ",": "comma", "/": "slash",
           "\\": "backslash", ":": "colon", "_": "underscore", "(": "parenleft",
           ")": "parenright", "\t": "Tab", "'": "apostrophe", "=": "equal"}


def keysym(character):
    if character.isascii() and character.isalnum():
        return character
    if character in KEYSYMS:
        return KEYSYMS[character]
    raise ValueError(f"no key for {character!r}")


class Window:
    """A top-level window of a program, by its X id."""

    def __init__(self, wid):
        self.id = int(wid)

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def __repr__(self):
        return f"window {self.id:#x} {self.title()!r}"

    def title(self):
        return xdotool("getwindowname", self.id, check=False)

    def exists(self):
        result = subprocess.run(["xwininfo", "-id", str(self.id)], capture_output=True, text=True)
        return result.returncode == 0 and "IsViewable" in result.stdout

    def geometry(self):
        """The client area's left, top, width and height on the screen."""
        info = subprocess.run(["xwininfo", "-id", str(self.id)], capture_output=True,
                              text=True).stdout
        names = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        found = [re.search(name + r":\s+(-?\d+)", info) for name in names]
        if not all(found):
            raise ScenarioFailure(f"window {self.id:#x} is gone")
        return tuple(int(match.group(1)) for match in found)

    def frame_rectangle(self):
        """The outer rectangle, frame included (left, top, right, bottom), as the window
        manager's frame extents tell it."""
        left, top, width, height = self.geometry()
        extents = subprocess.run(["xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS"],
                                 capture_output=True, text=True).stdout
        numbers = [int(n) for n in re.findall(r"\d+", extents.split("=", 1)[-1])]
        fl, fr, ft, fb = numbers if len(numbers) == 4 else (0, 0, 0, 0)
        return (left - fl, top - ft, left + width + fr, top + height + fb)


class Desktop:
    """The display of the scenarios' run, shared by all programs on it."""

    def __init__(self, artifacts):
        self.artifacts = Path(artifacts)

    # Windows.
    def windows(self, title_pattern):
        """The visible windows whose title matches the regular expression."""
        out = xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
        found = [Window(line) for line in out.split()]
        return [w for w in found if re.search(title_pattern, w.title())]

    def wait_window(self, title_pattern, what, timeout=20.0, exclude=(), watch=None):
        """The first visible window with a matching title that is none of `exclude`."""
        def probe():
            found = [w for w in self.windows(title_pattern) if w not in exclude]
            return found[0] if found else None
        return wait_until(f"{what} (a window titled /{title_pattern}/)", probe, timeout,
                          watch=watch)

    def wait_gone(self, window, what, timeout=20.0, watch=None):
        wait_until(f"{what} to close", lambda: not window.exists(), timeout, watch=watch)

    def active(self):
        out = xdotool("getactivewindow", check=False)
        return Window(out) if out.isdigit() else None

    def activate(self, window, what, timeout=10.0):
        """Makes the window the active one and rests the pointer on it, so that the keys go to
        it whatever takes the focus by pointer."""
        def probe():
            if self.active() == window:
                return True
            xdotool("windowactivate", window.id, check=False)
            return False
        wait_until(f"{what} to become the active window", probe, timeout, interval=0.1)
        _, _, width, height = window.geometry()
        xdotool("mousemove", "--window", window.id, width // 2, max(2, height - 4))

    # Input. Keys go to the active window through the XTEST extension, as a keyboard's do.
    def key(self, *names):
        xdotool("key", "--delay", 20, *names)

    def type_text(self, text):
        """Types text key by key, by keysym, so that no word is lost and no character is left to
        a keyboard layout."""
        if text:
            self.key(*(keysym(c) for c in text))

    def click(self, window, x, y, button=1, modifier=None):
        """Clicks at (x, y) of the window's client area, with a modifier key ("shift", "ctrl")
        held when one is given."""
        xdotool("mousemove", "--window", window.id, int(x), int(y))
        if modifier:
            xdotool("keydown", modifier)
        try:
            xdotool("click", button)
        finally:
            if modifier:
                xdotool("keyup", modifier)

    # The clipboard, through xclip. Setting it leaves an xclip process serving it until another
    # program takes it over.
    def set_clipboard(self, text):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode("utf-8"),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def copied_by(self, what, *keys, timeout=10.0):
        """Presses the keys of a copy command and gives the text it put on the clipboard."""
        marker = "(nothing copied yet)"
        self.set_clipboard(marker)
        self.key(*keys)
        return wait_until(f"{what} to put text on the clipboard",
                          lambda: (lambda t: t if t not in (None, marker) else None)(
                              self.clipboard()), timeout)

    def clipboard(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                                timeout=10)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None

    # Pictures.
    def screenshot(self, window, path):
        """A picture of the window with its frame, as PNG."""
        left, top, right, bottom = window.frame_rectangle()
        subprocess.run(["import", "-window", "root", "-crop",
                        f"{right - left}x{bottom - top}+{max(0, left)}+{max(0, top)}", "+repage",
                        str(path)], check=True)

    def client_pixels(self, window):
        """The client area as (width, height, rgb bytes), three bytes a pixel, row by row."""
        result = subprocess.run(["import", "-window", str(window.id), "-depth", "8", "rgb:-"],
                                capture_output=True, check=True)
        _, _, width, height = window.geometry()
        if len(result.stdout) != width * height * 3:
            raise ScenarioFailure(f"the picture of {window} has {len(result.stdout)} bytes, "
                                  f"not {width}x{height}x3")
        return width, height, result.stdout
