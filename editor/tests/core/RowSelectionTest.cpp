// The selected rows as ranges: setting and clearing runs, and rows inserted and removed under
// them.
#include <gtest/gtest.h>

#include "RowSelection.h"

namespace tavrel::test {
namespace {

using Ranges = std::vector<RowSelection::Range>;

// Builds a selection by setting each inclusive range in turn, so ranges given here that touch or
// overlap already merge.
RowSelection Selected(const Ranges& ranges) {
    RowSelection s;
    for (const RowSelection::Range& r : ranges)
        s.Set(r.first, r.last, true);
    return s;
}

TEST(RowSelectionTest, RunsMergeAndSplit) {
    struct Case {
        const char* name;
        Ranges before;
        int first, last;
        bool selected;
        Ranges after;
    };
    // Traced: {2,4} plus rows 5 to 6 touch at 4 and 5 and merge into {2,6}. Clearing 3 to 7 from
    // {2,4},{6,9} leaves row 2 and rows 8 to 9. Rows below 0 are cut off, so -5 to 1 selects 0 to
    // 1.
    const Case cases[] = {
        {"AddApart", {{2, 4}}, 8, 9, true, {{2, 4}, {8, 9}}},
        {"AddTouching", {{2, 4}}, 5, 6, true, {{2, 6}}},
        {"AddBridging", {{2, 4}, {8, 9}}, 5, 7, true, {{2, 9}}},
        {"AddInside", {{2, 9}}, 4, 5, true, {{2, 9}}},
        {"RemoveMiddle", {{2, 9}}, 4, 5, false, {{2, 3}, {6, 9}}},
        {"RemoveAcross", {{2, 4}, {6, 9}}, 3, 7, false, {{2, 2}, {8, 9}}},
        {"RemoveAll", {{2, 4}, {6, 9}}, 0, 100, false, {}},
        {"NegativeIsCut", {}, -5, 1, true, {{0, 1}}},
    };
    for (const Case& c : cases) {
        RowSelection s = Selected(c.before);
        s.Set(c.first, c.last, c.selected);
        EXPECT_EQ(s.Ranges(), c.after) << c.name;
    }
    const RowSelection s = Selected({{2, 4}, {8, 8}});
    EXPECT_EQ(s.First(), 2);
    // Rows 2, 3, 4 and 8 make four.
    EXPECT_EQ(s.Count(), 4);
    EXPECT_TRUE(s.IsSelected(4));
    EXPECT_FALSE(s.IsSelected(5));
    EXPECT_TRUE(s.IsSelected(8));
    EXPECT_FALSE(s.IsSelected(9));
    // An empty selection answers -1.
    EXPECT_EQ(RowSelection().First(), -1);
}

// Rows inserted or removed carry the selection along as a list's items carry theirs.
TEST(RowSelectionTest, FollowsInsertedAndRemovedRows) {
    struct Case {
        const char* name;
        Ranges before;
        bool insert;
        int at, count;
        Ranges after;
    };
    // Traced: inserting two rows at 7 into {5,8} leaves rows 5 and 6 in place and moves 7 and 8 to
    // 9 and 10. Removing rows 4 and 5 between {2,3} and {6,7} brings 6 and 7 up to 4 and 5,
    // touching row 3, so the runs join.
    const Case cases[] = {
        {"InsertAbove", {{5, 6}}, true, 2, 3, {{8, 9}}},
        {"InsertBelow", {{5, 6}}, true, 9, 3, {{5, 6}}},
        {"InsertAtFirst", {{5, 6}}, true, 5, 1, {{6, 7}}},
        {"InsertSplits", {{5, 8}}, true, 7, 2, {{5, 6}, {9, 10}}},
        {"RemoveAbove", {{5, 6}}, false, 1, 2, {{3, 4}}},
        {"RemoveSelected", {{5, 6}}, false, 5, 1, {{5, 5}}},
        {"RemoveAll", {{5, 6}}, false, 4, 4, {}},
        {"RemoveJoins", {{2, 3}, {6, 7}}, false, 4, 2, {{2, 5}}},
    };
    for (const Case& c : cases) {
        RowSelection s = Selected(c.before);
        if (c.insert) {
            s.RowsInserted(c.at, c.count);
        } else {
            // RowsRemoved takes the first and last removed rows, both included, so count rows
            // starting at at end at at + count - 1.
            s.RowsRemoved(c.at, c.at + c.count - 1);
        }
        EXPECT_EQ(s.Ranges(), c.after) << c.name;
    }
}

}  // namespace
}  // namespace tavrel::test
