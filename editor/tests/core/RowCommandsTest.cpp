// The row commands in the window: which row they act on, the selection after them, the open
// edit, the clipboard, and the steps the views hear of.
#include "EditorCoreFixture.h"

namespace tavrel::test {
namespace {

// Three columns and six data rows (with the margin, 13 columns and 16 rows).
const std::string kTable =
    "A,B,C,\r\n"
    "0a,0b,0c,\r\n"
    "1a,1b,1c,\r\n"
    "2a,2b,2c,\r\n"
    "3a,3b,3c,\r\n"
    "4a,4b,4c,\r\n"
    "5a,5b,5c,\r\n";
// Six data rows plus the ten blank rows after them; kRows - 1, which is 15, is the last row the
// grid has.
constexpr int kRows = 16;

class RowsTest : public EditorCoreFixture {
protected:
    void SetUp() override {
        // 600 pixels at 20 a row makes 30 rows a page, so all 16 rows fit on one page.
        view.clientHeight = 600;
        Open(Table("t.csv", kTable));
    }
    // Covers rows 0 to 6, each cell followed by "|". A blank cell shows as two bars side by side,
    // so the text tells where a blank row went.
    std::string Column0() const {
        std::string column;
        for (int r = 0; r < 7; ++r)
            column += Cell(r, 0) + "|";
        return column;
    }
};

// One row command run on a chosen selection, with the expected column 0, selection and modified
// flag, and the count of rows kept for Undo afterwards.
struct RowCase {
    const char* name;
    int command;
    std::vector<int> selectedBefore;
    const char* column0After;  // column 0 of rows 0 to 6
    std::vector<int> selectedAfter;
    bool modified;
    std::size_t deletedRows;  // on the history afterwards
};

// A case shows by its name in the test logs.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class RowCommandCases : public RowsTest, public testing::WithParamInterface<RowCase> {};

// Insert and Paste act above the first selected row; Delete, Cut and Copy on every selected row.
TEST_P(RowCommandCases, ActOnTheirRows) {
    const RowCase& c = GetParam();
    // The fields are tab-ended, so a paste makes one row holding p and q.
    platform.clipboard = "p\tq\t";
    // Row -1 with false clears every row, as the cases with no row before and none after bear out,
    // so only the case's rows end up selected.
    editor->SetRowSelected(-1, false);
    for (const int row : c.selectedBefore)
        editor->SetRowSelected(row, true);
    editor->OnCommand(c.command);
    EXPECT_EQ(Column0(), c.column0After);
    EXPECT_EQ(SelectedRows(), c.selectedAfter);
    EXPECT_EQ(Modified(), c.modified);
    EXPECT_EQ(editor->Document().deletedRows.size(), c.deletedRows);
    // None of these commands shows a message box or a note, whether it acts or does nothing for
    // want of a row.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(view.notes.empty());
}

// Traced for InsertSelectsTheBlankRow: rows 2 and 4 are selected, and the blank row goes above row
// 2, the first selected. 2a moves to 3 and the old row 4 to 5, so the selection becomes the blank
// row 2 and that row 5. Deleting row 1 moves 2a up into it, and 2a is selected. Deleting row 15,
// the last, leaves nothing below to select. With no row selected, Insert, Delete, Paste and Cut do
// nothing and leave the table unmodified.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowCommandCases,
    testing::Values(
        RowCase{"InsertSelectsTheBlankRow",
                ID_INSERT_ROW,
                {2, 4},
                "0a|1a||2a|3a|4a|5a|",
                {2, 5},
                true,
                0},
        RowCase{"InsertAtTheTop", ID_INSERT_ROW, {0}, "|0a|1a|2a|3a|4a|5a|", {0}, true, 0},
        RowCase{
            "DeleteSelectsTheRowMovedUp", ID_DELETE_ROW, {1}, "0a|2a|3a|4a|5a|||", {1}, true, 1},
        RowCase{"DeleteTheLastRowSelectsNone",
                ID_DELETE_ROW,
                {kRows - 1},
                "0a|1a|2a|3a|4a|5a||",
                {},
                true,
                1},
        RowCase{"PasteAboveAndSelectIt", ID_PASTE_ROW, {3}, "0a|1a|2a|p|3a|4a|5a|", {3}, true, 0},
        RowCase{"CutRemovesEverySelectedRow", ID_CUT_ROW, {0, 5}, "1a|2a|3a|4a||||", {0}, true,
                2},
        RowCase{"DeleteEverySelectedRow", ID_DELETE_ROW, {1, 3}, "0a|2a|4a|5a||||", {1}, true, 2},
        RowCase{"CopyChangesNothing", ID_COPY_ROW, {2}, "0a|1a|2a|3a|4a|5a||", {2}, false, 0},
        RowCase{"NoRowNoInsert", ID_INSERT_ROW, {}, "0a|1a|2a|3a|4a|5a||", {}, false, 0},
        RowCase{"NoRowNoDelete", ID_DELETE_ROW, {}, "0a|1a|2a|3a|4a|5a||", {}, false, 0},
        RowCase{"NoRowNoPaste", ID_PASTE_ROW, {}, "0a|1a|2a|3a|4a|5a||", {}, false, 0},
        RowCase{"NoRowNoCut", ID_CUT_ROW, {}, "0a|1a|2a|3a|4a|5a||", {}, false, 0},
        RowCase{
            "UndoWithEmptyHistory", ID_UNDO_DELETE_ROW, {1}, "0a|1a|2a|3a|4a|5a||", {1}, false, 0}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(RowsTest, UndoPutsTheRowBackSelectedWithoutARowSelected) {
    Select({5});
    editor->OnCommand(ID_DELETE_ROW);
    Select({3});
    editor->OnCommand(ID_DELETE_ROW);
    ASSERT_EQ(editor->Document().deletedRows.size(), 2u);
    // The newest history entry is the second delete, taken from index 3, and Undo takes entries
    // back newest first.
    EXPECT_EQ(editor->Document().deletedRows.back().index, 3);
    Select({});
    editor->OnCommand(ID_UNDO_DELETE_ROW);  // the row deleted from 3 first
    // Row 3 comes back at index 3 and, with nothing selected before, becomes the only selected
    // row.
    EXPECT_EQ(Column0(), "0a|1a|2a|3a|4a|||");
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
    Select({0, 1});
    // The second Undo puts 5a back at index 5, where it was deleted from, and it joins the
    // selection.
    editor->OnCommand(ID_UNDO_DELETE_ROW);
    EXPECT_EQ(Column0(), "0a|1a|2a|3a|4a|5a||");
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 5})) << "row 0 deselected, row 1 kept";
    EXPECT_TRUE(editor->Document().deletedRows.empty());
    EXPECT_EQ(Cell(5, 2), "5c") << "its cells as they were";
}

TEST_F(RowsTest, CopyRowPutsTabEndedFieldsOnTheClipboardAndLeavesTheEditOpen) {
    // The click opens an edit on row 2; the z typed into it stays in the box and is not stored.
    Click(2, 1);
    Letter('z');  // typed, not stored
    Letter('c', true);
    // Copy Row takes the stored row, each field followed by a tab, the last field included.
    EXPECT_EQ(platform.clipboard, "2a\t2b\t2c\t");
    EXPECT_TRUE(editor->EditOpen());
    EXPECT_EQ(view.editorText, "z");
    EXPECT_FALSE(Modified());

    // This table holds bytes above 0x7F, and the clipboard gets other bytes than the file holds,
    // so Copy Row converts the text rather than copying its bytes.
    Open(Table("e.csv", "N,\r\n\xe9t\xe9 \x80,\r\n"));
    Select({0});
    editor->OnCommand(ID_COPY_ROW);
    EXPECT_EQ(platform.clipboard, "\xc3\xa9t\xc3\xa9 \xe2\x82\xac\t") << "as UTF-8";
}

TEST_F(RowsTest, CommandsStoreAnOpenEditFirst) {
    // An edit opened on row 4 with q typed into it.
    Click(4, 1);
    Letter('q');
    Select({1});  // the selected row, not the edited one, is acted on
    // Delete stores q into row 4 first and then removes row 1, so q ends up in row 3 and 2a moves
    // up to row 1.
    editor->OnCommand(ID_DELETE_ROW);
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.editorShown);
    EXPECT_EQ(Cell(3, 1), "q");
    EXPECT_EQ(Cell(1, 0), "2a");
}

TEST_F(RowsTest, CutThenPastePutsTheRowBackAndUndoAddsASecondCopy) {
    Select({2});
    editor->OnCommand(ID_CUT_ROW);
    // After the cut, row 2 holds 3a and stays selected, so Paste puts the cut row back above it,
    // at index 2.
    editor->OnCommand(ID_PASTE_ROW);
    EXPECT_EQ(Column0(), "0a|1a|2a|3a|4a|5a||");
    EXPECT_EQ(Cell(2, 2), "2c");
    // The cut row is still in the history, so Undo restores it at index 2 a second time, giving
    // two 2a rows.
    editor->OnCommand(ID_UNDO_DELETE_ROW);
    EXPECT_EQ(Column0(), "0a|1a|2a|2a|3a|4a|5a|");
}

TEST_F(RowsTest, ASpreadsheetBlockPastesAsRowsInOneStep) {
    CountingListener listener(editor->Document());
    // Three CRLF-ended lines of tab-separated fields, the way a spreadsheet copies a block; the
    // third line has a single field.
    platform.clipboard = "x1\ty1\r\nx2\ty2\r\nx3\r\n";
    Select({1});
    // The block goes in above row 1 as three rows, all of them selected afterwards.
    editor->OnCommand(ID_PASTE_ROW);
    EXPECT_EQ(Column0(), "0a|x1|x2|x3|1a|2a|3a|");
    EXPECT_EQ(Cell(2, 1), "y2");
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(editor->FirstSelectedRow(), 1);
    // The views hear of the three rows in a single insertion.
    EXPECT_EQ(listener.inserted, 1);
    EXPECT_TRUE(Modified());
}

TEST_F(RowsTest, WhatTheClipboardHoldsDecidesThePaste) {
    struct Case {
        const char* name;
        std::optional<std::string> clipboard;
        const char* column0After;
        bool modified;
        std::string note;
    };
    // No text pastes nothing, and empty text pastes a blank row. A comma anywhere refuses the
    // whole paste, with a note on the row it would have gone to. Characters the code page lacks
    // become a question mark.
    const Case cases[] = {
        {"NoText", std::nullopt, "0a|1a|2a|3a|4a|5a||", false, ""},
        {"EmptyTextIsABlankRow", "", "0a||1a|2a|3a|4a|5a|", true, ""},
        {"ACommaIsRefused", "1,5\t2\r\n", "0a|1a|2a|3a|4a|5a||", false,
         "A cell cannot hold a comma: nothing was pasted."},
        {"OutsideTheCodePageIsAQuestionMark", "\xe2\x98\x83\t\xc3\xa9", "0a|?|1a|2a|3a|4a|5a|",
         true, ""},
    };
    for (const Case& c : cases) {
        // The view lives across cases, so its notes are cleared and the table reopened before each
        // case.
        view.notes.clear();
        Open(Table("t.csv", kTable));
        platform.clipboard = c.clipboard;
        Select({1});
        editor->OnCommand(ID_PASTE_ROW);
        EXPECT_EQ(Column0(), c.column0After) << c.name;
        EXPECT_EQ(Modified(), c.modified) << c.name;
        EXPECT_EQ(editor->LastNote(), c.note) << c.name;
        EXPECT_EQ(view.notes.size(), c.note.empty() ? 0u : 1u) << c.name;
        // Guarded so that a missing note fails the size check above instead of reading past the
        // end.
        if (!c.note.empty() && !view.notes.empty()) {
            EXPECT_EQ(view.notes[0].row, 1) << c.name;
        }
        // Every case ends with only row 1 selected: the pasted row where one went in, the
        // untouched row where none did.
        EXPECT_EQ(SelectedRows(), std::vector<int>{1}) << c.name;
    }
    // Read after the loop, so it sees the last case's table: the clipboard's second field landed
    // in row 1, column 1, as a single byte.
    EXPECT_EQ(Cell(1, 1), "\xe9") << "a character the code page holds is its byte";
}

// Deleting and taking back a row at the top of a big table is one step each for the views.
TEST_F(RowsTest, RowCommandsMoveTheViewOnce) {
    CountingListener listener(editor->Document());
    Select({0});
    editor->OnCommand(ID_DELETE_ROW);
    editor->OnCommand(ID_UNDO_DELETE_ROW);
    EXPECT_EQ(listener.removed, 1);
    EXPECT_EQ(listener.inserted, 1);
    // Neither command made the views reload everything; each sent one notice.
    EXPECT_EQ(listener.resets, 0);
}

// The selection and the rows the keys move from follow rows inserted and removed above them.
TEST_F(RowsTest, TheSelectionFollowsItsRows) {
    Click(4, 0);
    Key(Key::ESCAPE);
    // Each click opens an edit that Escape then cancels. The clicks leave the row the keys move
    // from on row 6.
    Click(6, 0, false, true);
    Key(Key::ESCAPE);
    // Sets the selection exactly, whatever the clicks selected.
    Select({4, 6});
    editor->SetRowSelected(0, true);  // the first selected row: the one acted on
    // Insert acts on the first selected row, 0. The blank row goes in at 0, rows 4 and 6 move to 5
    // and 7, and the focus row moves with 6 to 7.
    editor->OnCommand(ID_INSERT_ROW);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(editor->FocusRow(), 7);
    Key(Key::DOWN);  // from where the keys were
    // Down from row 7 selects row 8 alone.
    EXPECT_EQ(SelectedRows(), std::vector<int>{8});
}

}  // namespace
}  // namespace tavrel::test
