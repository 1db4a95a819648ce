// File > Open, Save and Save As, the backup copy, and loads and saves that fail.
#include <filesystem>

#include "EditorCoreFixture.h"

namespace tavrel::test {
namespace {

const std::string kSaveQuestion = "The CSV file has changed, do you want to save the file?.";
const std::string kFirst = "A,B,\r\n1,2,\r\n";
const std::string kSecond = "X,\r\nx,\r\n";

// Each test starts with first.csv loaded and second.csv ready to open.
class FileCommandsTest : public EditorCoreFixture {
protected:
    void SetUp() override {
        first = Table("first.csv", kFirst);
        second = Table("second.csv", kSecond);
        Open(first);
    }
    // Types into cell (0, 0) and stores it.
    void Change(char digit) {
        Click(0, 0);
        Digit(digit);
        editor->CommitEdit();
        ASSERT_TRUE(Modified());
    }
    // The backup lives in the program folder and holds the file as it was at load.
    std::string Backup() const { return ReadFile(Folder() + "tavrel.bak"); }

    std::string first;
    std::string second;
};

TEST_F(FileCommandsTest, OpenAsksForAFileInTheProgramFolderAndLoadsIt) {
    platform.files = {second};
    editor->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(platform.fileQuestions.size(), 1u);
    const auto& asked = platform.fileQuestions[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.dialog.filter, "CSV Files (*.csv)|*.csv||");
    EXPECT_EQ(asked.dialog.defaultExtension, "csv");
    // The dialog starts in the program folder, with a "*.csv" pattern as the name.
    EXPECT_EQ(asked.dialog.initialName, Folder() + "*.csv");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(editor->State().filePath, second);
    EXPECT_EQ(view.title, "Tavrel - " + second);
    EXPECT_EQ(Cell(0, 0), "x");
    EXPECT_FALSE(Modified());
    // A load records the path under lastopen and copies the loaded bytes to the backup.
    EXPECT_EQ(Ini("lastopen"), second);
    EXPECT_EQ(Backup(), kSecond);
}

TEST_F(FileCommandsTest, OpenWithChangesAsksFirst) {
    struct Case {
        Answer answer;
        bool dialogShown;
        const char* firstFileAfter;  // "7" when the change was saved
        bool secondLoaded;
    };
    const Case cases[] = {
        {Answer::YES, true, "A,B,\r\n7,2,\r\n", true},
        {Answer::NO, true, "A,B,\r\n1,2,\r\n", true},
        {Answer::CANCEL, false, "A,B,\r\n1,2,\r\n", false},
    };
    // Each case rewrites the first file, makes a new window and clears the platform, so no
    // message, answer or change carries over from the case before.
    for (const Case& c : cases) {
        WriteFile(first, kFirst);
        Open(first);
        platform = ScriptedPlatform();
        Change('7');
        platform.answers = {c.answer};
        // A file is scripted only where the open dialog should appear. After Cancel, no dialog is
        // shown.
        if (c.dialogShown) platform.files = {second};
        editor->OnCommand(ID_FILE_OPEN);
        EXPECT_EQ(platform.messages.at(0).text, kSaveQuestion);
        EXPECT_EQ(platform.messages.at(0).buttons, Platform::Buttons::YES_NO_CANCEL);
        EXPECT_EQ(platform.messages.at(0).caption, "Tavrel");
        EXPECT_EQ(platform.fileQuestions.size(), c.dialogShown ? 1u : 0u);
        EXPECT_EQ(ReadFile(first), c.firstFileAfter);
        EXPECT_EQ(editor->State().filePath, c.secondLoaded ? second : first);
        // Only Cancel leaves the change unsaved. Yes saves it before the load, and No drops it
        // when second.csv loads.
        EXPECT_EQ(Modified(), c.answer == Answer::CANCEL);
    }
}

TEST_F(FileCommandsTest, ACancelledOpenDialogChangesNothing) {
    Change('3');
    platform.answers = {Answer::NO};
    // No drops nothing by itself. The cancelled dialog then means no load, so the change and its
    // modified state stay.
    platform.files = {std::nullopt};
    editor->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(editor->State().filePath, first);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Cell(0, 0), "3");
}

TEST_F(FileCommandsTest, SaveWritesTheTableAndTheLastFile) {
    Change('5');
    // lastopen is set elsewhere first, to show that Save writes it back.
    WriteIni("lastopen", "elsewhere");
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(first), "A,B,\r\n5,2,\r\n");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Saved"});
    EXPECT_EQ(platform.messages[0].icon, Platform::Icon::EXCLAMATION);
    EXPECT_EQ(Ini("lastopen"), first);
}

TEST_F(FileCommandsTest, SaveCommitsAnOpenEdit) {
    // The edit is still open when Save runs. The file's "q" shows that Save commits the edit
    // before writing.
    Click(0, 1);
    Letter('q');
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.editorShown);
    EXPECT_EQ(ReadFile(first), "A,B,\r\n1,q,\r\n");
}

TEST_F(FileCommandsTest, SaveAsWritesTheNewFileAndLaterSavesGoThere) {
    Change('8');
    const std::string copy = Folder() + "copy.csv";
    platform.files = {copy};
    editor->OnCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(platform.fileQuestions.size(), 1u);
    EXPECT_TRUE(platform.fileQuestions[0].save);
    // Save As offers the current file's path as the starting name.
    EXPECT_EQ(platform.fileQuestions[0].dialog.initialName, first);
    EXPECT_EQ(platform.fileQuestions[0].dialog.filter, "CSV Files (*.csv)|*.csv||");
    EXPECT_EQ(platform.fileQuestions[0].dialog.defaultExtension, "csv");
    EXPECT_EQ(ReadFile(copy), "A,B,\r\n8,2,\r\n");
    EXPECT_EQ(ReadFile(first), kFirst);
    EXPECT_EQ(editor->State().filePath, copy);
    // The path for saves becomes copy.csv, but the title still shows the first file.
    EXPECT_EQ(view.title, "Tavrel - " + first) << "the title keeps the file that was loaded";

    // Later saves go to copy.csv. The first file stays as loaded, and lastopen follows the copy.
    Change('9');
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(copy), "A,B,\r\n9,2,\r\n");
    EXPECT_EQ(ReadFile(first), kFirst);
    EXPECT_EQ(Ini("lastopen"), copy);
}

TEST_F(FileCommandsTest, ACancelledSaveAsChangesNothing) {
    Change('8');
    platform.files = {std::nullopt};
    editor->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(editor->State().filePath, first);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(platform.messages.empty());
}

// The backup copies the file at each load. Two saves leave it at kFirst, and the reload copies the
// saved "2,2" text.
TEST_F(FileCommandsTest, TheBackupIsMadeAtEachLoadAndNotAtASave) {
    EXPECT_EQ(Backup(), kFirst);
    Change('6');
    editor->OnCommand(ID_FILE_SAVE);
    Change('2');
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(first), "A,B,\r\n2,2,\r\n");
    EXPECT_EQ(Backup(), kFirst);
    editor->LoadTable(first);
    EXPECT_EQ(Backup(), "A,B,\r\n2,2,\r\n");
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedIsNamedAndNothingChanges) {
    Change('4');
    // A folder's path cannot be read as a table. The message is just that path, and the loaded
    // table, title and lastopen stay as they were.
    const std::string folder = PathText(dir.Path());
    editor->LoadTable(folder);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{folder});
    EXPECT_EQ(platform.messages[0].icon, Platform::Icon::EXCLAMATION);
    EXPECT_EQ(editor->State().filePath, first);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Cell(0, 0), "4");
    EXPECT_EQ(Ini("lastopen"), first);
    EXPECT_EQ(view.title, "Tavrel - " + first);
}

TEST_F(FileCommandsTest, SaveWithNoFileOpenCannotOpenAFile) {
    // An empty lastopen makes Open start with no table, so Save has no path to open.
    WriteIni("lastopen", "");
    Open();
    ASSERT_EQ(editor->State().filePath, "");
    editor->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Could not open file."});
    EXPECT_EQ(platform.messages[0].icon, Platform::Icon::EXCLAMATION);
}

TEST_F(FileCommandsTest, FieldsPastTheHeaderAreReportedOnceAtLoad) {
    const std::string wide = Table("wide.csv", "A,B,\r\n1,2,3,4,\r\n5,6,\r\n7,8,9,\r\n");
    editor->LoadTable(wide);
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{"3 fields on 2 lines lie past the last column of the "
                                       "header and were not loaded.\nSaving the file will "
                                       "remove them."});
    EXPECT_EQ(platform.messages[0].icon, Platform::Icon::EXCLAMATION);
    EXPECT_EQ(editor->State().filePath, wide);
    EXPECT_FALSE(Modified());
    editor->LoadTable(first);
    // Loading a table without extra fields adds no second message.
    EXPECT_EQ(platform.messages.size(), 1u) << "a table without such fields says nothing";
}

// The message counts in words that agree with its numbers.
TEST_F(FileCommandsTest, FieldsPastTheHeaderAreCountedInAgreeingWords) {
    const struct {
        const char* table;
        const char* said;
    } cases[] = {
        {"A,B,\r\n1,2,3,\r\n",
         "1 field on 1 line lies past the last column of the header and was not loaded.\n"
         "Saving the file will remove it."},
        {"A,B,\r\n1,2,3,4,\r\n",
         "2 fields on 1 line lie past the last column of the header and were not loaded.\n"
         "Saving the file will remove them."},
    };
    for (const auto& c : cases) {
        platform.messages.clear();
        editor->LoadTable(Table("wide.csv", c.table));
        EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{c.said}) << c.table;
    }
}

// A load adds ten blank columns and ten blank rows as a margin and fits the columns to their
// texts; a column with no title and no text is 0 pixels wide.
TEST_F(FileCommandsTest, ALoadMakesTheMarginAndFitsTheColumns) {
    // The file has 2 columns and 1 row. Ten margin columns make 12 columns, and ten margin rows
    // make 11 rows.
    EXPECT_EQ(editor->State().columnCount, 12);
    EXPECT_EQ(editor->State().loadedRowCount, 1);
    EXPECT_EQ(editor->Table().RowCount(), 11);
    EXPECT_EQ(editor->Table().ColumnCount(), 12);
    EXPECT_GT(editor->Table().ColumnWidth(0), 0);
    EXPECT_LT(editor->Table().ColumnWidth(0), 110);  // "A" and "1" are narrow
    // Margin columns get 110 pixels. Fitted columns with short texts stay narrower.
    EXPECT_EQ(editor->Table().ColumnWidth(5), 110);  // a blank margin column

    editor->LoadTable(Table("gap.csv", "A,,C,\r\n1,,3,\r\n"));
    // Column 1 has an empty title and an empty cell, so it is fitted to 0.
    EXPECT_EQ(editor->Table().ColumnWidth(1), 0);
    EXPECT_GT(editor->Table().ColumnWidth(2), 0);
}

TEST_F(FileCommandsTest, ANewTableStartsAtItsTopLeftWithNothingSelectedOrEdited) {
    Click(0, 1);
    // The scroll is set by hand, and typing z opens an edit on (0, 1). No is scripted for the save
    // question.
    view.topRow = 5;
    view.scrollX = 40;
    platform.answers = {Answer::NO};
    platform.files = {second};
    Letter('z');
    editor->OnCommand(ID_FILE_OPEN);
    // After the load, the view is back at row 0 and pixel 0, with no edit, no selection and no
    // focus row.
    EXPECT_EQ(view.topRow, 0);
    EXPECT_EQ(view.scrollX, 0);
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.editorShown);
    EXPECT_TRUE(editor->Selection().Empty());
    EXPECT_EQ(editor->FocusRow(), -1);
}

}  // namespace
}  // namespace tavrel::test
