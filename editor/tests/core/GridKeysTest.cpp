// The grid's keys and clicks and what they do to the cell editor and the selection.
#include "EditorCoreFixture.h"

namespace tavrel::test {
namespace {

// Five columns and four data rows: with the blank margin, 15 columns and 14 rows.
const std::string kTable =
    "A,B,C,D,E,\r\n"
    "1a,1b,1c,1d,1e,\r\n"
    "2a,2b,2c,2d,2e,\r\n"
    "3a,3b,3c,3d,3e,\r\n"
    "4a,4b,4c,4d,4e,\r\n";
// Row indexes run from 0 to kRows - 1. The last index, 13, is a blank margin row, so an edit there
// shows an empty editor, as DownInLastRow expects.
constexpr int kRows = 14;

// One row of the key table: the grid as set up before the key, the key, and the edit, selection
// and editor expected after it.
struct KeyCase {
    const char* name;
    int editRow, editColumn;  // the edit open before the key; -1: none (row editRow selected)
    KeyPress key;
    int expectRow, expectColumn;  // the edit open after it; -1: none
    int expectSelected;           // the first selected row after it
    const char* expectEditor;     // the editor's text, when an edit is open
    // Whether the keys go to the editor after the key. Like expectEditor, it is checked only when
    // an edit is open.
    bool expectEditorFocus;
};

// A key with no character and neither Ctrl nor Shift. The fields run key, character, Ctrl, Shift,
// as in LetterKey and the DIGIT case.
constexpr KeyPress Plain(Key key) {
    return {key, 0, false, false};
}
// The letter is given upper case. The text typed follows Shift and Caps Lock, so 'K' alone types
// "k" and 'K' with Shift types "K".
constexpr KeyPress LetterKey(char upper, bool ctrl = false, bool shift = false) {
    return {Key::LETTER, upper, ctrl, shift};
}

// A case shows by its name in the test logs.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Each KeyCase below runs as its own test on a fresh fixture.
class GridKeys : public EditorCoreFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(GridKeys, ActAsTheKeyTableSays) {
    const KeyCase& c = GetParam();
    view.clientHeight = 400;  // every row on one page
    EditorWindow& w = Open(Table("t.csv", kTable));
    // A click opens an edit on the cell and selects its row. When no edit is wanted, column 0 is
    // clicked and Escape then closes the edit, leaving only the row selected.
    Click(c.editRow, c.editColumn < 0 ? 0 : c.editColumn);
    if (c.editColumn < 0) Key(Key::ESCAPE);
    // The start must hold before the key: an edit open exactly when asked, that row selected, and
    // the keys still with the grid, since a click alone does not focus the editor.
    ASSERT_EQ(w.EditOpen(), c.editColumn >= 0);
    ASSERT_EQ(w.FirstSelectedRow(), c.editRow);
    ASSERT_FALSE(EditorFocused());

    // This is the one call under test; every check after it is on its effect.
    w.OnGridKey(c.key);

    // With no edit open, both fields are expected to be -1, so these two checks also cover a
    // closed edit.
    EXPECT_EQ(w.Edit().editRow, c.expectRow);
    EXPECT_EQ(w.Edit().editColumn, c.expectColumn);
    EXPECT_EQ(w.EditOpen(), c.expectColumn >= 0);
    // The view must show its editor exactly when the core has an edit open.
    EXPECT_EQ(view.editorShown, c.expectColumn >= 0);
    EXPECT_EQ(w.FirstSelectedRow(), c.expectSelected);
    // No key in the table uses Shift, so each one leaves exactly one row selected.
    EXPECT_EQ(w.Selection().Count(), 1);
    if (c.expectColumn >= 0) {
        EXPECT_EQ(view.editorText, c.expectEditor);
        EXPECT_EQ(EditorFocused(), c.expectEditorFocus);
        // The editor must lie on its cell's rectangle grown by one, wherever the key moved the
        // edit.
        EXPECT_EQ(view.editorRect, view.CellRect(c.expectRow, c.expectColumn)->Grown(1));
    }
    // Home, End and PageUp commit an edit that was not changed, and no other key stores anything,
    // so the document stays unmodified.
    EXPECT_FALSE(w.Document().Modified());
    // Column 1 of rows 0 to 3 must still read "1b", "2b", "3b" and "4b".
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(Cell(r, 1), std::to_string(r + 1) + "b") << "nothing is stored by a key alone";
    }
}

// The third argument names each test after its case, so every name must be unique and a valid test
// name.
INSTANTIATE_TEST_SUITE_P(
    Editor, GridKeys,
    testing::Values(
        // Edit open at row 1, column 1.
        KeyCase{"HomeCommitsAndGoesToFirstRow", 1, 1, Plain(Key::HOME), -1, -1, 0, "", false},
        KeyCase{"EndCommitsAndGoesToLastRow", 1, 1, Plain(Key::END), -1, -1, kRows - 1, "", false},
        KeyCase{"PageUpCommits", 1, 1, Plain(Key::PAGE_UP), -1, -1, 0, "", false},
        KeyCase{"UpMovesEditAndSelection", 1, 1, Plain(Key::UP), 0, 1, 0, "1b", false},
        KeyCase{"DownMovesEditAndSelection", 1, 1, Plain(Key::DOWN), 2, 1, 2, "3b", false},
        KeyCase{"LeftMovesEditOnly", 1, 1, Plain(Key::LEFT), 1, 0, 1, "2a", false},
        KeyCase{"RightMovesEditOnly", 1, 1, Plain(Key::RIGHT), 1, 2, 1, "2c", false},
        KeyCase{"DeleteEmptiesTheEditorOnly", 1, 1, Plain(Key::DELETE_KEY), 1, 1, 1, "", true},
        KeyCase{"LetterTyped", 1, 1, LetterKey('K'), 1, 1, 1, "k", true},
        KeyCase{"ShiftLetterTyped", 1, 1, LetterKey('K', false, true), 1, 1, 1, "K", true},
        KeyCase{"CtrlOtherLetterTyped", 1, 1, LetterKey('K', true), 1, 1, 1, "k", true},
        KeyCase{"DigitTyped", 1, 1, KeyPress{Key::DIGIT, '7', false, false}, 1, 1, 1, "7", true},
        KeyCase{"SpaceTyped", 1, 1, Plain(Key::SPACE), 1, 1, 1, " ", true},
        KeyCase{"MinusTyped", 1, 1, Plain(Key::MINUS), 1, 1, 1, "-", true},
        KeyCase{"PlusTyped", 1, 1, Plain(Key::PLUS), 1, 1, 1, "+", true},
        KeyCase{"PeriodTyped", 1, 1, Plain(Key::PERIOD), 1, 1, 1, ".", true},
        KeyCase{"CtrlCIsACommandNotALetter", 1, 1, LetterKey('C', true), 1, 1, 1, "2b", false},
        KeyCase{"CWithoutCtrlIsALetter", 1, 1, LetterKey('C'), 1, 1, 1, "c", true},
        // Punctuation, Tab and the function keys without a command reach the logic as OTHER.
        KeyCase{"OtherKeyDoesNothing", 1, 1, Plain(Key::OTHER), 1, 1, 1, "2b", false},
        // Keys with nothing to act on keep the edit.
        KeyCase{"UpInFirstRow", 0, 1, Plain(Key::UP), 0, 1, 0, "1b", false},
        KeyCase{"DownInLastRow", kRows - 1, 1, Plain(Key::DOWN), kRows - 1, 1, kRows - 1, "",
                false},
        KeyCase{"LeftInFirstColumn", 1, 0, Plain(Key::LEFT), 1, 0, 1, "2a", false},
        KeyCase{"RightInLastColumn", 1, 14, Plain(Key::RIGHT), 1, 14, 1, "", false},
        // No edit open: navigation moves the selection, the rest does nothing.
        KeyCase{"UpWithoutEdit", 2, -1, Plain(Key::UP), -1, -1, 1, "", false},
        KeyCase{"DownWithoutEdit", 2, -1, Plain(Key::DOWN), -1, -1, 3, "", false},
        KeyCase{"HomeWithoutEdit", 2, -1, Plain(Key::HOME), -1, -1, 0, "", false},
        KeyCase{"EndWithoutEdit", 2, -1, Plain(Key::END), -1, -1, kRows - 1, "", false},
        KeyCase{"LeftWithoutEdit", 2, -1, Plain(Key::LEFT), -1, -1, 2, "", false},
        KeyCase{"RightWithoutEdit", 2, -1, Plain(Key::RIGHT), -1, -1, 2, "", false},
        KeyCase{"LetterWithoutEdit", 2, -1, LetterKey('K'), -1, -1, 2, "", false},
        KeyCase{"EnterWithoutEdit", 2, -1, Plain(Key::ENTER), -1, -1, 2, "", false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Opens the five-column table on a client 400 high, where all 14 rows fit on one page.
class EditTest : public EditorCoreFixture {
protected:
    void SetUp() override {
        view.clientHeight = 400;
        Open(Table("t.csv", kTable));
    }
};

// Caps Lock makes letters upper case, with Ctrl too; Shift with Caps Lock still gives upper case.
TEST_F(EditTest, LettersFollowShiftAndCapsLock) {
    struct Case {
        bool caps, shift, ctrl;
        const char* typed;
    };
    // Six of the eight combinations. Each gives Caps Lock, Shift, Ctrl and the text the editor
    // must hold after 'q'.
    const Case cases[] = {
        {false, false, false, "q"}, {true, false, false, "Q"}, {false, true, false, "Q"},
        {true, true, false, "Q"},   {true, false, true, "Q"},  {false, false, true, "q"},
    };
    // Each pass opens a fresh edit on row 0, column 1 and closes it with Escape. The letter
    // replaces the whole selected cell text, and nothing is stored.
    for (const Case& c : cases) {
        Click(0, 1);
        // Caps Lock is set after the click, so it counts only for the letter typed.
        platform.capsLock = c.caps;
        Letter('q', c.ctrl, c.shift);
        // The three streamed flags, each 0 or 1, name the failing case.
        EXPECT_EQ(view.editorText, c.typed) << c.caps << c.shift << c.ctrl;
        Key(Key::ESCAPE);
    }
}

TEST_F(EditTest, ClickTypeEnterStoresAndOpensTheCellBelow) {
    Click(1, 2);
    EXPECT_TRUE(editor->EditOpen());
    EXPECT_EQ(view.editorText, "2c");
    // The whole cell text starts selected, so the first letter replaces it: 'x' then 'y' give
    // "xy", not "2cxy".
    EXPECT_TRUE(view.editorAllSelected);
    Letter('x');
    Letter('y');
    EXPECT_EQ(view.editorText, "xy");
    // Enter stores "xy" in cell (1, 2), marks the document changed, and opens row 2, column 2 with
    // the focus kept in the editor.
    editor->OnDefaultAction();
    EXPECT_EQ(Cell(1, 2), "xy");
    EXPECT_TRUE(editor->Document().Modified());
    EXPECT_EQ(editor->Edit().editRow, 2);
    EXPECT_EQ(editor->Edit().editColumn, 2);
    EXPECT_TRUE(EditorFocused());
    EXPECT_EQ(editor->FirstSelectedRow(), 1) << "Enter does not move the selection";
    EXPECT_EQ(view.editorText, "3c");
    EXPECT_TRUE(view.editorAllSelected);

    view.TypeInEditor("yz");  // the whole text was selected: replaced
    editor->OnDefaultAction();
    EXPECT_EQ(Cell(2, 2), "yz");
    EXPECT_EQ(editor->Edit().editRow, 3);
}

// BeginEdit opens the edit without a click. Row 13 is the blank last row, so there is no cell
// below it.
TEST_F(EditTest, EnterOnTheLastRowStoresAndEndsTheEdit) {
    editor->BeginEdit(kRows - 1, 0);
    // Typing a letter moves the focus to the editor.
    Letter('w');
    ASSERT_TRUE(EditorFocused());
    editor->OnDefaultAction();
    EXPECT_EQ(Cell(kRows - 1, 0), "w");
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.editorShown);
    EXPECT_EQ(view.focus, ScriptedEditorView::Focus::GRID) << "the keys go back to the grid";
}

TEST_F(EditTest, DeleteEmptiesOnlyTheEditorUntilTheEditEnds) {
    Click(0, 0);
    // With no edit open, Delete removes the selected row. With an edit open, it only empties the
    // editor.
    Key(Key::DELETE_KEY);
    EXPECT_EQ(view.editorText, "");
    EXPECT_EQ(Cell(0, 0), "1a");
    EXPECT_EQ(editor->Table().RowCount(), kRows) << "no row was deleted";
    // Escape drops the emptied text: the cell keeps "1a" and nothing counts as changed.
    Key(Key::ESCAPE);
    EXPECT_EQ(Cell(0, 0), "1a");
    EXPECT_FALSE(Modified());

    Click(0, 0);
    Key(Key::DELETE_KEY);
    // Enter stores the empty text, and that is a change.
    editor->OnDefaultAction();
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_TRUE(Modified());
}

TEST_F(EditTest, AClickOnAnotherCellStoresAndMovesTheEdit) {
    Click(0, 0);
    Letter('p');
    // The click stores "p" in (0, 0). The edit and the selection move to row 2, and the keys stay
    // with the grid.
    Click(2, 3);
    EXPECT_EQ(Cell(0, 0), "p");
    EXPECT_EQ(editor->Edit().editRow, 2);
    EXPECT_EQ(editor->Edit().editColumn, 3);
    EXPECT_EQ(editor->FirstSelectedRow(), 2);
    EXPECT_EQ(editor->Selection().Count(), 1);
    EXPECT_EQ(view.editorText, "3d");
    EXPECT_FALSE(EditorFocused());
}

// A negative number keeps its sign: the sign starts the edit, the digits follow it.
TEST_F(EditTest, ASignThenDigitsMakeANumber) {
    Click(0, 1);
    // Minus puts "-" in place of the selected "1b". The "7" then follows it, giving "-7".
    Key(Key::MINUS);
    view.TypeInEditor("7");
    editor->OnDefaultAction();
    EXPECT_EQ(Cell(0, 1), "-7");
}

TEST_F(EditTest, RightScrollsTheNextColumnIntoViewAndStopsAtTheLastColumn) {
    // Five columns plus the blank margin.
    constexpr int kColumns = 15;
    // The last column must reach past the client's right edge, or no scrolling would be tested.
    ASSERT_GT(view.CellRect(0, kColumns - 1)->right, view.clientWidth) << "the grid must scroll";
    Click(0, 0);
    // Each Right moves the edit one column and scrolls until the whole cell lies inside the
    // client, with the editor on it.
    for (int c = 1; c < kColumns; ++c) {
        Key(Key::RIGHT);
        ASSERT_EQ(editor->Edit().editColumn, c);
        const Rect cell = *view.CellRect(0, c);
        EXPECT_LE(cell.right, view.clientWidth) << c;
        EXPECT_GE(cell.left, 0) << c;
        EXPECT_EQ(view.editorRect, cell.Grown(1)) << c;
    }
    // Column 14 has nothing to its right: the edit stays there and stays open.
    Key(Key::RIGHT);
    EXPECT_EQ(editor->Edit().editColumn, kColumns - 1);
    EXPECT_TRUE(editor->EditOpen());
    // Going Left back to column 0 scrolls each cell into view from the left, so the view ends
    // unscrolled.
    for (int c = kColumns - 2; c >= 0; --c) {
        Key(Key::LEFT);
        EXPECT_GE(view.CellRect(0, c)->left, 0) << c;
    }
    EXPECT_EQ(view.scrollX, 0);
}

TEST_F(EditTest, EightBitTextGoesThroughTheEditorByteForByte) {
    // The cell holds bytes outside seven-bit ASCII. The editor must show them unchanged.
    Open(Table("b.csv", "N,\r\n\x80 \xe9t\xe9 \x81,\r\n"));
    Click(0, 0);
    EXPECT_EQ(view.editorText, "\x80 \xe9t\xe9 \x81");
    // The text comes back unchanged, so Enter stores nothing and the document stays unmodified.
    editor->OnDefaultAction();
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Cell(0, 0), "\x80 \xe9t\xe9 \x81");
}

TEST_F(EditTest, ALongCellGoesThroughTheEditorUncut) {
    // 70000 is more than 65535, the largest 16-bit count, and the editor must still hold the whole
    // text.
    const std::string longText(70000, 'L');
    Open(Table("long.csv", "A,\r\n" + longText + ",\r\n"));
    Click(0, 0);
    EXPECT_EQ(view.editorText, longText);
    editor->OnDefaultAction();
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Cell(0, 0), longText);
}

TEST_F(EditTest, SelectionOfRows) {
    editor->SetRowSelected(3, true);
    editor->SetRowSelected(1, true);
    // FirstSelectedRow gives the lowest selected row, not the first one selected: with rows 3 then
    // 1 selected, it is 1.
    EXPECT_EQ(editor->FirstSelectedRow(), 1);
    editor->SetRowSelected(1, false);
    EXPECT_EQ(editor->FirstSelectedRow(), 3);
    const int repaints = view.selectionRepaints;
    // Row -1 stands for every row: all 14 are selected and drawn again.
    editor->SetRowSelected(-1, true);
    EXPECT_EQ(editor->FirstSelectedRow(), 0);
    EXPECT_EQ(editor->Selection().Count(), kRows);
    EXPECT_GT(view.selectionRepaints, repaints) << "the rows are drawn again";
    // Row -1 with false clears the selection, and FirstSelectedRow then gives -1.
    editor->SetRowSelected(-1, false);
    EXPECT_EQ(editor->FirstSelectedRow(), -1);
    editor->SetRowSelected(kRows, true);  // no such row
    EXPECT_TRUE(editor->Selection().Empty());

    Click(2, 0);
    // The fourth argument is Ctrl, so row 4 is added to row 2.
    Click(4, 0, false, true);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4}));
    // The anchor is row 4, the last Ctrl-click. Shift+Down takes rows 4 and 5 and drops row 2.
    Key(Key::DOWN, false, true);  // a list keeps only anchor..target
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 5}));
    EXPECT_EQ(editor->FirstSelectedRow(), 4);
}

TEST_F(EditTest, EscapeAndEnterWithoutAChangeStoreNothing) {
    Click(1, 2);
    Letter('x');
    editor->OnCancelAction();  // Escape, or the close box
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.ended) << "the first Escape only cancels the edit";
    EXPECT_EQ(Cell(1, 2), "2c");
    Click(1, 2);
    // Enter on an unchanged cell stores nothing, but it still moves the edit down to row 2.
    editor->OnDefaultAction();
    EXPECT_FALSE(editor->Document().Modified());
    EXPECT_EQ(editor->Edit().editRow, 2);
    // Enter on the last row ends the edit: there is no cell below.
    Click(kRows - 1, 0);
    editor->OnDefaultAction();
    EXPECT_FALSE(editor->EditOpen());
}

TEST_F(EditTest, ACaseChangeIsAChange) {
    Click(0, 0);
    // Shift+'a' types "A" over the selected "1a", and the view then adds "A", giving "AA".
    Letter('a', false, true);
    view.TypeInEditor("A");
    // CommitEdit stores the editor text in the cell without a key.
    editor->CommitEdit();
    EXPECT_EQ(Cell(0, 0), "AA");
    EXPECT_TRUE(editor->Document().Modified());
}

TEST_F(EditTest, AClickBelowTheRowsCommitsAndClearsTheSelection) {
    Click(1, 1);
    Letter('z');
    // (-1, -1) is a click below the rows. It stores "z" in (1, 1), closes the edit and leaves no
    // row selected.
    Click(-1, -1);
    EXPECT_EQ(Cell(1, 1), "z");
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_EQ(editor->FirstSelectedRow(), -1);
}

TEST_F(EditTest, LeavingTheGridAndItsEditorCommits) {
    Click(2, 3);
    Letter('w');
    // The focus leaves both the grid and its editor, so the edit is stored and the editor hidden.
    editor->OnFocusLeft();
    EXPECT_EQ(Cell(2, 3), "w");
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.editorShown);
}

TEST_F(EditTest, TheEditorFollowsItsCellWhenTheGridScrolls) {
    Click(2, 3);
    // Scrolling by 30 moves the cell. OnGridLayoutChanged must then move the editor and the edit's
    // rectangle with it, and keep the edit open.
    view.scrollX = 30;
    editor->OnGridLayoutChanged();
    EXPECT_EQ(view.editorRect, view.CellRect(2, 3)->Grown(1));
    // editRect holds the cell's own rectangle, while the editor's rectangle is that one grown by
    // one.
    EXPECT_EQ(editor->Edit().editRect, *view.CellRect(2, 3));
    EXPECT_TRUE(editor->EditOpen());
}

// Rows are selected as in any list: Shift with a click or a row key takes the rows from the
// anchor, Ctrl with a click adds or takes out one row.
TEST_F(EditTest, ShiftAndCtrlSelectRowsAsInAList) {
    using Ranges = std::vector<RowSelection::Range>;
    Click(2, 0);
    // Escape closes the edit the click opened and leaves row 2 selected as the anchor.
    Key(Key::ESCAPE);
    // The third argument is Shift, so the click takes rows 2 to 5 from the anchor.
    Click(5, 0, true);
    EXPECT_EQ(editor->Selection().Ranges(), (Ranges{{2, 5}}));
    // Ctrl adds row 8 as a range of its own and opens an edit there.
    Click(8, 0, false, true);
    EXPECT_EQ(editor->Selection().Ranges(), (Ranges{{2, 5}, {8, 8}}));
    EXPECT_EQ(editor->Edit().editRow, 8);
    Click(3, 1, false, true);  // takes row 3 out; no edit opens on a row just deselected
    EXPECT_EQ(editor->Selection().Ranges(), (Ranges{{2, 2}, {4, 5}, {8, 8}}));
    EXPECT_FALSE(editor->EditOpen());
    Key(Key::DOWN, false, true);  // from the anchor (3) to row 4
    EXPECT_EQ(editor->Selection().Ranges(), (Ranges{{3, 4}}));
    // Shift+PageDown runs from the anchor, 3, to the last row, 13.
    Key(Key::PAGE_DOWN, false, true);
    EXPECT_EQ(editor->Selection().Ranges(), (Ranges{{3, kRows - 1}}));  // all on one page
    // Up without Shift drops the ranges and selects the row above the last target: 13 - 1 = 12.
    Key(Key::UP);
    EXPECT_EQ(editor->Selection().Ranges(), (Ranges{{kRows - 2, kRows - 2}}));
}

TEST_F(EditorCoreFixture, PageDownGoesToTheBottomOfThePageThenAPageFurther) {
    // A title and 200 data rows. With the blank margin that makes 210 rows, so the last index is
    // 209.
    std::string big = "A,\r\n";
    for (int r = 0; r < 200; ++r)
        big += std::to_string(r) + ",\r\n";
    Open(Table("big.csv", big));
    const int page = view.RowsPerPage();
    Click(0, 0);
    // The first PageDown goes to the page's bottom row, page - 1, without scrolling, and the edit
    // ends.
    Key(Key::PAGE_DOWN);
    EXPECT_EQ(editor->FirstSelectedRow(), page - 1);
    EXPECT_FALSE(editor->EditOpen());
    // A further PageDown goes page - 1 rows on and scrolls the target to the bottom row, so topRow
    // = target - page + 1. With a page of 20, for example, the target is 38 and topRow is 19.
    Key(Key::PAGE_DOWN);
    EXPECT_EQ(editor->FirstSelectedRow(), 2 * (page - 1));
    EXPECT_EQ(view.topRow, 2 * (page - 1) - page + 1);
    // PageUp goes to the top row on screen.
    Key(Key::PAGE_UP);
    EXPECT_EQ(editor->FirstSelectedRow(), view.topRow);
    // End goes to row 209 and scrolls it to the bottom of the page, so topRow is 210 - page.
    Key(Key::END);
    EXPECT_EQ(editor->FirstSelectedRow(), 209);
    EXPECT_EQ(view.topRow, 210 - page);

    Click(209, 0);  // an open edit ends with the page keys
    Key(Key::PAGE_UP);
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_EQ(editor->FirstSelectedRow(), view.topRow);
}

// Enter opens the cell below, scrolled into view, however far down the edit goes.
TEST_F(EditorCoreFixture, EnterBringsTheNextCellIntoView) {
    // Twelve columns and 200 data rows, more than a page.
    std::string big = "A,B,C,D,E,F,G,H,I,J,K,L,\r\n";
    for (int r = 0; r < 200; ++r)
        big += std::to_string(r) + ",b,c,d,e,f,g,h,i,j,k,l,\r\n";
    view.clientHeight = 330;  // a page a little more than whole rows
    Open(Table("big.csv", big));
    const int last = view.topRow + view.RowsPerPage() - 1;  // the last whole row on screen
    // The edit opens on the bottom whole row, so each Enter goes to a row that is partly or wholly
    // off the page.
    Click(last, 1);
    // Each Enter must scroll the next row fully into view, top at 0 or below and bottom within the
    // height, with the editor on the cell.
    for (int i = 0; i < 3; ++i) {
        editor->OnDefaultAction();
        ASSERT_EQ(editor->Edit().editRow, last + 1 + i);
        const Rect cell = *view.CellRect(last + 1 + i, 1);
        EXPECT_GE(cell.top, 0) << i;
        EXPECT_LE(cell.bottom, view.clientHeight) << i;
        EXPECT_EQ(view.editorRect, cell.Grown(1)) << i;
    }
}

}  // namespace
}  // namespace tavrel::test
