"""The data the scenarios start from: the bundled sample tables and scenario folders, copied into
a scenario's own folder, and data trees made with the build's own tools."""

import shutil
import subprocess
from pathlib import Path

from .builds import ROOT
from .checks import Table
from .desktop import ScenarioFailure
from .programs import Tavrel

SAMPLE = ROOT / "sample"
TOOLS = ROOT / "build"


def sample_table(folder, name="units.csv"):
    """A copy of a sample table in `folder`; gives its path."""
    target = Path(folder) / name
    shutil.copyfile(SAMPLE / name, target)
    return target


def tavrel_on_sample_table(s):
    """Tavrel copied into a game folder of the scenario's own and started on a copy of the
    sample units table there; gives the editor, the table's path and the table as it was."""
    game = s.folder("game")
    units = sample_table(game)
    table = Table.read(units)
    tavrel = Tavrel(s, game)
    tavrel.start_on(units)
    return tavrel, units, table


def tool(name):
    """A command-line tool of the Linux build (zpk, gen-tree), which makes and checks the data of
    both builds' scenarios."""
    path = {"zpk": TOOLS / "zpk" / "zpk", "gen-tree": TOOLS / "bench" / "gen-tree"}[name]
    if not path.is_file():
        raise ScenarioFailure(f"{path} is missing: ./scripts/build --target {name}")
    return path


def sample_tree(root):
    """The sample data tree (common tables and three scenario folders) in `root`."""
    shutil.copytree(SAMPLE / "Data Files", Path(root) / "Data Files")
    shutil.copytree(SAMPLE / "Scenarios", Path(root) / "Scenarios")


def game_tree(root):
    """The demo data tree of all 52 scenario folders, as bench/demo.sh makes it."""
    subprocess.run([str(tool("gen-tree")), str(root)], check=True, stdout=subprocess.DEVNULL)


def run_zpk(*arguments):
    """Runs the Linux zpk; gives its exit status and output."""
    result = subprocess.run([str(tool("zpk")), *map(str, arguments)], capture_output=True,
                            text=True)
    return result.returncode, result.stdout + result.stderr
