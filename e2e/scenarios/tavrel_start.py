"""Tavrel starts with and without a table on its command line, reopens the last table, keeps
tavrel.bak, and puts its window back where it was, no larger from start to start."""

from lib.checks import expect_equal, expect_file, expect_true, read_settings, window_rectangle
from lib.desktop import wait_until, xdotool
from lib.fixtures import sample_table
from lib.programs import Tavrel


def run(s):
    game = s.folder("game")
    units = sample_table(game)
    settings = game / "Tavrel.ini"
    tavrel = Tavrel(s, game)

    s.step("first start, no table named and no settings: no file open")
    tavrel.start_with(title="Tavrel - No File Open", what="the first start")
    tavrel.close()
    tavrel.wait_end("Escape with no table open")
    first = read_settings(settings)
    first_rectangle = window_rectangle(first)
    expect_true(first_rectangle and first_rectangle[2] > first_rectangle[0] and
                first_rectangle[3] > first_rectangle[1],
                f"closing should store the window's rectangle in Tavrel.ini; it holds {first}")
    expect_true("lastopen" not in first,
                f"no table was open, yet Tavrel.ini names one: {first.get('lastopen')!r}")
    expect_true(not (game / "tavrel.bak").exists(), "tavrel.bak exists though no table was opened")

    s.step("start with the table on the command line")
    tavrel.start_with(tavrel.build.program_path(units), title=tavrel.title_for(units),
                      what="a start with units.csv named")
    expect_file(game / "tavrel.bak", units.read_bytes(), "opening units.csv")
    tavrel.screenshot("tavrel")
    s.step("the window moved and resized by the user, then closed")
    before = tavrel.main.frame_rectangle()
    xdotool("windowsize", tavrel.main.id, 700, 450)
    xdotool("windowmove", tavrel.main.id, 90, 70)
    wait_until("the window to take its new size and place",
               lambda: tavrel.main.geometry()[2:] == (700, 450) and
               tavrel.main.frame_rectangle()[:2] != before[:2])
    moved = tavrel.main.frame_rectangle()
    tavrel.close()
    tavrel.wait_end("Escape on an unchanged table")
    stored = read_settings(settings)
    expect_equal(stored.get("lastopen"), tavrel.build.program_path(units),
                 "lastopen in Tavrel.ini after opening units.csv")
    rectangle = window_rectangle(stored)
    expect_true(rectangle and rectangle != first_rectangle,
                f"the moved window's rectangle should be stored; Tavrel.ini holds {rectangle}, "
                f"as after the first start")

    # Each start must put the window where it was on screen and store the same rectangle again
    # (in the build's own terms of a window's outer edges): a frame counted twice would make it
    # grow or creep from start to start.
    starts = [("no table named: the last table again", ()),
              ("a missing table named: the last table instead", ("missing.csv",))]
    for what, arguments in starts:
        s.step(f"start with {what}")
        tavrel.start_with(*arguments, title=tavrel.title_for(units), what=f"a start with {what}")
        placed = wait_rectangle(tavrel, moved)
        expect_equal(placed, moved, f"the window's place and size on screen at a start with {what}")
        tavrel.close()
        tavrel.wait_end(f"Escape after a start with {what}")
        expect_equal(window_rectangle(read_settings(settings)), rectangle,
                     f"the rectangle stored after a start with {what}, against the one before")
    expect_file(units, (game / "tavrel.bak").read_bytes(), "starts that changed nothing")


def wait_rectangle(program, expected, timeout=5):
    """The window's outer rectangle once it has settled on `expected` (or where it settled)."""
    try:
        return wait_until("the window to take its stored rectangle",
                          lambda: program.main.frame_rectangle() == expected and expected,
                          timeout)
    except AssertionError:
        return program.main.frame_rectangle()
