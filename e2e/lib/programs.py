"""Drivers of the two programs for the scenarios: start one in a game folder, wait until it is
ready, answer its message boxes and dialogs, run its commands by their keys, and read where its
cells are. Build differences go through the session's build adapter."""

import re

from .desktop import ScenarioFailure, wait_until
from .grid import read_layout

_ANSWER_KEYS = {"OK": "Return", "Yes": "y", "No": "n", "Cancel": "Escape"}


class Program:
    """One run of a program installed in a game folder."""

    caption = ""

    def __init__(self, session, game_folder):
        self.session = session
        self.desktop = session.desktop
        self.build = session.build
        self.game_folder = game_folder
        self.installed = self.build.install(self.caption, game_folder)
        self.process = None
        self.main = None
        self.ready = False  # the main window took keys, and no other window came up since

    def start(self, *arguments, title_pattern, what):
        """Starts the program and waits for its main window; gives the window's title."""
        self.log = self.session.log_path(self.caption)
        with open(self.log, "a") as log:
            log.write(f"== {self.caption} {' '.join(arguments)}\n")
            log.flush()
            self.log_start = log.tell()
            self.process = self.build.start(self.installed, list(arguments), log)
        self.session.started(self)
        self.ready = False
        self.main = self.desktop.wait_window(title_pattern, what, timeout=60, watch=self.watch)
        self.focus()
        return self.main.title()

    def watch(self, what):
        """Fails at once when the program has ended while the scenario waits for `what`: it
        crashed, or quit when it should not have; says with what status and output."""
        if self.process is None or self.process.poll() is None:
            return
        with open(self.log, "rb") as log:
            log.seek(self.log_start)
            output = log.read().decode("utf-8", "replace").strip()
        lines = output.splitlines()
        shown = "\n".join(lines[:40]) + ("\n..." if len(lines) > 40 else "")
        raise ScenarioFailure(
            f"{self.caption} ended (exit status {self.process.returncode}) while the scenario "
            f"waited for {what}" + (f"; its output:\n{shown}" if output else ", with no output"))

    def wait_title(self, pattern, what, timeout=20):
        """Waits until the main window's title matches; gives the title."""
        try:
            return wait_until(f"{what}: a title matching /{pattern}/",
                              lambda: re.search(pattern, self.main.title()) and self.main.title(),
                              timeout, watch=self.watch)
        except ScenarioFailure as failure:
            raise ScenarioFailure(f"{failure}; the title reads {self.main.title()!r}") from None

    def focus(self):
        """Makes the main window the active one and waits until it takes keys."""
        self.watch(f"{self.caption}'s window to take keys")
        if self.ready and self.desktop.active() == self.main:
            return
        self.use_window(self.main, f"{self.caption}'s window")
        self.ready = True

    def use_window(self, window, what):
        """Makes a window of the program the active one and waits until it takes keys."""
        self.desktop.activate(window, what)
        self.build.wait_ready(window, what)

    def wait_end(self, what, timeout=30):
        wait_until(f"{self.caption} to end after {what}", lambda: self.process.poll() is not None,
                   timeout)
        if self.process.returncode != 0:
            raise ScenarioFailure(f"{self.caption} ended with exit status "
                                  f"{self.process.returncode} after {what}")
        self.main = None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait(10)

    def dialog(self, title_pattern, what, timeout=20):
        """A window of the program other than its main window."""
        self.ready = False
        return self.desktop.wait_window(title_pattern, what, timeout, exclude={self.main},
                                        watch=self.watch)

    def message(self, expected, answer="OK", timeout=30):
        """Waits for a message box, checks its text (unless expected is None), gives the answer
        and gives back the text."""
        what = f"the message {expected!r}" if expected is not None else "a message box"
        box = self.dialog(f"^{re.escape(self.caption)}$", what, timeout)
        self.use_window(box, what)
        text = self.build.message_text(self.desktop, box, self.caption)
        if expected is not None and text != expected:
            raise ScenarioFailure(f"expected the message {expected!r}; the box said {text!r}")
        self.desktop.key(_ANSWER_KEYS[answer])
        self.desktop.wait_gone(box, f"the message box {text!r} after {answer}", watch=self.watch)
        return text

    def screenshot(self, name):
        path = self.build.folder / f"e2e-{name}.png"
        self.desktop.screenshot(self.main, path)
        return path


class Tavrel(Program):
    caption = "Tavrel"
    MAIN_TITLE = r"^Tavrel - "
    # The first items of the menus as they show them, separators left out (the File menu goes
    # on with the tables opened last). Alt and the menu's letter open a menu; Home goes to its
    # first item and Down to the next, over separators, in every build: an item's own letter
    # would not do, as Insert and Import share theirs, and Undo, Undo Delete Row and Cut Row.
    MENUS = {
        "File": ["Open...", "Save", "Save As..."],
        "Edit": ["Undo", "Redo", "Insert Blank Row", "Delete Row", "Undo Delete Row", "Copy Row",
                 "Paste Row", "Cut Row", "Import Unitlocs.csv", "Find", "Find Again"],
    }

    def start_with(self, *arguments, title, what):
        """Starts the editor and waits until its title is `title` exactly: then it has loaded
        what it loads at start and takes keys."""
        self.start(*arguments, title_pattern=self.MAIN_TITLE, what=what)
        return self.wait_title("^" + re.escape(title) + "$", what)

    def start_on(self, table):
        """Starts the editor on a table file and waits until it shows it."""
        return self.start_with(self.build.program_path(table), title=self.title_for(table),
                               what=f"a start with {table.name}")

    def title_for(self, table):
        return "Tavrel - " + self.build.program_path(table)

    def menu(self, menu, item):
        items = [i.rstrip(".") for i in self.MENUS[menu]]
        if item not in items:
            raise ValueError(f"no menu item {item!r} in {menu}")
        self.focus()
        self.desktop.key(f"alt+{menu[0].lower()}")
        self.desktop.key("Home", *["Down"] * items.index(item), "Return")

    def save(self):
        self.menu("File", "Save")
        self.message("Saved")

    def layout(self):
        self.focus()
        return read_layout(*self.desktop.client_pixels(self.main))

    def click_cell(self, row, column, layout=None, modifier=None):
        """Clicks the cell (row, column) as counted from the top-left cell on screen."""
        layout = layout or self.layout()
        x, y = layout.cell_centre(row, column)
        self.desktop.click(self.main, x, y, modifier=modifier)

    def close(self):
        """Escape with no cell open: the close path, with its question when the table changed."""
        self.focus()
        self.desktop.key("Escape")


class Brisko(Program):
    caption = "Brisko"
    TITLE = "Palvane Games Pack File Creator"
    # The window's controls in dialog units (x, y, width, height) of its 319 x 250 client area:
    # the same fraction of the window in every build, whatever the font makes of a unit.
    CONTROLS = {
        "folders": (8, 7, 111, 128), "packs": (136, 7, 111, 128), "status": (8, 139, 304, 24),
        "Close": (255, 6, 62, 16), "Create ZPK file": (255, 28, 62, 16),
    }

    def start_here(self, what):
        return self.start(title_pattern="^" + re.escape(self.TITLE) + "$", what=what)

    def click_control(self, name, near_bottom=False):
        self.watch(f"a click on {name}")
        x, y, w, h = self.CONTROLS[name]
        _, _, width, height = self.main.geometry()
        px = (x + w / 2) * width / 319
        py = (y + (h - 4 if near_bottom else h / 2)) * height / 250
        self.desktop.click(self.main, px, py)

    def select(self, list_name, index):
        """Selects item `index` of a list by the keyboard: a click into the list's empty lower
        part gives it the focus, Home selects the first item, Down moves on."""
        self.focus()
        self.click_control(list_name, near_bottom=True)
        self.desktop.key("Home", *["Down"] * index)

    def command(self, *keys):
        """A command on its keys (Ctrl+E, Ctrl+K, Ctrl+B), given to the window."""
        self.focus()
        self.desktop.key(*keys)

    def status(self):
        """The status line's text, copied out of it."""
        self.focus()
        self.click_control("status")
        return self.desktop.copied_by("the status line", "ctrl+a", "ctrl+c").strip()

    def wait_file(self, path, after, timeout=30):
        wait_until(f"{path.name} to be written by {after}", path.is_file, timeout,
                   watch=self.watch)
