"""Tavrel's files: Edit > Import Unitlocs.csv (No, then Yes and a file), File > Save As, and the
question on closing a changed table answered Cancel, No and Yes."""

from lib.checks import Table, expect_equal, expect_file, expect_table
from lib.fixtures import SAMPLE, sample_table
from lib.programs import Tavrel

DIALOG = r"^(Open|Save As)"


def unit_locations(folder):
    """The sample unitlocs.csv with an empty line (which uses up no row) and a line of two fields
    (which empties the other two cells); gives its path and its data lines."""
    lines = (SAMPLE / "unitlocs.csv").read_bytes().decode("cp1252").split("\r\n")[:-1]
    lines[4] = "7,8,"
    lines.insert(3, "")
    path = folder / "unitlocs.csv"
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    return path, [line for line in lines[1:] if line]


def run(s):
    game = s.folder("game")
    units = sample_table(game)
    placed = game / "units-placed.csv"
    source, lines = unit_locations(s.folder("import"))
    table = Table.read(units)
    tavrel = Tavrel(s, game)
    desktop = tavrel.desktop
    tavrel.start_on(units)

    s.step("Import Unitlocs.csv answered No changes nothing; answered Yes it asks for the file")
    tavrel.menu("Edit", "Import Unitlocs.csv")
    tavrel.message("This will replace the dir and loc columns of the currently open units.csv "
                   "file\nwith the ones from the selected unitlocs.csv file.\nContinue?", "No")
    tavrel.menu("Edit", "Import Unitlocs.csv")
    tavrel.message(None, "Yes")
    tavrel.build.answer_file_dialog(desktop, tavrel.dialog(DIALOG, "the open-file dialog"),
                                    source)
    for row, line in zip(table.rows, lines):
        fields = (line.split(",") + [""] * 4)[:4]
        row[9:13] = fields

    s.step("File > Save As writes the new file; units.csv stays; the title keeps units.csv")
    tavrel.menu("File", "Save As")
    tavrel.build.answer_file_dialog(desktop, tavrel.dialog(DIALOG, "the save-file dialog"),
                                    placed)
    tavrel.message("Saved")
    expect_table(placed, table, "the import and File > Save As")
    expect_file(units, (SAMPLE / "units.csv").read_bytes(), "File > Save As to another file")
    expect_equal(tavrel.main.title(), tavrel.title_for(units), "the title after Save As")

    s.step("closing a changed table: Cancel keeps the window and writes nothing")
    settings = (game / "Tavrel.ini").read_bytes()
    tavrel.click_cell(0, 1)
    desktop.type_text("Q")
    desktop.key("Return", "Escape")
    tavrel.close()
    tavrel.message("The CSV file has changed, do you want to save the file?.", "Cancel")
    expect_equal(tavrel.running(), True, "Tavrel running after Cancel at the question")
    expect_file(game / "Tavrel.ini", settings, "Cancel at the question on closing")

    s.step("No closes without saving")
    tavrel.close()
    tavrel.message("The CSV file has changed, do you want to save the file?.", "No")
    tavrel.wait_end("No at the question on closing")
    expect_table(placed, table, "No at the question on closing")

    s.step("Yes saves, then closes; the next start reopens the file saved last")
    tavrel.start_with(title=tavrel.title_for(placed), what="a start after Save As")
    tavrel.click_cell(0, 1)
    desktop.type_text("R")
    desktop.key("Return", "Escape")
    tavrel.close()
    tavrel.message("The CSV file has changed, do you want to save the file?.", "Yes")
    tavrel.message("Saved")
    tavrel.wait_end("Yes at the question on closing")
    table.rows[0][1] = "R"
    expect_table(placed, table, "Yes at the question on closing")
