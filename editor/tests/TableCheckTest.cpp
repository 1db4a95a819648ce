// The checks of a loaded table: each kind over a table of cases at its boundaries, where each
// problem lies (line, character, grid row and column), and the same answers on one thread or two.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "CsvFile.h"
#include "TableCheck.h"
#include "TestFiles.h"

namespace tavrel {
namespace {

namespace test = base::test;

LoadedTable Load(const std::string& bytes) {
    test::TempDir dir;
    const std::string path = dir.File("t.csv");
    test::WriteFile(path, bytes);
    LoadedTable loaded;
    const Status status = LoadCsv(path, TextMeasure::Uniform(7), loaded);
    EXPECT_TRUE(status.ok()) << status.message;
    return loaded;
}

// Each problem as "LINE:CHARACTER KIND: MESSAGE".
std::vector<std::string> Lines(const TableCheckResult& result) {
    std::vector<std::string> lines;
    for (const TableProblem& p : result.problems) {
        lines.push_back(std::to_string(p.line) + ":" + std::to_string(p.position) + " " +
                        CheckKindName(p.kind) + ": " + p.message);
    }
    return lines;
}

std::vector<std::string> Check(const std::string& bytes) {
    const LoadedTable loaded = Load(bytes);
    return Lines(CheckTable(loaded.table, loaded.facts));
}

struct CheckCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> problems;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class Checks : public testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FindExactlyTheseProblems) {
    EXPECT_EQ(Check(GetParam().bytes), GetParam().problems);
}

// A column of nine plain integers (and an id column before it), then the cell under test.
std::string NineAnd(const std::string& cell) {
    std::string text = "id,men,\r\n";
    for (int i = 1; i <= 9; ++i)
        text += std::to_string(i) + "," + std::to_string(i * 10) + ",\r\n";
    return text + "10," + cell + ",\r\n";
}

// A column "id" of the ids 1 to `count`, one a line.
std::string Ids(int count) {
    std::string text = "id,\r\n";
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + ",\r\n";
    return text;
}

const char kMen[] = " in the number column 2 \"men\" is no plain integer: the game reads ";

INSTANTIATE_TEST_SUITE_P(
    Number, Checks,
    testing::Values(
        CheckCase{"ExactlyNineInTen",
                  NineAnd("12a"),
                  {"11:4 number: \"12a\"" + std::string(kMen) + "12"}},
        CheckCase{"EightInTenIsNoNumberColumn", NineAnd("x") + "11,y,\r\n", {}},
        CheckCase{"LargestInteger", NineAnd("2147483647"), {}},
        CheckCase{"OnePastTheLargest",
                  NineAnd("2147483648"),
                  {"11:4 number: \"2147483648\"" + std::string(kMen) + "-2147483648"}},
        CheckCase{"SmallestInteger", NineAnd("-2147483648"), {}},
        CheckCase{"OneBelowTheSmallest",
                  NineAnd("-2147483649"),
                  {"11:4 number: \"-2147483649\"" + std::string(kMen) + "2147483647"}},
        CheckCase{"MinusZeroIsPlain", NineAnd("-0"), {}},
        CheckCase{"LeadingZerosArePlain", NineAnd("007"), {}},
        CheckCase{"PlusSign", NineAnd("+5"), {"11:4 number: \"+5\"" + std::string(kMen) + "5"}},
        CheckCase{"LeadingBlank", NineAnd(" 7"), {"11:4 number: \" 7\"" + std::string(kMen) + "7"}},
        CheckCase{"Fraction", NineAnd("1.5"), {"11:4 number: \"1.5\"" + std::string(kMen) + "1"}},
        CheckCase{"Wraps",
                  NineAnd("4294967297"),
                  {"11:4 number: \"4294967297\"" + std::string(kMen) + "1"}},
        CheckCase{"Word", NineAnd("abc"), {"11:4 number: \"abc\"" + std::string(kMen) + "0"}},
        CheckCase{"MinusAlone", NineAnd("-"), {"11:4 number: \"-\"" + std::string(kMen) + "0"}},
        // Empty cells are no problems, and do not count against the column.
        CheckCase{"EmptyCellsLeftOut",
                  NineAnd("") + "11,,\r\n12,,\r\n13,x,\r\n",
                  {"14:4 number: \"x\"" + std::string(kMen) + "0"}},
        CheckCase{"ColumnOfWords", "name,\r\nRifle,\r\nLancer,\r\n", {}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    DuplicateId, Checks,
    testing::Values(
        CheckCase{"RepeatedId",
                  "id,\r\n1,\r\n2,\r\n3,\r\n4,\r\n5,\r\n6,\r\n7,\r\n8,\r\n9,\r\n3,\r\n",
                  {"11:1 duplicate-id: the id 3 is on line 4 already (column 1 \"id\")"}},
        // Twenty ids and two repeats: exactly as many distinct values as an id column needs.
        CheckCase{"SameNumberOtherText",
                  Ids(20) + "007,\r\n7,\r\n",
                  {"22:1 duplicate-id: \"007\" reads as the id 7, which is on line 8 already "
                   "(column 1 \"id\")",
                   "23:1 duplicate-id: the id 7 is on line 8 already (column 1 \"id\")"}},
        CheckCase{"ThreeRepeatsInTwentyAreTooMany", Ids(20) + "1,\r\n2,\r\n3,\r\n", {}},
        // Ids far apart: found by sorting rather than by a bitmap.
        CheckCase{
            "WideRange",
            "id,\r\n-2000000000,\r\n2000000000,\r\n1,\r\n5,\r\n6,\r\n7,\r\n8,\r\n9,\r\n10,\r\n"
            "2000000000,\r\n",
            {"11:1 duplicate-id: the id 2000000000 is on line 3 already (column 1 \"id\")"}},
        // Only one in ten may repeat: a column of sides or types holds no ids.
        CheckCase{"ManyRepeatsAreNoIds", "side,\r\n1,\r\n2,\r\n1,\r\n2,\r\n", {}},
        CheckCase{"EmptyCellsAreNoRepeats", "id,x,\r\n1,a,\r\n,b,\r\n,c,\r\n2,d,\r\n", {}},
        CheckCase{"WordsAreNoIds", "name,\r\nRifle,\r\nRifle,\r\n", {}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CodePage, Checks,
    testing::Values(
        CheckCase{"TabInACell",
                  "name,side,\r\nRifle\tmen,1,\r\n",
                  {"2:6 code-page: a tab (0x09) in column 1 \"name\""}},
        CheckCase{"UndefinedByteInATitle",
                  "name,si\x9d"
                  "de,\r\nRifle,1,\r\n",
                  {"1:8 code-page: the byte 0x9D, which Windows-1252 leaves undefined, in the "
                   "title of column 2 \"si\\x9Dde\""}},
        CheckCase{"EachUndefinedByte",
                  "a,\r\n\x81\x8D\x8F\x90\x9D,\r\n",
                  {"2:1 code-page: the byte 0x81, which Windows-1252 leaves undefined, in column 1 "
                   "\"a\", and 4 more there"}},
        CheckCase{"ControlCharactersAndDelete",
                  "a,b,c,\r\nx,\x1b[2J,\x7f,\r\n",
                  {"2:3 code-page: the control character 0x1B in column 2 \"b\"",
                   "2:8 code-page: the control character 0x7F in column 3 \"c\""}},
        CheckCase{"NulByte",
                  std::string("a,b,\r\nx,y\0z,\r\n", 14),
                  {"2:4 code-page: a NUL byte (0x00) in column 2 \"b\""}},
        // The letters and signs of the code page are all fine, the euro sign and 0xFF included.
        CheckCase{"DefinedHighBytes", "name,\r\n\x80\x8A\x9F\xA0\xE9\xFF,\r\n", {}},
        // A CR not followed by LF belongs to the field: the line-end summary names it too.
        CheckCase{"LoneCr",
                  "a,b,\r\nx\ry,z,\r\n",
                  {"2:1 line-end: 1 cell holds a lone CR (first: line 2), which the game reads as "
                   "part of the field, not as a line end",
                   "2:2 code-page: a CR (0x0D), which ends no line for the game, in column 1 "
                   "\"a\""}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    PastHeader, Checks,
    testing::Values(
        CheckCase{"TwoFieldsPast",
                  "a,b,c,\r\n1,2,3,\r\n1,2,3,4,5,\r\n",
                  {"3:1 line-end: a save rewrites 1 of 3 lines: 1 holds more than the 3 fields "
                   "it writes (first: line 3)",
                   "3:7 past-header: 2 fields past the header's 3 columns: no cell holds them, "
                   "and a save leaves them out"}},
        CheckCase{"SomeEmpty",
                  "a,\r\n1,,x,\r\n",
                  {"2:1 line-end: a save rewrites 1 of 2 lines: 1 holds more than the 1 field it "
                   "writes (first: line 2)",
                   "2:3 past-header: 2 fields past the header's 1 column, 1 with text: no cell "
                   "holds them, and a save leaves them out"}},
        // Empty fields past the header are no loss: only the line-end summary tells of them.
        CheckCase{"OnlyEmptyFieldsPast",
                  "a,\r\n1,,,\r\n",
                  {"2:1 line-end: a save rewrites 1 of 2 lines: 1 holds more than the 1 field it "
                   "writes (first: line 2)"}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    LineEnd, Checks,
    testing::Values(
        CheckCase{"AsTheSaveWritesThem", "a,b,\r\n1,2,\r\n", {}},
        CheckCase{"LfAlone",
                  "a,b,\n1,2,\n3,4,\n",
                  {"1:1 line-end: a save rewrites 3 of 3 lines: 3 end in LF alone, not CR LF "
                   "(first: line 1)"}},
        CheckCase{"NoCommaAfterTheLastField",
                  "a,b\r\n1,2\r\n3,4,\r\n",
                  {"1:1 line-end: a save rewrites 2 of 3 lines: 2 lack the comma after the last "
                   "field (first: line 1)"}},
        CheckCase{"NoLastLineEnd",
                  "a,b,\r\n1,2,",
                  {"2:1 line-end: a save rewrites 1 of 2 lines: the last line has no line end"}},
        CheckCase{"FewerFields",
                  "a,b,c,\r\n1,\r\n1,2,3,\r\n",
                  {"2:1 line-end: a save rewrites 1 of 3 lines: 1 holds fewer than the 3 fields "
                   "it writes on every line (first: line 2)"}},
        CheckCase{"EmptyLineBetweenRows",
                  "a,b,\r\n\r\n1,2,\r\n",
                  {"2:1 line-end: a save rewrites 1 of 3 lines: 1 holds fewer than the 2 fields "
                   "it writes on every line (first: line 2)"}},
        CheckCase{"EmptyLinesAtTheEnd",
                  "a,b,\r\n1,2,\r\n\r\n,,\r\n",
                  {"3:1 line-end: a save leaves out 2 lines with no text after line 2"}},
        CheckCase{"EverythingAtOnce",
                  "a,b,c\n1,2,3,\r\n4,5\n6",
                  {"1:1 line-end: a save rewrites 3 of 4 lines: 2 end in LF alone, not CR LF "
                   "(first: line 1); 3 lack the comma after the last field (first: line 1); 2 "
                   "hold fewer than the 3 fields it writes on every line (first: line 3); the "
                   "last line has no line end"}},
        CheckCase{"TitleCut",
                  "a," + std::string(1024, 'T') + ",\r\n1,2,\r\n",
                  {"1:1 line-end: a save rewrites 1 of 2 lines: 1 title is longer than 1023 "
                   "characters and cut"}},
        // An empty last title over an empty column is not written: every line loses a field.
        CheckCase{"EmptyLastColumn",
                  "a,b,,\r\n1,2,,\r\n",
                  {"1:1 line-end: a save rewrites 2 of 2 lines: 2 hold more than the 2 fields it "
                   "writes (first: line 1)"}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Where each problem lies in the grid, for the window to select its cell.
TEST(TableCheckTest, ProblemsNameTheirRowAndColumn) {
    std::string text = "id,men,name,\r\n";
    for (int i = 1; i <= 9; ++i)
        text += std::to_string(i) + "," + std::to_string(i * 10) + ",Rifle,\r\n";
    const LoadedTable loaded = Load(text + "10,1.5,Ri\tfle,x,\r\n");
    const TableCheckResult result = CheckTable(loaded.table, loaded.facts);
    struct Where {
        CheckKind kind;
        int row, column;
        std::uint64_t line, position;
    };
    const Where expected[] = {
        {CheckKind::LINE_END, -1, -1, 11, 1},
        {CheckKind::NUMBER, 9, 1, 11, 4},
        {CheckKind::CODE_PAGE, 9, 2, 11, 10},
        {CheckKind::PAST_HEADER, 9, -1, 11, 15},
    };
    ASSERT_EQ(result.problems.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TableProblem& p = result.problems[i];
        const Where& w = expected[i];
        EXPECT_EQ(p.kind, w.kind) << i;
        EXPECT_EQ(p.row, w.row) << i;
        EXPECT_EQ(p.column, w.column) << i;
        EXPECT_EQ(p.line, w.line) << i;
        EXPECT_EQ(p.position, w.position) << i;
    }
}

// A NUL byte near the start of a file is what binary files hold; deeper down it is a stray byte.
TEST(TableCheckTest, TellsABinaryFile) {
    EXPECT_EQ(CheckTable(Load(std::string("a,b,\r\nx,\0,\r\n", 11)).table, {}).binaryLine, 2u);
    std::string late = "a,\r\n";
    while (late.size() < 9000)
        late += "Rifle,\r\n";
    late += std::string("\0,\r\n", 4);
    EXPECT_EQ(CheckTable(Load(late).table, {}).binaryLine, 0u);
}

TEST(TableCheckTest, ListsTheFirstProblemsAndCountsTheRest) {
    const LoadedTable loaded = Load("a,b,\r\n\t,\t,\r\n\t,x\n");
    TableCheckOptions options;
    options.maxProblems = 2;
    const TableCheckResult result = CheckTable(loaded.table, loaded.facts, options);
    EXPECT_EQ(Lines(result),
              (std::vector<std::string>{"2:1 code-page: a tab (0x09) in column 1 \"a\"",
                                        "2:3 code-page: a tab (0x09) in column 2 \"b\""}));
    EXPECT_EQ(result.notListed, 2u);  // the third tab, and the line-end summary
}

// A big table is read in two halves on two threads: the same problems as on one thread, the
// ones that lie across both halves (a repeated id, a number column's count) included.
TEST(TableCheckTest, TwoThreadsFindWhatOneFinds) {
    std::string text = "id,men,name,\r\n";
    for (int r = 0; r < 50000; ++r) {
        const int id = r == 40000 ? 7 : r;  // repeats the id of row 7 in the other half
        std::string men = std::to_string(r % 300);
        if (r % 1000 == 999) men = "x";  // one in a thousand in both halves
        if (r == 30000) men = "9\x81";
        text += std::to_string(id) + "," + men + ",Rifle" + (r == 10 ? "\t" : "") + ",\r\n";
    }
    const LoadedTable loaded = Load(text);
    TableCheckOptions one;
    one.threads = 1;
    TableCheckOptions two;
    two.threads = 2;
    const TableCheckResult result = CheckTable(loaded.table, loaded.facts, one);
    EXPECT_EQ(Lines(CheckTable(loaded.table, loaded.facts, two)), Lines(result));
    int counts[5] = {};
    for (const TableProblem& p : result.problems)
        ++counts[static_cast<int>(p.kind)];
    EXPECT_EQ(counts[static_cast<int>(CheckKind::NUMBER)], 51);
    EXPECT_EQ(counts[static_cast<int>(CheckKind::CODE_PAGE)], 2);
    ASSERT_EQ(counts[static_cast<int>(CheckKind::DUPLICATE_ID)], 1);
    const std::vector<std::string> lines = Lines(result);
    EXPECT_EQ(lines[0], "12:12 code-page: a tab (0x09) in column 3 \"name\"");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "40002:1 duplicate-id: the id 7 is on line 9 already (column 1 \"id\")"),
              lines.end());
}

}  // namespace
}  // namespace tavrel
