"""Brisko's Build ZPK (Ctrl+B) over the game's 52 scenario folders: Cancel stops it after the
scenario being built, keeping the packs built so far and writing no catalog; run to its end it
builds every pack, removes what is no table, INI or text file, and writes catalog.txt, against
which every pack verifies."""

from lib.checks import expect_equal, expect_true
from lib.desktop import ScenarioFailure
from lib.fixtures import game_tree, run_zpk
from lib.programs import Brisko

CANCELLED = "The packs built before it stay as they are."


def stray_files(scenarios):
    """Files of the scenario folders whose path in their folder names no table, INI or text
    file: the batch deletes them."""
    stray = []
    for folder in (p for p in scenarios.iterdir() if p.is_dir()):
        for path in folder.rglob("*"):
            inside = str(path.relative_to(folder))
            if path.is_file() and not any(t in inside for t in (".csv", ".ini", ".txt")):
                stray.append(str(path.relative_to(scenarios)))
    return sorted(stray)


def heavy_table(path, megabytes):
    """A table of numbers large enough that packing it takes a moment, so that Cancel comes
    while its scenario is being built."""
    line = ",".join(str(n * 7919 % 100000) for n in range(20)) + ",\r\n"
    block = ("".join(f"{i}," + line for i in range(20000))).encode("ascii")
    with open(path, "wb") as table:
        table.write(b"id," + ",".join(f"c{i}" for i in range(20)).encode() + b",\r\n")
        for _ in range(megabytes * 1024 * 1024 // len(block) + 1):
            table.write(block)


def wait_batch_end(brisko, progress, timeout):
    """Waits until the progress window has gone; a message the batch shows meanwhile (a
    scenario it could not build) fails the scenario with its text."""
    try:
        brisko.desktop.wait_gone(progress, "the Build ZPK progress window", timeout,
                                 watch=brisko.watch)
    except ScenarioFailure:
        others = [w for w in brisko.desktop.windows("^Brisko$") if w != progress]
        if others:
            raise ScenarioFailure("the batch stopped at a message: " + repr(
                brisko.message(None)))
        raise


def run(s):
    root = s.folder("game")
    game_tree(root)
    scenarios = root / "Scenarios"
    folders = sorted(p for p in scenarios.iterdir() if p.is_dir())
    expect_equal(len(folders), 52, "scenario folders made by gen-tree")
    # The first two scenarios of the catalog take a while to pack: Cancel comes during them.
    heavy = ["HR1 - Crossing at Hollin Ford", "HR2 - The Tollbridge at Vessary"]
    for name in heavy:
        heavy_table(scenarios / name / "bigtable.csv", 48)
    expect_true(stray_files(scenarios), "the data tree should hold files the batch deletes")
    brisko = Brisko(s, root)
    brisko.start_here("Brisko's start in the game's data tree")

    s.step("Build ZPK, cancelled at once: it stops after the scenario being built")
    brisko.command("ctrl+b")
    progress = brisko.dialog("^Brisko$", "the Build ZPK progress window")
    brisko.use_window(progress, "the progress window")
    brisko.desktop.key("Escape")
    wait_batch_end(brisko, progress, timeout=120)
    text = brisko.message(None)
    expect_true(text.endswith(CANCELLED), f"after Cancel, the message should end with "
                f"{CANCELLED!r}; it said {text!r}")
    built = sorted(p.stem for p in scenarios.glob("*.zpk"))
    expect_true(built in (heavy[:1], heavy),
                f"Cancel came while {heavy[0]} or the next one was built: the packs finished "
                f"by then should stay and no other be built; the packs are: {built}")
    expect_true(not (root / "catalog.txt").exists(), "Cancel should leave no catalog.txt")

    s.step("Build ZPK run to its end: 52 packs and catalog.txt")
    brisko.command("ctrl+b")
    progress = brisko.dialog("^Brisko$", "the Build ZPK progress window")
    wait_batch_end(brisko, progress, timeout=300)
    packs = sorted(scenarios.glob("*.zpk"))
    expect_equal(len(packs), 52, "packs after Build ZPK")
    catalog = root / "catalog.txt"
    expect_true(catalog.is_file(), "Build ZPK ran to its end, yet wrote no catalog.txt")
    lines = catalog.read_bytes().split(b"\r\n")
    expect_equal(len(lines), 112, "lines of catalog.txt (111, each ended by CR LF)")
    for pack in packs:
        status, output = run_zpk("verify", pack, "--catalog", catalog)
        expect_equal(status, 0, f"zpk verify {pack.name} --catalog catalog.txt (it said: "
                     f"{output.strip()})")
    expect_equal(stray_files(scenarios), [],
                 "files in the scenario folders that are no table, INI or text file")

    brisko.click_control("Close")
    brisko.wait_end("Close")
