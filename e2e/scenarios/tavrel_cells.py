"""Tavrel's cell editing: a click opens a cell, typing replaces its text, Enter stores it and opens
the cell below, Escape puts the old text back, the arrows move the edit, Delete empties the cell,
and Home, End, Page Up and Page Down move the selected row; File > Save writes what was typed."""

from lib.checks import expect_equal, expect_table, expect_true
from lib.fixtures import tavrel_on_sample_table


def run(s):
    tavrel, units, table = tavrel_on_sample_table(s)
    desktop = tavrel.desktop
    grid = tavrel.layout()

    s.step("click (1, 2), type, Enter; type into the cell below, Escape")
    tavrel.click_cell(1, 2, grid)
    desktop.type_text("Marsh")
    desktop.key("Return")
    desktop.type_text("Fen")
    desktop.key("Escape")
    table.rows[1][2] = "Marsh"  # row 2 keeps its text: Escape cancelled "Fen"

    s.step("the arrows move the edit from the grid: Right, Up, Left, Down; then type, Enter")
    tavrel.click_cell(3, 5, grid)
    desktop.key("Right", "Up", "Left")  # (3, 6), (2, 6), (2, 5)
    desktop.type_text("5")
    desktop.key("Return")  # stores (2, 5), opens (3, 5) with the keys in the cell editor
    desktop.type_text("77")
    desktop.key("Return", "Escape")
    table.rows[2][5] = "5"
    table.rows[3][5] = "77"
    tavrel.click_cell(6, 3, grid)
    desktop.key("Down")
    desktop.type_text("9")
    desktop.key("Return", "Escape")
    table.rows[7][3] = "9"

    s.step("Delete with a cell open empties the cell; Enter stores the empty text")
    tavrel.click_cell(4, 1, grid)
    desktop.key("Delete", "Return", "Escape")
    table.rows[4][1] = ""

    s.step("Home, Page Down, Page Up and End move the selected row (Copy Row shows which)")
    desktop.key("Home")
    expect_row(tavrel, table, 0, "Home")
    # The page is the rows wholly on screen; a further Page Down goes a page on from its bottom
    # row and scrolls it to the bottom, so Page Up then selects the row at the top.
    page = grid.full_rows()
    desktop.key("Next")
    expect_row(tavrel, table, page - 1, f"Page Down from row 0 with {page} rows on screen")
    desktop.key("Next")
    expect_row(tavrel, table, 2 * (page - 1), "a second Page Down")
    desktop.key("Prior")
    expect_row(tavrel, table, page - 1, "Page Up")
    desktop.key("End", *["Up"] * 10)
    expect_row(tavrel, table, len(table.rows) - 1, "End and ten times Up (above the margin)")

    s.step("File > Save writes the edits")
    tavrel.save()
    expect_table(units, table, "the cell edits and File > Save")
    tavrel.close()
    tavrel.wait_end("Escape after saving")


def copied_row(tavrel, table, after):
    """The index of the row that Copy Row (Ctrl+C) copies now."""
    text = tavrel.desktop.copied_by(f"Copy Row after {after}", "ctrl+c")
    rows = [i for i in range(len(table.rows)) if table.row_text(i) == text]
    expect_true(len(rows) == 1, f"after {after}, Copy Row gave {text!r}, which is no single row "
                "of the table")
    return rows[0]


def expect_row(tavrel, table, index, after):
    expect_equal(copied_row(tavrel, table, after), index, f"the row selected by {after}")
