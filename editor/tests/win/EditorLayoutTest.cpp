#include "EditorLayout.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

using desktop::Rect;

TEST(LayOutPanesTest, TheGridFillsTheWindowWithoutProblems) {
    const Rect client{0, 0, 640, 400};
    const EditorPanes panes = LayOutPanes(client, false, 17);
    EXPECT_EQ(panes.grid, client);
    EXPECT_TRUE(panes.problems.Empty());
}

// The strip holds a third of the window, between 4 and 10 lines (with a header line and a
// frame), never more than half of it; the grid takes the rest, the two meeting without a gap.
TEST(LayOutPanesTest, TheProblemsTakeAStripBelowTheGrid) {
    constexpr int kLine = 20;
    struct Case {
        const char* name;
        int height;
        int strip;
    };
    const Case cases[] = {
        {"a third of the window", 450, (7 + 1) * kLine + 4},
        {"at most ten lines", 1200, (10 + 1) * kLine + 4},
        {"at least four lines", 240, (4 + 1) * kLine + 4},
        {"never more than half", 150, 75},
    };
    for (const Case& c : cases) {
        const EditorPanes panes = LayOutPanes({0, 0, 500, c.height}, true, kLine);
        EXPECT_EQ(panes.problems.Height(), c.strip) << c.name;
        EXPECT_EQ(panes.problems, (Rect{0, c.height - c.strip, 500, c.height})) << c.name;
        EXPECT_EQ(panes.grid, (Rect{0, 0, 500, c.height - c.strip})) << c.name;
    }
}

}  // namespace
}  // namespace tavrel
