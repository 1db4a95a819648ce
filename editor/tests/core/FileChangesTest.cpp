// A save never overwrites a change it has not seen; the window offers a table changed on disk
// again; the recent tables.
#include <filesystem>

#include "EditorCoreFixture.h"
#include "EditorCommands.h"

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

const std::string kTable = "A,B,\r\n1,2,\r\n3,4,\r\n";
const std::string kOverwriteQuestion =
    " has been changed by another program since it was opened. Overwrite it with the table as "
    "shown here?";

class FileChangesTest : public EditorCoreFixture {
public:
    void SetUp() override {
        path = Table("t.csv", kTable);
        Open(path);
    }
    // Leaves the document modified, with "q" in place of the "1" at (0, 0).
    void ChangeACell() {
        Click(0, 0);
        Letter('q');
        editor->CommitEdit();
    }
    std::string path;
};

// What another program may have done to the file since it was opened.
struct DiskCase {
    const char* name;
    // Runs on the table's path after Open, changing the file without the window knowing.
    std::function<void(const std::string& path)> change;
};

// A case shows by its name in the test logs.
void PrintTo(const DiskCase& c, std::ostream* out) {
    *out << c.name;
}

class DiskChange : public FileChangesTest, public testing::WithParamInterface<DiskCase> {};

TEST_P(DiskChange, IsAskedAboutBeforeASave) {
    // The change comes after the load, so the file on disk no longer matches what the window read.
    GetParam().change(path);
    const std::string theirs = ReadFile(path);
    ChangeACell();
    // No to the overwrite question must leave both the file on disk and the table's modified
    // state.
    platform.answers = {Answer::NO};
    editor->OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, path + kOverwriteQuestion);
    EXPECT_EQ(ReadFile(path), theirs) << "No leaves the file";
    EXPECT_TRUE(editor->Document().Modified()) << "and the table";

    platform.answers = {Answer::YES};
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(path), "A,B,\r\nq,2,\r\n3,4,\r\n");
    EXPECT_FALSE(editor->Document().Modified());
    platform.messages.clear();
    // The window's own save does not count as a change by another program, so a second save asks
    // nothing and only reports "Saved".
    editor->OnCommand(ID_FILE_SAVE);  // its own save is no change of another program's
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{"Saved"}));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, DiskChange,
    testing::Values(
        DiskCase{"Size",
                 [](const std::string& p) { WriteFile(p, "A,B,\r\n1,2,\r\n3,4,\r\n5,6,\r\n"); }},
        DiskCase{"TimeOnly",
                 [](const std::string& p) {
                     // The new text is as long as the old one, and the time is moved two seconds
                     // on, so only the time tells the change.
                     const auto time = fs::last_write_time(p);
                     WriteFile(p, "A,B,\r\n1,2,\r\n3,5,\r\n");  // the same size
                     fs::last_write_time(p, time + std::chrono::seconds(2));
                 }},
        DiskCase{"ReplacedBySameSizeAndTime",
                 [](const std::string& p) {
                     // The new file has the same length and gets the old file's time before it is
                     // renamed over the name. The question must still come even though size and
                     // time both match.
                     const auto time = fs::last_write_time(p);
                     WriteFile(p + ".new", "A,B,\r\n9,9,\r\n9,9,\r\n");
                     fs::last_write_time(p + ".new", time);
                     fs::rename(p + ".new", p);  // another file under the name
                 }}),
    [](const testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

TEST_F(FileChangesTest, ARemovedFileIsWrittenAgainWithoutAQuestion) {
    // With the file gone there is nothing to overwrite, so the save writes it anew.
    fs::remove(path);
    ChangeACell();
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{"Saved"}));
    EXPECT_EQ(ReadFile(path), "A,B,\r\nq,2,\r\n3,4,\r\n");
}

TEST_F(FileChangesTest, SaveAsToAnotherFileAsksNothingOfTheOldOne) {
    // Only the old file changed on disk. Save As to copy.csv never writes the old file, so it
    // keeps what the other program wrote.
    WriteFile(path, "changed elsewhere,\r\n");
    ChangeACell();
    platform.files = {Folder() + "copy.csv"};
    editor->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{"Saved"}));
    EXPECT_EQ(ReadFile(path), "changed elsewhere,\r\n");
}

// Coming back to the window: an unchanged table is offered again; a changed one is left, and the
// user told once.
TEST_F(FileChangesTest, ActivationOffersAReloadOrSaysSoOnce) {
    editor->OnWindowActivated();
    EXPECT_TRUE(platform.messages.empty()) << "nothing changed on disk";
    // The table is unmodified here, so activation offers a reload with Yes and No.
    WriteFile(path, "A,B,\r\n7,8,\r\n");
    platform.answers = {Answer::NO};
    editor->OnWindowActivated();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YES_NO);
    EXPECT_EQ(Cell(0, 0), "1");
    // No keeps the old cells, and the same change is not asked about again.
    editor->OnWindowActivated();
    EXPECT_EQ(platform.messages.size(), 1u) << "asked once for one change";

    WriteFile(path, "A,B,\r\n9,10,\r\n");
    platform.answers = {Answer::YES};
    editor->OnWindowActivated();
    EXPECT_EQ(Cell(0, 0), "9") << "reloaded";
    EXPECT_FALSE(editor->Document().Modified());

    // With unsaved changes, a change on disk is only reported with OK, once, and the table is
    // kept.
    ChangeACell();
    WriteFile(path, "A,B,\r\n11,12,13,\r\n");
    platform.messages.clear();
    editor->OnWindowActivated();
    editor->OnWindowActivated();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
    EXPECT_EQ(Cell(0, 0), "q") << "the user's changes stay";
}

TEST_F(FileChangesTest, RecentTablesAreRememberedAndAGoneOneTakenOff) {
    std::vector<std::string> paths;
    for (const char* name : {"a.csv", "b.csv", "c.csv", "d.csv", "e.csv"})
        paths.push_back(Table(name, "X,\r\n1,\r\n"));
    // Five opens into a list of four: a.csv falls off, and the newest is first.
    for (const std::string& p : paths) {
        platform.files = {p};
        editor->OnCommand(ID_FILE_OPEN);
    }
    EXPECT_EQ(editor->RecentFiles(),
              (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(Ini("recent0"), paths[4]);
    EXPECT_EQ(Ini("recent3"), paths[1]);
    const std::vector<Menu> menus = editor->Menus();
    // The first recent table is item 4 of the first menu, with "&1" before its path.
    EXPECT_EQ(menus[0].items[4].text, "&1 " + paths[4]);
    EXPECT_EQ(menus[0].items[4].id, ID_FILE_RECENT_FIRST);

    // The list is [e, d, c, b], so +2 picks c.csv. It is loaded and moves to the top, giving [c,
    // e, d, b].
    editor->OnCommand(ID_FILE_RECENT_FIRST + 2);
    EXPECT_EQ(editor->State().filePath, paths[2]);
    EXPECT_EQ(editor->RecentFiles().front(), paths[2]) << "to the top";

    fs::remove(paths[1]);
    // +3 now picks b.csv, whose file is gone. It leaves the list and nothing is loaded.
    editor->OnCommand(ID_FILE_RECENT_FIRST + 3);
    EXPECT_EQ(platform.MessageTexts().back(),
              paths[1] + " no longer exists, so it was taken off the list of recent tables.");
    EXPECT_EQ(editor->RecentFiles().size(), 3u);
    EXPECT_EQ(editor->State().filePath, paths[2]) << "nothing else happened";
    // The next start reads the list back.
    Open();
    EXPECT_EQ(editor->RecentFiles(), (std::vector<std::string>{paths[2], paths[4], paths[3]}));
}

}  // namespace
}  // namespace tavrel::test
