#include "WinProgram.h"

#include <gtest/gtest.h>

#include "EditorApp.h"
#include "WinText.h"

namespace desktop {
namespace {

// The command line after the program's name as Windows gives it to a program, and the path the
// editor takes from it (the quotes around it removed, its spaces kept).
TEST(ArgumentTextTest, TheTextAfterTheProgramsName) {
    struct Case {
        std::wstring commandLine;
        std::wstring arguments;
        std::string path;
    };
    const Case cases[] = {
        {L"Tavrel.exe units.csv", L"units.csv", "units.csv"},
        {L"\"C:\\Program Files\\Tavrel\\Tavrel.exe\" \"C:\\My Tables\\units.csv\"",
         L"\"C:\\My Tables\\units.csv\"", "C:\\My Tables\\units.csv"},
        {L"\"C:\\Tavrel.exe\"\"C:\\units.csv\"", L"\"C:\\units.csv\"", "C:\\units.csv"},
        {L"Tavrel.exe   C:\\My Tables\\units.csv", L"C:\\My Tables\\units.csv",
         "C:\\My Tables\\units.csv"},
        {L"Tavrel.exe\tunits.csv ", L"units.csv ", "units.csv "},
        {L"Tavrel.exe", L"", ""},
        {L"\"C:\\Program Files\\Tavrel.exe\"", L"", ""},
        {L"\"C:\\Program Files\\Tavrel.exe\"   ", L"", ""},
        {L"\"unclosed name units.csv", L"", ""},
        {L"", L"", ""},
        {L"Tavrel.exe \"C:\\\u00E9t\u00E9.csv\"", L"\"C:\\\u00E9t\u00E9.csv\"",
         "C:\\\xC3\xA9t\xC3\xA9.csv"},
    };
    for (const Case& c : cases) {
        const std::wstring arguments = ArgumentText(c.commandLine);
        EXPECT_EQ(arguments, c.arguments) << Utf8FromWide(c.commandLine);
        EXPECT_EQ(tavrel::EditorApp::CommandLinePath(Utf8FromWide(arguments)), c.path)
            << Utf8FromWide(c.commandLine);
    }
}

}  // namespace
}  // namespace desktop
