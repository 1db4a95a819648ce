"""What the scenarios expect of the files the programs write, and how they say it when a file
holds something else."""

import configparser
from pathlib import Path

from .desktop import ScenarioFailure


class Table:
    """A game table as the editor saves it: a header and rows of fields, every field followed by
    a comma, CR LF line ends."""

    def __init__(self, header, rows):
        self.header = list(header)
        self.rows = [list(r) for r in rows]

    @staticmethod
    def parse(data):
        lines = data.decode("cp1252").split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        fields = [line[:-1].split(",") if line.endswith(",") else line.split(",")
                  for line in lines]
        return Table(fields[0], fields[1:])

    @staticmethod
    def read(path):
        return Table.parse(Path(path).read_bytes())

    def bytes(self):
        width = len(self.header)
        lines = [self.header] + [r + [""] * (width - len(r)) for r in self.rows]
        return "".join("".join(f + "," for f in line) + "\r\n" for line in lines).encode("cp1252")

    def row_text(self, index, separator="\t"):
        """A row as Copy Row puts it on the clipboard: each field followed by a tab."""
        row = self.rows[index] + [""] * (len(self.header) - len(self.rows[index]))
        return "".join(f + separator for f in row)


def _lines(data):
    return data.decode("cp1252", "replace").split("\n")


def expect_file(path, expected, after):
    """The file holds exactly `expected` (bytes)."""
    path = Path(path)
    if not path.is_file():
        raise ScenarioFailure(f"after {after}: expected {path.name} to exist; it does not")
    actual = path.read_bytes()
    if actual == expected:
        return
    old, new = _lines(expected), _lines(actual)
    at = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new)))
    show = lambda lines: repr(lines[at]) if at < len(lines) else "(no such line)"
    raise ScenarioFailure(
        f"after {after}: {path.name} differs from what was expected, first at line {at + 1}\n"
        f"    expected: {show(old)}\n    the file held: {show(new)}\n"
        f"    ({len(old)} lines expected, {len(new)} in the file)")


def expect_table(path, table, after):
    expect_file(path, table.bytes(), after)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise ScenarioFailure(f"{what}: expected {expected!r}, saw {actual!r}")


def expect_true(condition, message):
    if not condition:
        raise ScenarioFailure(message)


def read_settings(path):
    """The Options section of an INI file as a dict; empty when the file is missing."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    if Path(path).is_file():
        parser.read_string(Path(path).read_bytes().decode("cp1252"))
    return dict(parser["Options"]) if parser.has_section("Options") else {}


def window_rectangle(settings):
    """The stored window rectangle (left, top, right, bottom), or None when any part is missing."""
    try:
        return tuple(int(settings[k]) for k in ("left", "top", "right", "bottom"))
    except (KeyError, ValueError):
        return None
