"""Where the editor's cells are on screen, read from a picture of its window: the grid draws a
line between all rows and all columns, in one colour, which no other part of the window draws
across its whole width. This serves every build alike, whatever its fonts and row heights."""

from collections import Counter

from .desktop import ScenarioFailure


class GridLayout:
    """Rows and columns of the grid as they are shown: `rows` and `columns` hold the (start, end)
    pixels of each visible row and column in the window's client area, top and left first."""

    def __init__(self, rows, columns):
        self.rows = rows
        self.columns = columns

    def cell_centre(self, row, column):
        """The centre of the visible cell (row, column), counted from the top-left visible one."""
        if row >= len(self.rows) or column >= len(self.columns):
            raise ScenarioFailure(f"cell ({row}, {column}) is not on screen: the grid shows "
                                  f"{len(self.rows)} rows and {len(self.columns)} columns")
        (top, bottom), (left, right) = self.rows[row], self.columns[column]
        return (left + right) // 2, (top + bottom) // 2

    def full_rows(self):
        return len(self.rows)


def _runs(values):
    """Groups sorted integers into runs of neighbours; gives the last of each run."""
    ends = []
    for v in values:
        if ends and v == ends[-1] + 1:
            ends[-1] = v
        else:
            ends.append(v)
    return ends


def read_layout(width, height, pixels):
    """The grid's layout from the client area's pixels (three bytes each, row by row)."""
    def pixel(x, y):
        i = (y * width + x) * 3
        return pixels[i:i + 3]

    # 1. Horizontal lines: pixel rows of one colour across all but the window's edges.
    margin = max(4, width // 20)
    uniform = {}
    for y in range(height):
        seen = Counter(pixel(x, y) for x in range(margin, width - margin, 3))
        colour, count = seen.most_common(1)[0]
        if count >= 0.97 * sum(seen.values()):
            uniform[y] = colour
    # 2. The grid's colour is the one of the most lines that have another colour above and below
    # them (a line one pixel thick, not a band of plain background).
    thin = [y for y, c in uniform.items()
            if uniform.get(y - 1) != c and uniform.get(y + 1) != c and c != b"\xff\xff\xff"]
    if not thin:
        raise ScenarioFailure("no grid lines in the picture of the editor's window")
    line_colour = Counter(uniform[y] for y in thin).most_common(1)[0][0]
    lines = sorted(y for y in thin if uniform[y] == line_colour)
    if len(lines) < 3:
        raise ScenarioFailure(f"only {len(lines)} grid lines in the editor's window")
    pitch = Counter(b - a for a, b in zip(lines, lines[1:])).most_common(1)[0][0]
    # 3. The first data row starts below the header: a line one row above the first grid line
    # (the header's own lower edge) means the grid draws lines below its rows. A header of a few
    # short titles leaves plain background there, which is no edge.
    edge = uniform.get(lines[0] - pitch)
    first = lines[0] - pitch if edge not in (None, b"\xff\xff\xff") else lines[0]
    bounds = [first] + [y for y in lines if y > first]
    rows = [(a + 1, b - 1) for a, b in zip(bounds, bounds[1:]) if b - a == pitch]
    # 4. Vertical lines: pixel columns that hold the line colour in nearly every data row.
    top, bottom = rows[0][0], rows[-1][1]
    samples = range(top, bottom, 2)
    vertical = [x for x in range(width)
                if sum(pixel(x, y) == line_colour for y in samples) >= 0.9 * len(samples)]
    ends = _runs(vertical)
    columns = [(a + 1, b - 1) for a, b in zip([-1] + ends, ends) if b - a > 4]
    return GridLayout(rows, columns)
