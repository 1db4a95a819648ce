"""Tavrel's Find (Ctrl+F) and Find Again (F3): the found cell opens for typing, the search goes
on after it and wraps to the top, "String not found!" and the empty search text are told, and
the last search texts are kept in Tavrel.ini."""

from lib.checks import expect_equal, expect_table, read_settings
from lib.fixtures import tavrel_on_sample_table


def next_match(table, text, row, column):
    """The cell a search finds from (row, column): row by row, left to right, letter case
    ignored, then once more from the top down to the start row."""
    text = text.lower()
    cells = lambda r: [(r, c) for c in range(len(table.header))]
    order = [rc for r in range(row, len(table.rows)) for rc in cells(r) if r > row or
             rc[1] >= column] + [rc for r in range(0, row + 1) for rc in cells(r)]
    for r, c in order:
        row_cells = table.rows[r]
        if c < len(row_cells) and text in row_cells[c].lower():
            return r, c
    return None


def run(s):
    tavrel, units, table = tavrel_on_sample_table(s)
    desktop = tavrel.desktop

    def find(text):
        desktop.key("ctrl+f")
        dialog = tavrel.dialog("^Find$", "the Find dialog")
        tavrel.use_window(dialog, "the Find dialog")
        # The text field holds the last search text, selected: typing replaces it.
        if text:
            desktop.type_text(text)
        else:
            desktop.key("BackSpace")
        desktop.key("Return")
        return dialog

    def overwrite(cell, value):
        """Types over the cell the search opened and stores it, so that the saved table shows
        which cell was found."""
        desktop.type_text(value)
        desktop.key("Return", "Escape")
        table.rows[cell[0]][cell[1]] = value

    s.step("Find 'lancers' from the top: the first cell holding it, in any case, opens")
    found = next_match(table, "lancers", 0, 0)
    tavrel.desktop.wait_gone(find("lancers"), "the Find dialog after OK")
    tavrel.focus()  # the keys go to the main window only once it is the active one again
    overwrite(found, "X")

    s.step("F3 goes on from the found row; F3 with the cell still open goes on after it")
    found = next_match(table, "lancers", found[0], 0)
    desktop.key("F3")
    after = next_match(table, "lancers", found[0], found[1] + 1)
    desktop.key("F3")
    overwrite(after, "Y")

    s.step("a text no cell holds: 'String not found!'")
    find("zzqx")
    tavrel.message("String not found!")

    s.step("an empty search text is refused and the dialog stays for another try")
    dialog = find("")
    tavrel.message("You need to type in or select a string.")
    tavrel.use_window(dialog, "the Find dialog after the refusal")
    desktop.key("Escape")
    desktop.wait_gone(dialog, "the Find dialog after Cancel")

    s.step("File > Save, then the search history in Tavrel.ini")
    tavrel.save()
    expect_table(units, table, "Find, Find Again, typing over the found cells and File > Save")
    tavrel.close()
    tavrel.wait_end("Escape after saving")
    settings = read_settings(tavrel.game_folder / "Tavrel.ini")
    expect_equal((settings.get("find0"), settings.get("find1"), settings.get("find2")),
                 ("zzqx", "lancers", None), "find0 to find2 in Tavrel.ini")
