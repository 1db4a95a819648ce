// Edit > Import Unitlocs.csv: the question, the file dialog, the outcome.
#include "EditorCoreFixture.h"

namespace tavrel::test {
namespace {

// The whole text the import must show before its file dialog. The tests compare the message texts
// against it exactly.
const std::string kQuestion =
    "This will replace the dir and loc columns of the currently open units.csv file\n"
    "with the ones from the selected unitlocs.csv file.\nContinue?";

// A units table of 13 columns and two data rows.
const std::string kUnits =
    "c0,c1,c2,c3,c4,c5,c6,c7,c8,dir,x,y,z,\r\n"
    "0,1,2,3,4,5,6,7,8,9,10,11,12,\r\n"
    "0,1,2,3,4,5,6,7,8,9,10,11,12,\r\n";

// Opens units.csv before each test. The locations table is written beside it, and its second row
// gives only dir and x.
class ImportTest : public EditorCoreFixture {
protected:
    void SetUp() override {
        units = Table("units.csv", kUnits);
        locations = Table("unitlocs.csv", "dir,x,y,z,\r\n90,1,2,3,\r\n180,4,\r\n");
        Open(units);
    }
    std::string units;
    std::string locations;
};

TEST_F(ImportTest, AsksThenReplacesTheColumnsAndMarksTheTableChanged) {
    Click(0, 0);
    Letter('m');  // an open edit is stored first
    // Counts the notices the document sends while the import runs.
    CountingListener listener(editor->Document());
    // Yes answers the question, and the file dialog then returns this path.
    platform.answers = {Answer::YES};
    platform.files = {locations};
    editor->OnCommand(ID_IMPORT_UNITLOCS);
    ASSERT_EQ(platform.MessageTexts(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YES_NO);
    EXPECT_EQ(platform.messages[0].caption, "Tavrel");
    ASSERT_EQ(platform.fileQuestions.size(), 1u);
    const auto& asked = platform.fileQuestions[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.dialog.filter, "UnitLoc Files (unitlocs.csv)|unitlocs.csv||");
    EXPECT_EQ(asked.dialog.defaultExtension, "csv");
    EXPECT_EQ(asked.dialog.initialName, Folder() + "unitlocs.csv");
    EXPECT_EQ(Cell(0, 0), "m");
    EXPECT_FALSE(editor->EditOpen());
    // The dir, x, y and z columns land on units columns 9 to 12 row by row: row 0 gets 90, 1, 2
    // and 3.
    EXPECT_EQ(Cell(0, 9), "90");
    EXPECT_EQ(Cell(0, 12), "3");
    EXPECT_EQ(Cell(1, 10), "4");
    // Row 1's source line has no y, so this cell ends empty rather than keeping 11.
    EXPECT_EQ(Cell(1, 11), "");
    EXPECT_GE(listener.cellSteps, 1) << "the views hear of the changed cells";
    EXPECT_TRUE(Modified());
    EXPECT_EQ(ReadFile(units), kUnits) << "nothing is written until a save";
}

TEST_F(ImportTest, NoOrCancelChangeNothing) {
    struct Case {
        Answer answer;
        std::deque<std::optional<std::string>> files;
        std::size_t dialogs;
    };
    // No stops before any file dialog. Yes followed by a cancelled dialog (nullopt) stops after
    // one dialog.
    const Case cases[] = {{Answer::NO, {}, 0}, {Answer::YES, {std::nullopt}, 1}};
    for (const Case& c : cases) {
        // A fresh platform for each case drops the messages and dialogs the case before recorded.
        platform = ScriptedPlatform();
        platform.answers = {c.answer};
        platform.files = c.files;
        editor->OnCommand(ID_IMPORT_UNITLOCS);
        EXPECT_EQ(platform.fileQuestions.size(), c.dialogs);
        EXPECT_EQ(Cell(0, 9), "9");
        EXPECT_FALSE(Modified());
    }
}

TEST_F(ImportTest, AFileThatCannotBeOpenedIsReported) {
    platform.answers = {Answer::YES};
    // A path with no file behind it: after the question, the import reports an error and changes
    // nothing.
    platform.files = {Folder() + "missing.csv"};
    editor->OnCommand(ID_IMPORT_UNITLOCS);
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{kQuestion, "Error opening file."}));
    EXPECT_EQ(platform.messages[1].icon, Platform::Icon::EXCLAMATION);
    EXPECT_FALSE(Modified());
}

}  // namespace
}  // namespace tavrel::test
