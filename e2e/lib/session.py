"""One run of a scenario group: its build, its display, its folder of files, and the programs it
started, which are ended when the group ends however it ends."""

import shutil
import tempfile
import time
from pathlib import Path

from .desktop import Desktop


class Session:
    def __init__(self, build, group, artifacts, verbose=False):
        self.build = build
        self.group = group
        self.artifacts = Path(artifacts)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.desktop = Desktop(self.artifacts)
        self.work = Path(tempfile.mkdtemp(prefix=f"e2e-{group}-"))
        self.verbose = verbose
        self.programs = []
        self.current_step = ""
        self.began = time.monotonic()

    def step(self, text):
        """Names what the group does next, for the report of a failure."""
        self.current_step = text
        if self.verbose:
            print(f"    {time.monotonic() - self.began:5.1f} s  {text}", flush=True)

    def folder(self, name):
        """A fresh folder of the group's own: a game folder, a data tree."""
        path = self.work / name
        path.mkdir(parents=True, exist_ok=False)
        return path

    def log_path(self, program):
        return self.artifacts / f"{self.group}-{program}.log"

    def started(self, program):
        self.programs.append(program)

    def end(self, keep_files=False):
        for program in self.programs:
            program.kill()
        self.build.stop()
        if not keep_files:
            shutil.rmtree(self.work, ignore_errors=True)
