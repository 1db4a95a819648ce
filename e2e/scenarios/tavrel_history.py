"""Tavrel's commands for a day's work, on their keys: Undo (Ctrl+Z) and Redo (Ctrl+Y) of a cell
edit and of a Delete Row of several rows selected with Shift+click, Replace All (Ctrl+H), Go to
Row (Ctrl+G), Check Table (F7) and Save (Ctrl+S), the saved table checked each time."""

from lib.checks import expect_table
from lib.fixtures import tavrel_on_sample_table


def run(s):
    tavrel, units, table = tavrel_on_sample_table(s)
    desktop = tavrel.desktop
    grid = tavrel.layout()

    def save(what):
        tavrel.focus()
        desktop.key("ctrl+s")
        tavrel.message("Saved")
        expect_table(units, table, what)

    s.step("a cell typed over, taken back with Ctrl+Z and done again with Ctrl+Y")
    tavrel.click_cell(1, 1, grid)
    desktop.type_text("Q")
    desktop.key("Return", "Escape", "ctrl+z")
    save("the cell edit undone")
    desktop.key("ctrl+y")
    table.rows[1][1] = "Q"
    save("the cell edit done again")

    s.step("rows 2 to 4 selected with Shift+click and deleted in one step, then undone")
    tavrel.click_cell(2, 0, grid)
    desktop.key("Escape")
    tavrel.click_cell(4, 0, grid, modifier="shift")
    desktop.key("Escape", "Delete")
    deleted = table.rows[2:5]
    del table.rows[2:5]
    save("rows 2 to 4 deleted")
    desktop.key("ctrl+z")
    table.rows[2:2] = deleted
    save("the deletion undone in one step")

    s.step("Replace All of 'Vellan' by 'Vel' in every cell, one step, then Undo and Redo")
    tavrel.focus()
    desktop.key("ctrl+h")
    dialog = tavrel.dialog("^Replace$", "the Replace dialog")
    tavrel.use_window(dialog, "the Replace dialog")
    desktop.type_text("Vellan")
    desktop.key("Tab")
    desktop.type_text("Vel")
    # Past the three options and Find Next and Replace to Replace All, which Space presses (a
    # button's letter would press it only after a moment, when Escape may have closed the box).
    desktop.key(*["Tab"] * 6, "space", "Escape")
    desktop.wait_gone(dialog, "the Replace dialog after Close")
    table.rows = [[cell.replace("Vellan", "Vel") for cell in row] for row in table.rows]
    save("Replace All")
    desktop.key("ctrl+z", "ctrl+y")
    save("Replace All undone and done again")

    s.step("Go to Row 6 opens its first cell: typed over and stored")
    tavrel.focus()
    tavrel.click_cell(0, 0, grid)
    desktop.key("Escape", "ctrl+g")
    dialog = tavrel.dialog("^Go to Row$", "the Go to Row dialog")
    tavrel.use_window(dialog, "the Go to Row dialog")
    desktop.type_text("6")
    desktop.key("Return")
    desktop.wait_gone(dialog, "the Go to Row dialog after OK")
    tavrel.focus()
    desktop.type_text("77")
    desktop.key("Return", "Escape")
    table.rows[5][0] = "77"
    save("a cell of row 6 typed over after Go to Row")

    s.step("Check Table finds nothing wrong in the sample table")
    tavrel.focus()
    desktop.key("F7")
    tavrel.message("No problems found.")
    tavrel.close()
    tavrel.wait_end("Escape after saving")
