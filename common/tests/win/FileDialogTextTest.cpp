/*
 * Checks, case by case, how a dialog's filter text and initial path become what the Windows file
 * dialogs take.
 */
#include "FileDialogText.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using namespace std::string_literals;

TEST(DialogFilterTest, PairsBecomeTheDialogsListEndedByTwoNuls) {
    struct Case {
        const char* name;
        std::string filter;
        std::wstring expected;
    };
    // In "A|*.a||B|*.b||" the empty part after "*.a" is read as the second pair's text, so the
    // list ends there; "A||" and "" keep only the closing NUL.
    const Case cases[] = {
        {"one pair", "CSV Files (*.csv)|*.csv||", L"CSV Files (*.csv)\0*.csv\0\0"s},
        {"two pairs", "CSV Files|*.csv|All Files|*.*||",
         L"CSV Files\0*.csv\0All Files\0*.*\0\0"s},
        {"several patterns", "Tables|*.csv;*.txt||", L"Tables\0*.csv;*.txt\0\0"s},
        {"an empty text ends the list", "A|*.a||B|*.b||", L"A\0*.a\0\0"s},
        {"a text without its pattern is left out", "A||", L"\0"s},
        {"no closing bars", "A|*.a", L"A\0*.a\0\0"s},
        {"nothing", "", L"\0"s},
        {"UTF-8 text", "Tabellen \xC3\xA9|*.csv||", L"Tabellen \u00E9\0*.csv\0\0"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogFilter(c.filter), c.expected) << c.name;
}

TEST(SplitInitialNameTest, FolderAndNameToOffer) {
    struct Case {
        const char* path;
        std::wstring folder;
        std::wstring name;
    };
    const Case cases[] = {
        {"C:\\data\\units.csv", L"C:\\data", L"units.csv"},
        {"C:\\data\\*.csv", L"C:\\data", L""},              // a pattern is no name
        {"C:\\data\\unit?.csv", L"C:\\data", L""},
        {"C:\\units.csv", L"C:\\", L"units.csv"},           // a drive's root keeps its "\"
        {"Z:/tmp/game/units.csv", L"Z:\\tmp\\game", L"units.csv"},
        {"units.csv", L"", L"units.csv"},
        {"", L"", L""},
        {"\\\\server\\share\\units.csv", L"\\\\server\\share", L"units.csv"},
        {"C:\\Spiele\\\xC3\xA9t\xC3\xA9\\units.csv", L"C:\\Spiele\\\u00E9t\u00E9", L"units.csv"},
    };
    for (const Case& c : cases) {
        const InitialName split = SplitInitialName(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
    }
}

}  // namespace
}  // namespace desktop
