"""Tavrel's row commands on their keys and from the Edit menu: Insert, Delete, Undo Delete Row,
Copy, Cut and Paste, with the clipboard both ways (rows copied out as tab-separated text, rows and
blocks of rows pasted in from another program, a cell with a comma refused)."""

from lib.checks import expect_equal, expect_table
from lib.fixtures import tavrel_on_sample_table


def run(s):
    tavrel, units, table = tavrel_on_sample_table(s)
    width = len(table.header)
    desktop = tavrel.desktop
    grid = tavrel.layout()

    def select(row):
        """A click selects the row (and opens a cell, which Escape closes again)."""
        tavrel.click_cell(row, 0, grid)
        desktop.key("Escape")

    def padded(fields):
        return fields + [""] * (width - len(fields))

    s.step("Delete rows 5 and 2, then Undo Delete Row twice: both back where they were")
    select(5)
    desktop.key("Delete")
    select(2)
    desktop.key("Delete")
    desktop.key("ctrl+z")
    tavrel.menu("Edit", "Undo Delete Row")

    s.step("Insert Blank Row above row 0")
    select(0)
    desktop.key("Insert")
    table.rows.insert(0, padded([]))

    s.step("Copy Row puts the row on the clipboard, each field followed by a tab")
    select(3)
    expect_equal(desktop.copied_by("Copy Row", "ctrl+c"), table.row_text(3),
                 "the clipboard after Copy Row of row 3")
    select(10)
    desktop.key("ctrl+v")
    table.rows.insert(10, list(table.rows[3]))

    s.step("Cut Row (Ctrl+X) and Edit > Cut Row, each pasted back elsewhere")
    select(1)
    expect_equal(desktop.copied_by("Cut Row", "ctrl+x"), table.row_text(1),
                 "the clipboard after Cut Row of row 1")
    cut = table.rows.pop(1)
    select(6)
    desktop.key("ctrl+v")
    table.rows.insert(6, cut)
    select(7)
    tavrel.menu("Edit", "Cut Row")
    cut = table.rows.pop(7)
    select(4)
    tavrel.menu("Edit", "Paste Row")
    table.rows.insert(4, cut)

    s.step("Paste Row of text another program copied: one row, then a block of two")
    desktop.set_clipboard("91\tOutside Patrol\tVellan\t4\t0\t12")
    select(8)
    desktop.key("ctrl+v")
    table.rows.insert(8, padded(["91", "Outside Patrol", "Vellan", "4", "0", "12"]))
    desktop.set_clipboard("92\tBlock One\tDravic\r\n93\tBlock Two\tDravic\r\n")
    select(12)
    desktop.key("ctrl+v")
    table.rows[12:12] = [padded(["92", "Block One", "Dravic"]),
                         padded(["93", "Block Two", "Dravic"])]

    s.step("Paste Row refuses a cell with a comma")
    desktop.set_clipboard("94\tBad,Name\tDravic")
    select(14)
    desktop.key("ctrl+v")

    s.step("File > Save writes the rows as they now stand")
    tavrel.save()
    expect_table(units, table, "the row commands and File > Save")
    tavrel.close()
    tavrel.wait_end("Escape after saving")
