// Replacing text in cells: which cells match under each option, and what they become.
#include <gtest/gtest.h>

#include "ReplaceText.h"

namespace tavrel {
namespace {

// The cases read a rule as the text to find, its replacement, then a case flag and a whole-cell
// flag. "NoOverlaps" shows that the scan resumes after each replacement: "aaaaa" gives "bba".
TEST(ReplaceTextTest, EachOptionMatchesAndReplaces) {
    struct Case {
        const char* name;
        ReplaceRule rule;
        const char* cell;
        bool matches;
        const char* result;
    };
    const Case cases[] = {
        {"AnywhereAnyCase", {"ab", "X", false, false}, "cAbdab", true, "cXdX"},
        {"CaseMatters", {"ab", "X", true, false}, "cAbdab", true, "cAbdX"},
        {"CaseMattersNone", {"AB", "X", true, false}, "cabd", false, "cabd"},
        {"NoOverlaps", {"aa", "b", false, false}, "aaaaa", true, "bba"},
        {"ToNothing", {"-", "", false, false}, "1-2-3", true, "123"},
        {"LongerReplacement", {"1", "100", false, false}, "1,1", true, "100,100"},
        {"WholeCell", {"n", "North", false, true}, "N", true, "North"},
        {"WholeCellNotPart", {"n", "North", false, true}, "Nn", false, "Nn"},
        {"WholeCellCase", {"n", "North", true, true}, "N", false, "N"},
        {"CodePageLetters", {"\xC9", "e", false, false}, "\xC9t\xE9", true, "ete"},
        {"EmptyCell", {"x", "y", false, false}, "", false, ""},
    };
    for (const Case& c : cases) {
        const CellReplacer replacer(c.rule);
        EXPECT_EQ(replacer.Matches(c.cell), c.matches) << c.name;
        // A cell that does not match comes back from Apply unchanged.
        EXPECT_EQ(replacer.Apply(c.cell), c.result) << c.name;
    }
}

TEST(ReplaceTextTest, FindNextMatchSearchesTheUsedCellsAndWraps) {
    GridTable table;
    for (const char* title : {"A", "B", "C", "", ""})
        table.InsertColumn(table.ColumnCount(), title, 110);
    table.AppendRow({"x", "ab", "y"});
    table.AppendRow({"AB", "z", "ab"});
    table.AppendRow({"q", "", ""});
    // The replacement is empty because only where a match is found counts here.
    const CellReplacer anyCase({"ab", "", false, false});
    struct Case {
        // `only` limits the search to one column, and -1 searches all of them. For example, from
        // (1, 0) with only column 1, the search wraps to (0, 1).
        int row, column, only;
        CellPosition found;
    };
    const Case cases[] = {
        {0, 0, -1, {0, 1}}, {0, 2, -1, {1, 0}}, {1, 1, -1, {1, 2}},
        {1, 3, -1, {0, 1}},  // wraps to the top
        {0, 0, 2, {1, 2}},   // the third column only
        {1, 0, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        const CellPosition found = FindNextMatch(table, anyCase, c.row, c.column, c.only);
        EXPECT_EQ(found.row, c.found.row) << c.row << "," << c.column << " " << c.only;
        EXPECT_EQ(found.column, c.found.column) << c.row << "," << c.column << " " << c.only;
    }
    EXPECT_FALSE(FindNextMatch(table, CellReplacer({"none", "", false, false}), 0, 0, -1).Found());
    // Column 4 is neither titled nor filled, so it is outside the searched columns even when asked
    // for by name.
    EXPECT_FALSE(FindNextMatch(table, anyCase, 0, 0, 4).Found()) << "an unused column";
}

}  // namespace
}  // namespace tavrel
