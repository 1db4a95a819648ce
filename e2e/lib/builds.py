"""The two builds the scenarios run against, and everything in which they differ: where the
programs are, how one is started, how it names a file of the host, and how its file dialogs take
a file name. The scenarios speak only to these adapters."""

import os
import shutil
import subprocess
from pathlib import Path

from .desktop import ScenarioFailure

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
        desktop.type_text(self.program_path(path))
        desktop.key("Return")
        desktop.wait_gone(dialog, f"the file dialog given {path}")

    def stop(self):
        """Ends what the build leaves running between programs."""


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

    def answer_file_dialog(self, desktop, dialog, path):
        # Qt's own dialog: the file name box has the focus and takes a full path as it is. When
        # its completer offers the name typed, the first Return takes the offer and a second one
        # confirms the dialog.
        desktop.activate(dialog, "the file dialog")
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

    def environment(self):
        return dict(os.environ, WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                    WINELOADER=self.loader, WINEDLLOVERRIDES="mscoree,mshtml=")

    def program_file(self, program):
        # Wherever the build puts it below its folder, the Wine prefix aside.
        found = [p for p in self.folder.rglob(Path(self.programs[program]).name)
                 if self.prefix not in p.parents and "wine" not in p.parts]
        if not found:
            raise ScenarioFailure(f"{program}.exe is not in {self.folder}: run "
                                  "./scripts/build-windows first")
        return sorted(found, key=lambda p: len(p.parts))[0]

    def prepare(self):
        if not (self.prefix / "system.reg").is_file():
            self.prefix.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run([self.loader, "wineboot", "--init"], env=self.environment(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    def start(self, installed, arguments, log):
        self.prepare()
        return subprocess.Popen([self.loader, str(installed), *arguments], cwd=installed.parent,
                                stdout=log, stderr=subprocess.STDOUT, env=self.environment())

    def program_path(self, path):
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def stop(self):
        subprocess.run([self.loader.replace("wine64", "wineserver"), "-k"],
                       env=self.environment(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


BUILDS = {"linux": LinuxBuild, "windows": WindowsBuild}
