// Copying unit placements from a unitlocs.csv into the units table.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "FaultyFiles.h"
#include "TestFiles.h"
#include "UnitLocations.h"

namespace tavrel {
namespace {

namespace test = base::test;

// A units table of `rows` rows and `columns` columns, cell (r, c) holding "r.c".
TableDocument Units(int rows, int columns = 14) {
    TableDocument document;
    // Columns go in before any row, each 110 wide and titled "T" with its index, so the default 14
    // columns give the import its target columns 9 to 12 and the untouched 8 and 13.
    document.Reset([&](GridTable& t) {
        for (int c = 0; c < columns; ++c)
            t.InsertColumn(c, "T" + std::to_string(c), 110);
        for (int r = 0; r < rows; ++r) {
            t.InsertRow(r);
            for (int c = 0; c < columns; ++c)
                t.SetCell(r, c, std::to_string(r) + "." + std::to_string(c));
        }
    });
    // Every built row counts as loaded; tests that want blank margin rows below lower this
    // afterwards, because the import fills rows only up to this count.
    document.state.loadedRowCount = rows;
    return document;
}

// A header line, then `lines` lines from index `from` with five fields each; Locations(2) gives
// "dir,x,y,z,\r\nd0,x0,y0,z0,extra,\r\nd1,x1,y1,z1,extra,\r\n".
std::string Locations(int lines, int from = 0) {
    std::string text = "dir,x,y,z,\r\n";
    for (int i = from; i < from + lines; ++i) {
        const std::string n = std::to_string(i);
        text += "d" + n + ",x" + n + ",y" + n + ",z" + n + ",extra,\r\n";
    }
    return text;
}

// Each test gets its own TempDir, and File always writes to unitlocs.csv there, so a second call
// in one test overwrites the first file.
class UnitLocationsTest : public testing::Test {
protected:
    std::string File(const std::string& bytes) {
        const std::string path = dir.File("unitlocs.csv");
        test::WriteFile(path, bytes);
        return path;
    }
    test::TempDir dir;
};

TEST_F(UnitLocationsTest, FillsTheDirAndLocColumnsRowByRowUpToTheLoadedRows) {
    struct Case {
        const char* name;
        int sourceLines;
        int changedRows;
    };
    // Sixty source lines meet fifty loaded rows, so filling stops after row 49; thirty lines run
    // out first, after row 29. Rows 50 to 59 keep their built text either way.
    const Case cases[] = {{"MoreLinesThanRows", 60, 50}, {"FewerLines", 30, 30}};
    for (const Case& c : cases) {
        TableDocument units = Units(50 + 10);  // ten blank margin rows below
        units.state.loadedRowCount = 50;
        ASSERT_TRUE(ImportUnitLocations(units, File(Locations(c.sourceLines))).ok());
        EXPECT_TRUE(units.Modified());
        for (int r = 0; r < 60; ++r) {
            const std::string n = std::to_string(r);
            const bool changed = r < c.changedRows;
            // The header line is skipped, so row r takes source line r+1: row 0 holds "d0", and
            // the four leading fields fill columns 9 to 12.
            EXPECT_EQ(units.Table().Cell(r, 9), changed ? "d" + n : n + ".9") << c.name << r;
            EXPECT_EQ(units.Table().Cell(r, 12), changed ? "z" + n : n + ".12") << c.name << r;
            EXPECT_EQ(units.Table().Cell(r, 8), n + ".8");
            EXPECT_EQ(units.Table().Cell(r, 13), n + ".13") << "the extra field goes nowhere";
        }
    }
}

TEST_F(UnitLocationsTest, EmptyLinesAreSkippedAndShortLinesEmptyTheRest) {
    TableDocument units = Units(4);
    // The header "h" is skipped and empty lines take no row; "c,d,e,f" ends in LF alone and "1"
    // has no line end, yet each still fills a row, and a line with fewer than four fields empties
    // the columns it does not reach.
    ASSERT_TRUE(ImportUnitLocations(units, File("h\r\n\r\na,b\r\n\r\n\r\nc,d,e,f\n1")).ok());
    EXPECT_EQ(units.Table().Cell(0, 9), "a");
    EXPECT_EQ(units.Table().Cell(0, 10), "b");
    EXPECT_EQ(units.Table().Cell(0, 11), "");
    EXPECT_EQ(units.Table().Cell(0, 12), "");
    EXPECT_EQ(units.Table().Cell(1, 9), "c");
    EXPECT_EQ(units.Table().Cell(1, 12), "f");
    EXPECT_EQ(units.Table().Cell(2, 9), "1");
    EXPECT_EQ(units.Table().Cell(2, 10), "");
    // Only three lines carry fields, so row 3 keeps its built text.
    EXPECT_EQ(units.Table().Cell(3, 9), "3.9");
}

TEST_F(UnitLocationsTest, AHeaderOnlyTableStillTakesOneLine) {
    TableDocument units = Units(10);
    // With no loaded rows the import still writes the first row, and only that one.
    units.state.loadedRowCount = 0;
    ASSERT_TRUE(ImportUnitLocations(units, File(Locations(5))).ok());
    EXPECT_EQ(units.Table().Cell(0, 9), "d0");
    EXPECT_EQ(units.Table().Cell(1, 9), "1.9");
}

TEST_F(UnitLocationsTest, MissingColumnsAndRowsAreNotStored) {
    TableDocument narrow = Units(3, 5);
    ASSERT_TRUE(ImportUnitLocations(narrow, File(Locations(3))).ok());
    // Five columns lack columns 9 to 12, and the import adds none.
    EXPECT_EQ(narrow.Table().ColumnCount(), 5);
    EXPECT_TRUE(narrow.Modified()) << "set even when no cell changed";

    // A default TableDocument has no rows, and the import adds none.
    TableDocument empty;
    ASSERT_TRUE(ImportUnitLocations(empty, File(Locations(3))).ok());
    EXPECT_EQ(empty.Table().RowCount(), 0);
}

TEST_F(UnitLocationsTest, AFileThatCannotBeOpenedChangesNothing) {
    TableDocument units = Units(3);
    // A missing file, a directory and an empty path each fail to open with the same status kind
    // and message.
    for (const std::string& path : {dir.File("missing.csv"), dir.Path().string(), std::string()}) {
        const base::Status status = ImportUnitLocations(units, path);
        EXPECT_EQ(status.kind, base::Status::CANNOT_OPEN) << path;
        EXPECT_EQ(status.message, "Error opening file.");
    }
    EXPECT_FALSE(units.Modified());
    EXPECT_EQ(units.Table().Cell(0, 9), "0.9");
}

TEST_F(UnitLocationsTest, AReadErrorEndsTheImportAndKeepsTheRowsBefore) {
    TableDocument units = Units(10);
    const std::string path = File(Locations(3));
    test::FaultyFiles files;
    files.FailNth(test::FileCall::READ, 2, EIO);  // the first read gives the whole file
    const base::Status status = ImportUnitLocations(units, path, files);
    EXPECT_EQ(status.kind, base::Status::READ_FAILED);
    EXPECT_EQ(status.message, "An unknown error occurred while accessing " + path + ".");
    // Rows written before the failing read stay, so the document counts as modified, and the file
    // is still closed exactly once.
    EXPECT_TRUE(units.Modified());
    EXPECT_EQ(units.Table().Cell(0, 9), "d0");
    EXPECT_EQ(units.Table().Cell(1, 9), "d1");
    EXPECT_EQ(files.Count(test::FileCall::CLOSE), 1u);
}

}  // namespace
}  // namespace tavrel
