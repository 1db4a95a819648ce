"""The two builds the scenarios run against, and everything in which they differ: where the
programs are, how one is started, how it names a file of the host, and how its file dialogs take
a file name. The scenarios speak only to these adapters."""

import os
import re
import shutil
import subprocess
import time
from pathlib import Path

from .desktop import ScenarioFailure, wait_until

ROOT = Path(__file__).resolve().parents[2]


class Build:
    name = ""
    folder = ROOT
    # The programs' file names in the build folder, relative to it.
    programs = {}

    def program_file(self, program):
        path = self.folder / self.programs[program]
        if not path.is_file():
            raise ScenarioFailure(f"{path} is missing: build the {self.name} programs first")
        return path

    def install(self, program, game_folder):
        """Copies the program into the game's folder, where it keeps its settings and takes its
        data tree from, as the game's developers run it; gives the copy's path."""
        source = self.program_file(program)
        target = Path(game_folder) / source.name
        shutil.copy2(source, target)
        return target

    def start(self, installed, arguments, log):
        raise NotImplementedError

    def program_path(self, path):
        """How the program names a host file (its window title, its settings)."""
        raise NotImplementedError

    def answer_file_dialog(self, desktop, dialog, path):
        """Gives a file dialog the file's full path and confirms it."""
        desktop.activate(dialog, "the file dialog")
        self.wait_ready(dialog, "the file dialog")
        desktop.type_text(self.program_path(path))
        desktop.key("Return")
        desktop.wait_gone(dialog, f"the file dialog given {path}")

    def message_text(self, desktop, box, caption):
        """The text of the message box `box`, whose title is `caption`."""
        raise NotImplementedError

    def wait_ready(self, window, what):
        """Waits until keys typed reach the window, beyond its being the display's active one."""

    def stop(self):
        """Ends what the build leaves running between programs."""


# A message box copies itself on Ctrl+C: caption, text and buttons between dashed lines.
_DASHES = re.compile(r"^-{20,}\s*$", re.M)


def copied_message(copied):
    """The text of a message box from what it copied, or None when it is no such copy."""
    parts = _DASHES.split((copied or "").replace("\r\n", "\n"))
    return parts[2].strip("\n") if len(parts) >= 4 else None


class LinuxBuild(Build):
    name = "linux"
    folder = ROOT / "build"
    programs = {"Tavrel": "editor/qt/Tavrel", "Brisko": "packer/qt/Brisko"}

    def start(self, installed, arguments, log):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
        environment.pop("XDG_CONFIG_HOME", None)
        return subprocess.Popen([str(installed), *arguments], cwd=installed.parent, stdout=log,
                                stderr=subprocess.STDOUT, env=environment)

    def program_path(self, path):
        return str(path)

    def message_text(self, desktop, box, caption):
        # The program's message boxes copy themselves on Ctrl+C, as Windows' do; the first keys
        # after a box appears may come before it takes them, so Ctrl+C goes again until it has.
        marker = "(the message box has not copied its text yet)"
        desktop.set_clipboard(marker)

        def copied():
            desktop.key("ctrl+c")
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                text = copied_message(desktop.clipboard())
                if text is not None:
                    return text
                time.sleep(0.05)
            return None
        return wait_until("the message box to copy its text on Ctrl+C", copied, timeout=15,
                          interval=0.2)

    def answer_file_dialog(self, desktop, dialog, path):
        # Qt's own dialog: the file name box has the focus and takes a full path as it is. When
        # its completer offers the name typed, the first Return takes the offer and a second one
        # confirms the dialog.
        desktop.activate(dialog, "the file dialog")
        self.wait_ready(dialog, "the file dialog")
        desktop.type_text(self.program_path(path))
        desktop.key("Return")
        try:
            desktop.wait_gone(dialog, "the file dialog after one Return", timeout=2)
        except ScenarioFailure:
            desktop.key("Return")
            desktop.wait_gone(dialog, f"the file dialog given {path}")


class WindowsBuild(Build):
    name = "windows"
    folder = ROOT / "build-windows"
    programs = {"Tavrel": "editor/win/Tavrel.exe", "Brisko": "packer/win/Brisko.exe"}
    loader = "/usr/lib/wine/wine64"
    prefix = ROOT / "build-windows" / "wine-e2e"
    prepared = False

    # The host locale whose character type gives Wine its system locale, and so the ANSI code
    # page of every program started after it is set (None: the machine's own, code page 1252).
    system_locale = None

    def environment(self):
        environment = dict(os.environ, WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                           WINELOADER=self.loader, WINEDLLOVERRIDES="mscoree,mshtml=")
        if self.system_locale:
            environment.update(LOCPATH=str(self.locales), LC_CTYPE=self.system_locale)
            environment.pop("LC_ALL", None)
        return environment

    @property
    def locales(self):
        return self.folder / "e2e" / "locales"

    def set_system_locale(self, locale):
        """Runs the next programs as on a Windows whose language for programs that are not
        Unicode is `locale` ("pl_PL": code page 1250, "ja_JP": 932); None goes back. The locale
        is compiled into the build folder from the host's locale sources; the menus and buttons
        stay in English. Gives the ANSI code page the programs then see."""
        self.stop()
        self.system_locale = None
        if locale:
            name = f"{locale}.UTF-8"
            if not (self.locales / name / "LC_CTYPE").is_file():
                self.locales.mkdir(parents=True, exist_ok=True)
                made = subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                                       str(self.locales / name)], capture_output=True, text=True)
                if not (self.locales / name / "LC_CTYPE").is_file():
                    raise ScenarioFailure(f"the locale {name} could not be made (Debian package "
                                          f"locales): {made.stderr.strip()}")
            self.system_locale = name
        self.prepare()
        result = self.window_helper("--code-page")
        return int(result.stdout) if result.returncode == 0 else None

    def program_file(self, program):
        # Wherever the build puts it below its folder, the Wine prefix aside.
        found = [p for p in self.folder.rglob(Path(self.programs[program]).name)
                 if self.prefix not in p.parents and "wine" not in p.parts]
        if not found:
            raise ScenarioFailure(f"{program}.exe is not in {self.folder}: run "
                                  "./scripts/build-windows first")
        return sorted(found, key=lambda p: len(p.parts))[0]

    def prepare(self):
        """The scenarios' own Wine prefix, made on first use. A program that crashes there prints
        its backtrace to its output and ends, instead of waiting in Wine's crash dialog."""
        if self.prepared:
            return
        if not (self.prefix / "system.reg").is_file():
            self.prefix.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run([self.loader, "wineboot", "--init"], env=self.environment(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        subprocess.run([self.loader, "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v",
                        "ShowCrashDialog", "/t", "REG_DWORD", "/d", "0", "/f"],
                       env=self.environment(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        self.prepared = True

    def start(self, installed, arguments, log):
        self.prepare()
        return subprocess.Popen([self.loader, str(installed), *arguments], cwd=installed.parent,
                                stdout=log, stderr=subprocess.STDOUT, env=self.environment())

    def program_path(self, path):
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def window_helper(self, *arguments):
        """Runs e2e/tools/window_text.c, built on first use, in the programs' Wine session."""
        helper = self.folder / "e2e" / "window-text.exe"
        source = Path(__file__).resolve().parents[1] / "tools" / "window_text.c"
        if not helper.is_file() or helper.stat().st_mtime < source.stat().st_mtime:
            helper.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-Wall", "-o",
                            str(helper), str(source)], check=True)
        return subprocess.run([self.loader, str(helper), *map(str, arguments)],
                              env=self.environment(), capture_output=True, timeout=60)

    def window_text(self, title, control=None):
        """What a window of the programs shows; None when no window has that title."""
        result = self.window_helper(title, *([control] if control is not None else []))
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8").replace("\r\n", "\n").rstrip("\n")

    def wait_ready(self, window, what):
        # A Wine window can be the display's focus a moment before Wine has made it the
        # foreground window and focused a control in it: keys typed then are lost.
        title = window.title()
        wait_until(f"{what} to take keys", lambda: self.window_helper("--ready", title)
                   .returncode == 0, timeout=15, interval=0.1)

    def message_text(self, desktop, box, caption):
        # Wine's message boxes do not copy themselves on Ctrl+C: the text is read from the box.
        return wait_until(f"the text of the message box {caption!r}",
                          lambda: self.window_text(caption), timeout=15, interval=0.2)

    def stop(self):
        subprocess.run([self.loader.replace("wine64", "wineserver"), "-k"],
                       env=self.environment(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


BUILDS = {"linux": LinuxBuild, "windows": WindowsBuild}
