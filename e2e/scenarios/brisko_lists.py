"""Brisko's lists and pack commands: a scenario folder and a pack selected (the status line says
which), Create ZPK file with and without a folder selected, Extract (Ctrl+E) into __TEMP_SCEN__,
and Check Sum (Ctrl+K) on a sound and on a damaged pack."""

import filecmp
import shutil

from lib.builds import ROOT
from lib.checks import expect_equal, expect_true
from lib.fixtures import run_zpk, sample_tree
from lib.programs import Brisko

SCENARIO = "HR1 - Crossing at Hollin Ford"
DAMAGED = "ZZ1 - Damaged.zpk"


def list_items(scenarios, packs):
    """The scenario folders (names without an extension) or the packs, as Brisko lists them:
    sorted, letter case ignored."""
    names = [p.name for p in scenarios.iterdir()
             if (p.suffix.lower() == ".zpk" if packs else "." not in p.name)]
    return sorted(names, key=str.lower)


def files_below(folder):
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


def expect_same_tree(actual, expected, what):
    expect_equal(files_below(actual), files_below(expected), f"the files of {what}")
    differing = [name for name in files_below(expected)
                 if not filecmp.cmp(actual / name, expected / name, shallow=False)]
    expect_equal(differing, [], f"files of {what} that differ from the scenario's")


def run(s):
    root = s.folder("game")
    sample_tree(root)
    scenarios = root / "Scenarios"
    # A pack whose table member was changed after its checksum was taken.
    shutil.copyfile(ROOT / "packer" / "fuzz" / "corpus" / "table-field-changed.zpk",
                    scenarios / DAMAGED)
    brisko = Brisko(s, root)
    brisko.start_here("Brisko's start in the data tree")

    s.step("Create ZPK file with no folder selected")
    brisko.click_control("Create ZPK file")
    brisko.message("You must choose a scenario from the first list.")

    s.step(f"select {SCENARIO} and pack it with Create ZPK file")
    brisko.select("folders", list_items(scenarios, packs=False).index(SCENARIO))
    expect_equal(brisko.status(), f"Scenario Folder: {SCENARIO}", "the status line")
    brisko.click_control("Create ZPK file")
    pack = scenarios / f"{SCENARIO}.zpk"
    brisko.wait_file(pack, "Create ZPK file")
    status, output = run_zpk("verify", pack)
    expect_equal(status, 0, f"zpk verify of the pack Brisko made (it said: {output.strip()})")
    unpacked = s.folder("unpacked") / "x"
    run_zpk("extract", pack, unpacked)
    expect_same_tree(unpacked, scenarios / SCENARIO, "the pack made by Create ZPK file")

    s.step("select the new pack; Extract (Ctrl+E) and Check Sum (Ctrl+K)")
    packs = list_items(scenarios, packs=True)
    brisko.select("packs", packs.index(pack.name))
    brisko.screenshot("brisko")  # the pack's members in the lower list
    expect_equal(brisko.status(), f"Scenario ZPK File: {pack.name}", "the status line")
    brisko.command("ctrl+e")
    brisko.command("ctrl+k")  # its message comes once Extract has ended
    extracted = scenarios / "__TEMP_SCEN__"
    brisko.message("Check matched file and passed in value.")
    expect_same_tree(extracted, scenarios / SCENARIO, "__TEMP_SCEN__ after Extract")

    s.step("the damaged pack: Check Sum and Extract both say the checksum failed")
    brisko.select("packs", packs.index(DAMAGED))
    brisko.command("ctrl+k")
    brisko.message("Check failed all.")
    brisko.command("ctrl+e")
    brisko.message("Checksum failed.")
    expect_true((extracted / "units.csv").is_file() and not (extracted / "scenario.ini").exists(),
                "Extract of the damaged pack should leave its members, and only them, in "
                f"__TEMP_SCEN__; it holds {files_below(extracted)}")

    s.step("Close ends the program")
    brisko.click_control("Close")
    brisko.wait_end("Close")
