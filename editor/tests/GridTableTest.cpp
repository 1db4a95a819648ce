// The grid table's cell, row and column operations and the extent a save writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridTable.h"
#include "TakeField.h"

namespace tavrel {
namespace {

// Copies each cell of one row into a string, over every column the table has, so the result can be
// compared whole and stays valid after later edits to the table.
std::vector<std::string> RowTexts(const GridTable& table, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < table.ColumnCount(); ++c)
        cells.emplace_back(table.Cell(row, c));
    return cells;
}

// Each cell holds its own row and column digits; for example, row 1, column 2 holds "12". Tests
// can therefore tell which cell moved where after rows or columns shift.
GridTable ThreeByThree() {
    GridTable table;
    for (int c = 0; c < 3; ++c)
        table.InsertColumn(c, "T" + std::to_string(c), 110);
    for (int r = 0; r < 3; ++r) {
        table.InsertRow(r);
        for (int c = 0; c < 3; ++c)
            table.SetCell(r, c, std::to_string(r) + std::to_string(c));
    }
    return table;
}

// Going by the cases, a separator at the very end closes the last field without adding an empty
// one ("a,b," gives two fields), quotes group nothing, and spaces stay. An empty line gives no
// fields at all.
TEST(TakeFieldTest, CutsFieldsAsTheGameWritesThem) {
    struct Case {
        const char* line;
        char separator;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a,b,", ',', {"a", "b"}},        {"a,b", ',', {"a", "b"}},
        {"a,,b", ',', {"a", "", "b"}},    {"a,,", ',', {"a", ""}},
        {",,,", ',', {"", "", ""}},       {",", ',', {""}},
        {"\"x,y\"", ',', {"\"x", "y\""}}, {" a , b ", ',', {" a ", " b "}},
        {"a\tb,c\t", '\t', {"a", "b,c"}}, {"", ',', {}},
    };
    for (const Case& c : cases) {
        std::string_view line = c.line;
        std::vector<std::string> fields;
        // TakeField must shorten `line` by the field and its separator on each call, or this loop
        // would never end.
        while (!line.empty())
            fields.emplace_back(TakeField(line, c.separator));
        EXPECT_EQ(fields, c.fields) << "line: " << c.line;
    }
}

// Writes to rows or columns that don't exist, including negative ones, are dropped rather than
// growing the table; reading them gives an empty text.
TEST(GridTableTest, CellsOfMissingRowsAndColumnsAreEmptyAndNotStored) {
    GridTable table = ThreeByThree();
    table.SetCell(3, 0, "x");
    table.SetCell(0, 3, "x");
    table.SetCell(-1, 0, "x");
    table.SetCell(0, -1, "x");
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.Cell(3, 0), "");
    EXPECT_EQ(table.Cell(0, 3), "");
    EXPECT_EQ(table.Cell(-1, -1), "");
}

TEST(GridTableTest, RowsInsertAndDeleteInPlace) {
    GridTable table = ThreeByThree();
    table.InsertRow(1);
    EXPECT_EQ(RowTexts(table, 1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(RowTexts(table, 2), (std::vector<std::string>{"10", "11", "12"}));
    table.InsertRow(99);  // past the end appends
    EXPECT_EQ(table.RowCount(), 5);
    // The blank row inserted at 1 is now at 0, and the old row "20" has moved from 3 to 2.
    table.DeleteRow(0);
    EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(RowTexts(table, 2), (std::vector<std::string>{"20", "21", "22"}));
    table.DeleteRow(7);  // out of range: nothing
    EXPECT_EQ(table.RowCount(), 4);
    // DeleteAllRows empties the rows but keeps the column set.
    table.DeleteAllRows();
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 3);
}

TEST(GridTableTest, ColumnsInsertAndDeleteMoveTheCells) {
    GridTable table = ThreeByThree();
    // The new column pushes each row's later cells one place right, so row 2 reads "20", "", "21",
    // "22".
    table.InsertColumn(1, "New", 50);
    EXPECT_EQ(table.ColumnTitle(1), "New");
    EXPECT_EQ(table.ColumnWidth(1), 50);
    EXPECT_EQ(RowTexts(table, 2), (std::vector<std::string>{"20", "", "21", "22"}));
    table.DeleteColumn(0);
    EXPECT_EQ(table.ColumnTitle(0), "New");
    EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"", "01", "02"}));
    // Once the last column is gone, reading a cell still gives an empty text rather than failing.
    while (table.ColumnExists(0))
        table.DeleteColumn(0);
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.Cell(0, 0), "");
}

TEST(GridTableTest, CellsKeepEveryByteAndAnyLength) {
    GridTable table = ThreeByThree();
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    const std::string longText(70000, 'L');  // past the 16-bit offsets of short rows
    // The cells around the changed ones are checked as well, so that growing one cell of a row
    // leaves its neighbours intact.
    table.SetCell(0, 1, bytes);
    table.SetCell(1, 0, longText);
    table.SetCell(1, 2, "after");
    EXPECT_EQ(table.Cell(0, 0), "00");
    EXPECT_EQ(table.Cell(0, 1), bytes);
    EXPECT_EQ(table.Cell(0, 2), "02");
    EXPECT_EQ(table.Cell(1, 0), longText);
    EXPECT_EQ(table.Cell(1, 1), "11");
    EXPECT_EQ(table.Cell(1, 2), "after");
    table.SetCell(1, 0, "short again");
    EXPECT_EQ(RowTexts(table, 1), (std::vector<std::string>{"short again", "11", "after"}));
}

// The source text lives in the same row that SetCell rewrites; the test expects the copied value
// to survive that.
TEST(GridTableTest, SettingACellFromAnotherCellOfItsRow) {
    GridTable table = ThreeByThree();
    table.SetCell(0, 0, table.Cell(0, 2));
    EXPECT_EQ(RowTexts(table, 0), (std::vector<std::string>{"02", "01", "02"}));
}

TEST(GridTableTest, SavedExtentFindsTheLastUsedColumnAndRow) {
    GridTable table;
    // With no columns, or with no cell or title in use, the saved extent is -1 rather than 0.
    EXPECT_EQ(table.SavedColumnCount(), -1);
    for (int c = 0; c < 6; ++c)
        table.InsertColumn(c, "", 110);
    for (int r = 0; r < 6; ++r)
        table.InsertRow(r);
    EXPECT_EQ(table.SavedColumnCount(), -1);
    EXPECT_EQ(table.SavedRowCount(-1), -1);

    table.SetCell(2, 3, "x");
    // The count is the last used column plus one: text at column 3 gives 4. SavedRowCount likewise
    // gives the last used row plus one, looking only at the first n columns.
    EXPECT_EQ(table.SavedColumnCount(), 4);
    EXPECT_EQ(table.SavedRowCount(4), 3);
    EXPECT_EQ(table.SavedRowCount(3), -1);  // nothing in the columns left of it

    table.SetCell(4, 0, "y");
    EXPECT_EQ(table.SavedRowCount(1), 5);
    table.SetCell(4, 0, "");  // emptied again: no longer used
    EXPECT_EQ(table.SavedRowCount(4), 3);

    table.InsertColumn(6, "Title", 110);  // a title alone makes a column saved
    EXPECT_EQ(table.SavedColumnCount(), 7);
    table.SetCell(2, 3, "");
    EXPECT_EQ(table.SavedColumnCount(), 7);
    // The title keeps column 6 in the saved extent, but a title fills no row, so no row is saved.
    EXPECT_EQ(table.SavedRowCount(7), -1);
}

// Rows at many places go and come back in one pass each, every row landing where it belongs.
TEST(GridTableTest, RowsAtManyPlacesGoAndComeBackInOnePass) {
    // Joins column 0 with a "|" after every row, so an empty table gives "".
    const auto column0 = [](const GridTable& table) {
        std::string text;
        for (int r = 0; r < table.RowCount(); ++r)
            text += std::string(table.Cell(r, 0)) + "|";
        return text;
    };
    struct Case {
        std::vector<int> removed;
        const char* left;
    };
    const Case cases[] = {
        {{0}, "1|2|3|4|5|6|7|"},         {{7}, "0|1|2|3|4|5|6|"},
        {{0, 2, 3, 7}, "1|4|5|6|"},      {{1, 2, 3, 4, 5, 6}, "0|7|"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, ""},
    };
    for (const Case& c : cases) {
        GridTable table;
        table.InsertColumn(0, "A", 110);
        for (int r = 0; r < 8; ++r)
            table.AppendRow({std::to_string(r)});
        std::vector<SavedRow> saved;
        std::vector<GridTable::PlacedRow> placed;
        saved.reserve(c.removed.size());
        // The rows are copied before DeleteRows, because the removed indices refer to the table as
        // it was before the deletion.
        for (const int r : c.removed)
            saved.emplace_back(table.Row(r));
        // All listed rows go in one call; for example, {0, 2, 3, 7} out of 0..7 leaves 1|4|5|6|.
        table.DeleteRows(c.removed);
        EXPECT_EQ(column0(table), c.left);
        for (std::size_t i = 0; i < c.removed.size(); ++i)
            placed.push_back({c.removed[i], &saved[i].Row()});
        // Each row must land back at its original index: for {0, 2, 3, 7}, 0 goes first, 2 and 3
        // after the 1, and 7 at the end.
        table.InsertRowsAt(placed);
        EXPECT_EQ(column0(table), "0|1|2|3|4|5|6|7|") << c.left;
    }
}

}  // namespace
}  // namespace tavrel
