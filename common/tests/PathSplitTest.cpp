// Host paths cut into their folder and their last name, on the host the tests run on.
#include <gtest/gtest.h>

#include "PathSplit.h"

namespace base {
namespace {

struct SplitCase {
    const char* path;
    const char* folder;
    const char* name;
    std::size_t root;
};

const SplitCase kCases[] = {
    {"", "", "", 0},
    {"units.csv", "", "units.csv", 0},
    {"a/b/units.csv", "a/b/", "units.csv", 0},
    {"a/b/", "a/b/", "", 0},
    {"/units.csv", "/", "units.csv", 1},
    {"/", "/", "", 1},
    {"/opt/brisko/Brisko", "/opt/brisko/", "Brisko", 1},
#ifdef _WIN32
    // Both separators, as Qt and the command line give them.
    {"a\\b\\units.csv", "a\\b\\", "units.csv", 0},
    {"C:/Games/Tavrel.exe", "C:/Games/", "Tavrel.exe", 3},
    {"C:\\Games/Data\\units.csv", "C:\\Games/Data\\", "units.csv", 3},
    {"\\units.csv", "\\", "units.csv", 1},
    // Drive roots: with a separator, and a drive's current folder.
    {"C:\\", "C:\\", "", 3},
    {"C:\\Brisko.exe", "C:\\", "Brisko.exe", 3},
    {"C:", "C:", "", 2},
    {"C:units.csv", "C:", "units.csv", 2},
    {"d:tables\\units.csv", "d:tables\\", "units.csv", 2},
    // Shares: the share is part of the root and never a name of its own.
    {"\\\\server\\share\\units.csv", "\\\\server\\share\\", "units.csv", 15},
    {"\\\\server\\share\\data\\", "\\\\server\\share\\data\\", "", 15},
    {"\\\\server\\share", "\\\\server\\share", "", 14},
    {"//server/share/Tavrel.ini", "//server/share/", "Tavrel.ini", 15},
    {"\\\\server", "\\\\server", "", 8},
#else
    // A backslash and a colon are characters of a name here.
    {"a\\b\\units.csv", "", "a\\b\\units.csv", 0},
    {"C:\\units.csv", "", "C:\\units.csv", 0},
    {"C:units.csv", "", "C:units.csv", 0},
    {"dir/C:\\x", "dir/", "C:\\x", 0},
    {"//server/share", "//server/", "share", 1},
#endif
};

TEST(PathSplitTest, CutsAtTheLastSeparatorKeepingTheRootWhole) {
    for (const SplitCase& c : kCases) {
        const PathSplit split = SplitHostPath(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
        EXPECT_EQ(HostRootLength(c.path), c.root) << c.path;
        // The two parts always give the path back.
        EXPECT_EQ(std::string(split.folder) + std::string(split.name), c.path);
    }
}

TEST(PathSplitTest, SeparatorsOfTheHost) {
    EXPECT_TRUE(IsHostSeparator('/'));
    EXPECT_TRUE(IsHostSeparator(kHostSeparator));
    EXPECT_FALSE(IsHostSeparator(':'));
#ifdef _WIN32
    EXPECT_TRUE(IsHostSeparator('\\'));
#else
    EXPECT_FALSE(IsHostSeparator('\\'));
#endif
}

}  // namespace
}  // namespace base
