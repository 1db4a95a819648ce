// Where Tavrel keeps its settings on Windows paths: beside the program when it may write there,
// else in %APPDATA%\Tavrel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EditorApp.h"
#include "FileLayer.h"
#include "TestFiles.h"

namespace tavrel {
namespace {

using base::test::TempDir;

TEST(SettingsPlaceTest, TheProgramsFolderEndsAtItsLastSeparator) {
    EXPECT_EQ(EditorApp::ProgramFolder("C:\\Program Files\\Tavrel\\Tavrel.exe"),
              "C:\\Program Files\\Tavrel\\");
    EXPECT_EQ(EditorApp::ProgramFolder("C:/Games/Ostmere\\Tavrel.exe"), "C:/Games/Ostmere\\");
    EXPECT_EQ(EditorApp::ProgramFolder("\\\\server\\share\\Tavrel.exe"), "\\\\server\\share\\");
}

// A folder the program may write keeps the settings, and the try leaves nothing behind; a
// "Tavrel.ini" that is no file, or a folder that is not there, does not.
TEST(SettingsPlaceTest, TheProgramsFolderKeepsTheSettingsWhenTheyCanBeWrittenThere) {
    TempDir dir;
    const std::string folder = dir.File("game") + "\\";
    ASSERT_EQ(base::FileLayer::System().MakeFolder(dir.File("game")), 0);
    EXPECT_TRUE(EditorApp::CanKeepSettingsIn(folder, base::FileLayer::System()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "game"),
                            std::filesystem::directory_iterator()),
              0);

    const std::string taken = dir.File("taken") + "\\";
    ASSERT_EQ(base::FileLayer::System().MakeFolder(dir.File("taken")), 0);
    ASSERT_EQ(base::FileLayer::System().MakeFolder(taken + "Tavrel.ini"), 0);
    EXPECT_FALSE(EditorApp::CanKeepSettingsIn(taken, base::FileLayer::System()));

    EXPECT_FALSE(EditorApp::CanKeepSettingsIn(dir.File("missing") + "\\",
                                              base::FileLayer::System()));
}

TEST(SettingsPlaceTest, TheUsersFolderIsMadeBelowAppData) {
    TempDir dir;
    const std::string appData = dir.File("Roaming");
    ASSERT_EQ(_putenv_s("APPDATA", appData.c_str()), 0);
    const std::string folder = EditorApp::UserSettingsFolder();
    EXPECT_EQ(folder, appData + "\\Tavrel\\");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "Roaming" / "Tavrel"));
    EXPECT_EQ(EditorApp::SettingsPath("C:\\Program Files\\Tavrel\\", false, folder),
              appData + "\\Tavrel\\Tavrel.ini");
    EXPECT_EQ(EditorApp::SettingsPath("C:\\Games\\", true, folder), "C:\\Games\\Tavrel.ini");
}

}  // namespace
}  // namespace tavrel
