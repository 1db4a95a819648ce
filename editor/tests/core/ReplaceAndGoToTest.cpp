// The Replace dialog's three buttons with each option, its refusals and histories, and Go to Row.
#include "EditorCoreFixture.h"
#include "EditorCommands.h"

namespace tavrel::test {
namespace {

// Four data rows under an Id, Name, Side header, each line ending in a comma before CRLF. The Name
// column mixes "North", "north" and "Northing" and the Side column mixes "N" and "n", so matching
// case, whole cells and one column each give a different count of changed cells.
const std::string kTable =
    "Id,Name,Side,\r\n"
    "1,North Fort,N,\r\n"
    "2,north gate,S,\r\n"
    "3,Bridge,N,\r\n"
    "4,Northing,n,\r\n";

// Each test starts from kTable freshly opened; the loop in ReplaceAllWithEachOption calls SetUp
// again to get the table back between cases.
class ReplaceTest : public EditorCoreFixture {
public:
    void SetUp() override { Open(Table("t.csv", kTable)); }
    // Opens the Replace dialog and presses its buttons through `press`.
    void InDialog(std::function<void(const ReplaceDialogRequest&)> press) {
        // The script must be queued before the command, because the view pops it and runs it while
        // ID_REPLACE is being handled. The buttons are therefore pressed inside that call, not
        // after it.
        view.replaceScripts.push_back(std::move(press));
        editor->OnCommand(ID_REPLACE);
        // An empty queue afterwards is how the test knows the view ran the dialog and used up its
        // script.
        EXPECT_TRUE(view.replaceScripts.empty()) << "no dialog came";
    }
    // Reads only rows 0 to 3, the four data rows; the blank rows after them are not read.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> cells;
        for (int r = 0; r < 4; ++r)
            cells.push_back(Cell(r, column));
        return cells;
    }
};

TEST_F(ReplaceTest, ReplaceAllWithEachOption) {
    struct Case {
        const char* name;
        // The three flags are, in order, match case, whole cell and selected column only, as the
        // cases' names show.
        ReplaceOptions options;
        int clickColumn;  // the cell clicked first (the selected column); -1 none
        const char* said;
        std::vector<std::string> names, sides;
    };
    const std::vector<std::string> names = {"North Fort", "north gate", "Bridge", "Northing"};
    const std::vector<std::string> sides = {"N", "S", "N", "n"};
    // Traced on the Name column, "north" in any case is inside North Fort, north gate and
    // Northing, so three cells change. The found text takes the replacement as given, which is why
    // "north gate" becomes "South gate". With match case only North Fort and Northing hold
    // "North". Whole cell "n" matches the Side cells N, N and n but no name. With the Side column
    // chosen, the names are left alone even though they hold an n.
    const Case cases[] = {
        {"AnyCaseAnywhere", {"north", "South", false, false, false}, -1, "3 cells changed.",
         {"South Fort", "South gate", "Bridge", "Southing"}, sides},
        {"MatchCase", {"North", "South", true, false, false}, -1, "2 cells changed.",
         {"South Fort", "north gate", "Bridge", "Southing"}, sides},
        {"WholeCell", {"n", "E", false, true, false}, -1, "3 cells changed.", names,
         {"E", "S", "E", "E"}},
        {"WholeCellMatchCase", {"N", "E", true, true, false}, -1, "2 cells changed.", names,
         {"E", "S", "E", "n"}},
        {"SelectedColumnOnly", {"n", "W", false, false, true}, 2, "3 cells changed.", names,
         {"W", "S", "W", "W"}},
        {"NothingMatches", {"east", "x", false, false, false}, -1, "No cell holds the text.",
         names, sides},
    };
    for (const Case& c : cases) {
        SetUp();
        // The click on row 0 chooses the column; Escape then cancels the edit the click opened
        // without storing anything, and the column stays chosen.
        if (c.clickColumn >= 0) {
            Click(0, c.clickColumn);
            Key(Key::ESCAPE);
        }
        // The lambda holds c by reference, which is sound because InDialog runs it before
        // returning.
        InDialog([&c](const ReplaceDialogRequest& r) {
            EXPECT_EQ(r.replaceAll(c.options), c.said) << c.name;
        });
        EXPECT_EQ(Column(1), c.names) << c.name;
        EXPECT_EQ(Column(2), c.sides) << c.name;
        // Only a replacement that changed cells leaves a step for Undo to take back.
        if (std::string(c.said) != "No cell holds the text.") {
            editor->OnCommand(ID_EDIT_UNDO);  // one step takes them all back
            EXPECT_EQ(Column(1), names) << c.name;
            EXPECT_EQ(Column(2), sides) << c.name;
        }
    }
}

TEST_F(ReplaceTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        ReplaceOptions options;
        const char* said;
    };
    // A replacement with a comma, a line feed or a carriage return is refused whole, since a cell
    // cannot hold one. An empty find text, and a selected-column search with no column clicked,
    // are refused before any search.
    const Case cases[] = {
        {"Comma", {"Fort", "Fort,Keep", false, false, false},
         "A cell cannot hold a comma or a line break: nothing was replaced."},
        {"LineFeed", {"Fort", "a\nb", false, false, false},
         "A cell cannot hold a comma or a line break: nothing was replaced."},
        {"CarriageReturn", {"Fort", "a\rb", false, false, false},
         "A cell cannot hold a comma or a line break: nothing was replaced."},
        {"EmptyFind", {"", "x", false, false, false}, "Type the text to find."},
        {"NoColumnYet", {"N", "x", false, false, true},
         "Click a cell of the column to search first."},
    };
    // SetUp is not called again: each case must leave the table as loaded, which the checks after
    // the dialog prove, so the next case starts from it.
    for (const Case& c : cases) {
        InDialog([&c](const ReplaceDialogRequest& r) {
            EXPECT_EQ(r.replaceAll(c.options), c.said) << c.name;
            // Replace gives the same refusal as Replace All in every case.
            EXPECT_EQ(r.replace(c.options), c.said) << c.name;
        });
        EXPECT_EQ(Cell(0, 1), "North Fort") << c.name;
        EXPECT_FALSE(editor->Document().Modified()) << c.name;
    }
    // Checked after all five cases: none of their replacement texts reached the history.
    EXPECT_EQ(Ini("replace0"), "<missing>") << "a refused text is not remembered";
}

// Find Next shows each match in turn; Replace changes the cell shown when it matches, then shows
// the next one.
TEST_F(ReplaceTest, FindNextAndReplaceOneByOne) {
    const ReplaceOptions options{"north", "South", false, false, false};
    InDialog([&](const ReplaceDialogRequest& r) {
        // An empty answer means no message: the first match in row order is (0, 1), North Fort.
        EXPECT_EQ(r.findNext(options), "");
        EXPECT_EQ(editor->Edit().editRow, 0);
        EXPECT_EQ(editor->Edit().editColumn, 1);
        EXPECT_EQ(r.replace(options), "");  // replaces (0, 1), shows (1, 1)
        EXPECT_EQ(editor->Edit().editRow, 1);
        EXPECT_EQ(r.findNext(options), "");  // passes (1, 1) by
        // Row 2, Bridge, has no match, so the search lands on Northing in row 3.
        EXPECT_EQ(editor->Edit().editRow, 3);
        // A search with no match answers with its message. The empty replacement given with it
        // does not displace "South" in the history checked below.
        EXPECT_EQ(r.findNext(ReplaceOptions{"east", "", false, false, false}),
                  "String not found!");
    });
    EXPECT_EQ(Column(1), (std::vector<std::string>{"South Fort", "north gate", "Bridge",
                                                    "Northing"}));
    // The histories are newest first under numbered keys: find0 holds the last text searched,
    // "east", and find1 the one before it.
    EXPECT_EQ(Ini("replace0"), "South");
    EXPECT_EQ(Ini("find0"), "east");
    EXPECT_EQ(Ini("find1"), "north");
    // The next dialog offers them.
    InDialog([](const ReplaceDialogRequest& r) {
        // The next dialog starts with the newest find text and the newest replacement, and offers
        // the replacement history as its list.
        EXPECT_EQ(r.initial.find, "east");
        EXPECT_EQ(r.initial.replacement, "South");
        EXPECT_EQ(r.replacementEntries, (std::vector<std::string>{"South"}));
    });
}

TEST_F(ReplaceTest, GoToRowTakesTheRowsNumberAndRefusesOthers) {
    // The answers are tried in order while the dialog stays open. 0 is below the range, "abc" is
    // not a number and 17 is past the last row, and each is refused with a message. " 3 " is taken
    // with the spaces around it, so row number 3 becomes row index 2.
    view.goToAnswers.push_back(std::vector<std::string>{"0", "abc", "17", " 3 "});
    Letter('g', true);
    // The range ends at 14: the four data rows plus the ten blank rows the editor keeps after
    // them.
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{"Type a row number from 1 to 14.",
                                        "Type a row number from 1 to 14.",
                                        "Type a row number from 1 to 14."}));
    EXPECT_EQ(editor->FirstSelectedRow(), 2);
    EXPECT_EQ(editor->Edit().editRow, 2);
    // A nullopt answer is Cancel, and it leaves the row chosen before.
    view.goToAnswers.push_back(std::nullopt);  // Cancel
    Letter('g', true);
    EXPECT_EQ(editor->FirstSelectedRow(), 2);
}

// The keys of the new commands, on the grid and from the cell editor.
TEST_F(ReplaceTest, KeysRunTheirCommandsFromTheGridAndTheEditor) {
    // The click opens an edit on (0, 1), and X replaces its text in the box, not yet in the table.
    Click(0, 1);
    view.TypeInEditor("X");
    // In the box: Ctrl+S is the window's, Ctrl+C the box's own.
    EXPECT_FALSE(editor->OnEditorKey({Key::LETTER, 'C', true, false}));
    // Save stores the open edit before writing, so the file's first 23 bytes already show X: 15
    // bytes for the header line and 8 for the first data row.
    EXPECT_TRUE(editor->OnEditorKey({Key::LETTER, 'S', true, false}));
    EXPECT_EQ(ReadFile(Folder() + "t.csv").substr(0, 23), "Id,Name,Side,\r\n1,X,N,\r\n");
    EXPECT_EQ(platform.MessageTexts().back(), "Saved");
    // An empty script: Ctrl+H from the box only has to open the dialog.
    view.replaceScripts.push_back([](const ReplaceDialogRequest&) {});
    EXPECT_TRUE(editor->OnEditorKey({Key::LETTER, 'H', true, false}));
    // The file dialog is answered with no file, as with Cancel.
    platform.files = {std::nullopt};
    Letter('o', true);  // the open-file dialog, cancelled
    // A single file question shows that Ctrl+O ran Open.
    EXPECT_EQ(platform.fileQuestions.size(), 1u);
}

}  // namespace
}  // namespace tavrel::test
