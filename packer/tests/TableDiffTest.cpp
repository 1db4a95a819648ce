// Two versions of a table compared line by line: matched by the first column when it holds ids,
// else by line number; the changed columns by their titles; what only line ends change.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TableDiff.h"

namespace brisko {
namespace {

// A cell with no value, such as a field past a line's end or a column missing from a header, is
// printed as "(none)".
std::string Value(const std::optional<std::string>& text) {
    return text ? *text : "(none)";
}

// Each change as a short line: "~5/6 id=3: men 40>45", "+9 id=9", "-7", "header: b>B".
std::vector<std::string> Render(const TableDiff& diff) {
    std::vector<std::string> out;
    for (const CellChange& cell : diff.header)
        out.push_back("header: " + Value(cell.before) + ">" + Value(cell.after));
    for (const LineChange& line : diff.lines) {
        std::string text =
            line.kind == LineChange::ADDED ? "+" + std::to_string(line.lineB)
            : line.kind == LineChange::REMOVED
                ? "-" + std::to_string(line.lineA)
                : "~" + std::to_string(line.lineA) + "/" + std::to_string(line.lineB);
        // Only a diff matched by key names the key; one matched by line number shows just the
        // numbers.
        if (diff.byKey) text += " " + diff.keyTitle + "=" + line.key;
        for (std::size_t i = 0; i < line.cells.size(); ++i) {
            const CellChange& cell = line.cells[i];
            // An empty title prints as two spaces after the colon, as in "a=1:  2>3" for a column
            // past the header.
            text +=
                (i ? ", " : ": ") + cell.title + " " + Value(cell.before) + ">" + Value(cell.after);
        }
        out.push_back(text);
    }
    return out;
}

// One pair of tables, with the expected matching mode, the reordered flag and the rendered changes
// in order.
struct DiffCase {
    const char* name;
    std::string a;
    std::string b;
    bool byKey;
    bool reordered;
    std::vector<std::string> changes;
};

// When a test fails, gtest prints the case's name instead of the bytes of its tables.
void PrintTo(const DiffCase& c, std::ostream* out) {
    *out << c.name;
}

class TableDiffs : public testing::TestWithParam<DiffCase> {};

TEST_P(TableDiffs, ShowTheChangedLinesAndColumns) {
    const DiffCase& c = GetParam();
    // No case here holds a zero byte, so every diff goes line by line.
    const TableDiff diff = DiffTables(c.a, c.b);
    EXPECT_FALSE(diff.binary);
    EXPECT_EQ(diff.byKey, c.byKey);
    EXPECT_EQ(diff.reordered, c.reordered);
    EXPECT_EQ(Render(diff), c.changes);
    // Same means the same fields, so differences only in line ends and trailing commas count as
    // same.
    EXPECT_EQ(diff.SameFields(), c.changes.empty());
}

const std::string kUnits = "id,men,morale,\r\n1,40,3,\r\n2,50,4,\r\n3,60,5,\r\n";

// The last argument names each instance after DiffCase::name, so a failure reads as, for example,
// Tables/TableDiffs.Reordered.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableDiffs,
    testing::Values(
        DiffCase{"Same", kUnits, kUnits, true, false, {}},
        // The fields are the same: only what a save rewrites differs.
        DiffCase{
            "LineEndsAndCommas", kUnits, "id,men,morale\n1,40,3\n2,50,4,\n3,60,5", true, false, {}},
        DiffCase{"ChangedByKey",
                 kUnits,
                 "id,men,morale,\r\n1,40,3,\r\n2,55,2,\r\n3,60,5,\r\n",
                 true,
                 false,
                 {"~3/3 id=2: men 50>55, morale 4>2"}},
        DiffCase{"InsertedLineMatchesTheRestByKey",
                 kUnits,
                 "id,men,morale,\r\n1,40,3,\r\n9,10,1,\r\n2,50,4,\r\n3,60,6,\r\n",
                 true,
                 false,
                 {"+3 id=9", "~4/5 id=3: morale 5>6"}},
        DiffCase{"AddedAndRemovedByKey",
                 kUnits,
                 "id,men,morale,\r\n1,40,3,\r\n3,60,5,\r\n4,1,1,\r\n",
                 true,
                 false,
                 {"+4 id=4", "-3 id=2"}},
        DiffCase{"Reordered",
                 kUnits,
                 "id,men,morale,\r\n3,60,5,\r\n1,40,3,\r\n2,50,4,\r\n",
                 true,
                 true,
                 {}},
        // A first column with a repeated value holds no ids: lines are matched by number.
        DiffCase{"RepeatedFirstColumnInB",
                 kUnits,
                 "id,men,morale,\r\n1,40,3,\r\n1,50,4,\r\n3,60,5,\r\n",
                 false,
                 false,
                 {"~3/3: id 2>1"}},
        DiffCase{"RepeatedFirstColumnInA",
                 "side,men,\r\n1,4,\r\n1,5,\r\n",
                 "side,men,\r\n1,4,\r\n2,5,\r\n7,7,\r\n",
                 false,
                 false,
                 {"~3/3: side 1>2", "+4"}},
        DiffCase{"RemovedByNumber",
                 "side,men,\r\n1,4,\r\n1,5,\r\n1,6,\r\n",
                 "side,men,\r\n1,4,\r\n",
                 false,
                 false,
                 {"-3", "-4"}},
        DiffCase{"HeaderRenamedAndWidened",
                 kUnits,
                 "id,troops,morale,exp,\r\n1,40,3,\r\n2,50,4,\r\n3,60,5,\r\n",
                 true,
                 false,
                 {"header: men>troops", "header: (none)>exp"}},
        // A field less: the line holds no such field any more.
        DiffCase{"FieldDropped",
                 "a,b,c,\r\n1,2,3,\r\n",
                 "a,b,c,\r\n1,2,\r\n",
                 true,
                 false,
                 {"~2/2 a=1: c 3>(none)"}},
        DiffCase{"TitleOfAColumnPastTheHeader",
                 "a,\r\n1,2,\r\n",
                 "a,\r\n1,3,\r\n",
                 true,
                 false,
                 {"~2/2 a=1:  2>3"}},
        DiffCase{"LoneCrStaysInTheField",
                 "a,b,\r\n1,x\ry,\r\n",
                 "a,b,\r\n1,x\rz,\r\n",
                 true,
                 false,
                 {"~2/2 a=1: b x\ry>x\rz"}},
        DiffCase{"EmptyTables", "", "", true, false, {}},
        DiffCase{"FromNothing", "", "a,\r\n1,\r\n", true, false, {"header: (none)>a", "+2 a=1"}}),
    [](const testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// The fields differ only in B's byte 301. Both sides are cut to the same first kShownBytes bytes
// plus "...", so they look the same although the line is reported as changed.
TEST(TableDiffTest, LongFieldsAreCut) {
    const std::string longA(300, 'a');
    const std::string longB = longA + "b";
    const TableDiff diff =
        DiffTables("id,text,\r\n1," + longA + ",\r\n", "id,text,\r\n1," + longB + ",\r\n");
    ASSERT_EQ(diff.lines.size(), 1u);
    ASSERT_EQ(diff.lines[0].cells.size(), 1u);
    EXPECT_EQ(*diff.lines[0].cells[0].before, longA.substr(0, kShownBytes) + "...");
    EXPECT_EQ(*diff.lines[0].cells[0].after, longA.substr(0, kShownBytes) + "...");
}

TEST(TableDiffTest, BinaryFilesAreNotComparedByLine) {
    // A zero byte near the start of either side makes the comparison binary.
    EXPECT_TRUE(DiffTables(std::string("BM\0\0,\r\n", 7), "a,\r\n").binary);
    EXPECT_TRUE(DiffTables("a,\r\n", std::string("a,\r\n\0", 5)).binary);
    // A zero byte that comes only after 8004 bytes of text does not make it binary.
    EXPECT_FALSE(
        DiffTables("a,\r\n" + std::string(8000, 'x') + std::string(1, '\0'), "a,\r\n").binary);
}

}  // namespace
}  // namespace brisko
