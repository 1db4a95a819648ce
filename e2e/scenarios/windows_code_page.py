"""Tavrel.exe and Brisko.exe on a Windows whose code page for programs that are not Unicode is
another one (Polish 1250, Japanese 932): the game's Windows-1252 letters show as themselves, text
pasted from other programs goes in as Windows-1252 (a letter the code page lacks as "?"), the
table saves with every other byte as it was, a table whose path holds such a letter opens again
at the next start, and Brisko shows and packs a scenario folder whose name and files hold them."""

import json
import shutil

from lib.checks import expect_equal, expect_file, expect_true
from lib.desktop import ScenarioFailure
from lib.fixtures import SAMPLE, run_zpk
from lib.programs import Brisko, Tavrel

BUILDS = ("windows",)

# Bytes where 1250 and 932 read other letters than 1252 does: 0x8C is Œ in 1252, Ś in 1250 and a
# lead byte in 932; 0xA5, 0xB9, 0x9C and 0xC3 are letters of their own in each; 0x81 is undefined
# in 1252 and kept as it is.
HEADER = b"id,name,note,"
ROWS = [
    b"1,Caf\xe9 \x8cuvre,\x80 5 \xdf,",
    b"2,\xa5 \xb9 \x9c \xc3,\x81 kept,",
]


def shown(data):
    """Windows-1252 bytes as the program shows them: the five undefined bytes as the control
    characters of the same number, as Windows' own conversion gives them."""
    undefined = (0x81, 0x8D, 0x8F, 0x90, 0x9D)
    return "".join(chr(b) if b in undefined else bytes([b]).decode("cp1252") for b in data)


def table_bytes(rows):
    return b"".join(line + b"\r\n" for line in [HEADER, *rows])


# A scenario folder and member names of letters that Windows-1252 has and 1250 and 932 lack or
# put elsewhere; the pack stores the names in Windows-1252.
SCENARIO = "\u00c91 - \u0152uvre \u00e0 B\u00e2le"
MEMBERS = {"unit\u00e9s.csv": HEADER + b"\r\n" + ROWS[0] + b"\r\n",
           "briefing \u20ac\u00df.txt": b"Hold the ford.\r\n"}


def tavrel_round(s, code_page):
    game = s.folder(f"game-{code_page}")
    table = game / "einheiten-\u00e9\u00df.csv"
    table.write_bytes(table_bytes(ROWS))
    tavrel = Tavrel(s, game)
    desktop = tavrel.desktop
    tavrel.start_on(table)
    grid = tavrel.layout()

    def edit_cell(row, column):
        """Opens the cell editor with a click and gives it the focus with a second one (Ctrl+C
        and Ctrl+V are then the editor's own), its whole text selected."""
        tavrel.click_cell(row, column, grid)
        tavrel.click_cell(row, column, grid)
        desktop.key("Home", "shift+End")

    s.step(f"code page {code_page}: a cell opened for editing shows its Windows-1252 letters")
    edit_cell(0, 1)
    expect_equal(desktop.copied_by("Ctrl+C in the cell editor", "ctrl+c"),
                 shown(b"Caf\xe9 \x8cuvre"), "the text of the cell editor")
    desktop.key("Escape")

    s.step(f"code page {code_page}: Copy Row gives the row's letters and undefined bytes")
    tavrel.click_cell(1, 0, grid)
    desktop.key("Escape")
    expect_equal(desktop.copied_by("Copy Row", "ctrl+c"),
                 shown(b"2\t\xa5 \xb9 \x9c \xc3\t\x81 kept\t"), "the clipboard after Copy Row")

    s.step(f"code page {code_page}: text pasted into a cell and as a row becomes Windows-1252")
    desktop.set_clipboard("Za\u017c\u00f3\u0142\u0107 \u20ac")
    edit_cell(0, 2)
    desktop.key("ctrl+v", "Return", "Escape")
    desktop.set_clipboard("3\t\u0152 \u00df \u00e9\t\u3042\u20ac\r\n")
    tavrel.click_cell(1, 0, grid)
    desktop.key("Escape", "ctrl+v")
    tavrel.save()
    expect_file(table, table_bytes([
        b"1,Caf\xe9 \x8cuvre,Za?\xf3?? \x80,",
        b"3,\x8c \xdf \xe9,?\x80,",
        ROWS[1],
    ]), f"a cell edit, Paste Row and File > Save under code page {code_page}")

    s.step(f"code page {code_page}: the next start opens the table again by its path")
    tavrel.close()
    tavrel.wait_end("Escape after saving")
    tavrel.start_with(title=tavrel.title_for(table), what="a start with no table named")
    tavrel.screenshot(f"tavrel-code-page-{code_page}")
    tavrel.close()
    tavrel.wait_end("Escape with nothing changed")


def brisko_round(s, code_page):
    root = s.folder(f"tree-{code_page}")
    shutil.copytree(SAMPLE / "Data Files", root / "Data Files")
    folder = root / "Scenarios" / SCENARIO
    folder.mkdir(parents=True)
    for name, data in MEMBERS.items():
        (folder / name).write_bytes(data)
    brisko = Brisko(s, root)
    brisko.start_here("Brisko's start in the data tree")

    s.step(f"code page {code_page}: Brisko lists the folder and packs it by its own name")
    brisko.select("folders", 0)
    expect_equal(brisko.status(), f"Scenario Folder: {SCENARIO}", "the status line")
    brisko.click_control("Create ZPK file")
    pack = root / "Scenarios" / f"{SCENARIO}.zpk"
    brisko.wait_file(pack, "Create ZPK file")
    status, output = run_zpk("list", pack, "--json")
    expect_equal(status, 0, f"zpk list of the pack Brisko made (it said: {output.strip()})")
    names = sorted(json.loads(line)["name"] for line in output.splitlines() if line.strip())
    expect_equal(names, sorted(MEMBERS), "the members of the pack, Windows-1252 decoded")
    status, output = run_zpk("verify", pack)
    expect_true(status == 0, f"zpk verify of the pack Brisko made: {output.strip()}")

    s.step(f"code page {code_page}: the new pack shows by its name")
    brisko.select("packs", 0)
    expect_equal(brisko.status(), f"Scenario ZPK File: {SCENARIO}.zpk", "the status line")
    brisko.screenshot(f"brisko-code-page-{code_page}")
    brisko.click_control("Close")
    brisko.wait_end("Close")


def one_round(s, locale, code_page):
    seen = s.build.set_system_locale(locale)
    if seen != code_page:
        raise ScenarioFailure(f"with the system locale {locale} the programs see the ANSI code "
                              f"page {seen}, not {code_page}")
    tavrel_round(s, code_page)
    brisko_round(s, code_page)


def run(s):
    try:
        one_round(s, "pl_PL", 1250)
        one_round(s, "ja_JP", 932)
    finally:
        # The programs of the next groups start in the machine's own locale; this group's are
        # ended with it (after the picture of the screen at a failure).
        s.build.system_locale = None
