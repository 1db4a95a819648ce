// Find and Find Again: the dialog's history and its check of the text, where a search starts, and
// how a found cell is shown.
#include <filesystem>

#include "EditorCoreFixture.h"

namespace tavrel::test {
namespace {

// The only cells holding "abc" in any letter case are (2, 3) and (2, 5).
const std::string kTable =
    "A,B,C,D,E,F,\r\n"
    "a0,b0,c0,d0,e0,f0,\r\n"
    "a1,b1,c1,d1,e1,f1,\r\n"
    "a2,b2,c2,XABCX,e2,abc,\r\n"
    "a3,b3,c3,d3,e3,f3,\r\n";

class FindTest : public EditorCoreFixture {
protected:
    void SetUp() override {
        // The client area is 900 by 600 pixels, set before Open so the window lays out the grid
        // for it.
        view.clientWidth = 900;
        view.clientHeight = 600;
        Open(Table("t.csv", kTable));
    }
    // Writes the entries as find0, find1 and so on, in the given order.
    void History(const std::vector<std::string>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            WriteIni("find" + std::to_string(i), entries[i]);
    }
    // Reads the ten history keys, find0 to find9. Absent keys read "<missing>".
    std::vector<std::string> HistoryKeys() const {
        std::vector<std::string> keys;
        for (int i = 0; i < 10; ++i)
            keys.push_back(Ini("find" + std::to_string(i)));
        return keys;
    }
    // The cell is open in the editor, its whole text selected, and its row the only one
    // selected; the keyboard focus stays in the grid.
    void ExpectFound(int row, int column) {
        EXPECT_TRUE(editor->EditOpen());
        EXPECT_TRUE(view.editorShown);
        EXPECT_EQ(editor->Edit().editRow, row);
        EXPECT_EQ(editor->Edit().editColumn, column);
        EXPECT_EQ(editor->FirstSelectedRow(), row);
        EXPECT_EQ(editor->Selection().Count(), 1);
        EXPECT_TRUE(view.editorAllSelected);
        EXPECT_EQ(view.focus, ScriptedEditorView::Focus::GRID);
    }
};

TEST_F(FindTest, FindShowsTheCellAndFindAgainGoesOnAndWraps) {
    editor->SetRowSelected(4, true);  // a selection elsewhere goes
    editor->SetRowSelected(-1, false);
    ScriptFind("abc");
    // Ctrl+F opens the Find dialog, and the scripted answer fills it with "abc".
    Letter('f', true);
    // Letter case is ignored, so "XABCX" at (2, 3) matches "abc".
    ExpectFound(2, 3);
    EXPECT_EQ(view.editorText, "XABCX");
    EXPECT_EQ(editor->SearchText(), "abc");

    // F3 goes on from (2, 3) to (2, 5). Past the last match it wraps back to (2, 3) with no
    // message.
    Key(Key::F3);
    ExpectFound(2, 5);
    Key(Key::F3);
    ExpectFound(2, 3);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(Modified());
    Letter('x');  // the found text is selected: typing replaces it
    EXPECT_EQ(view.editorText, "x");
}

TEST_F(FindTest, AFindThatMatchesNothingSaysSoAndChangesNothing) {
    editor->SetRowSelected(1, true);
    ScriptFind("zzz");
    editor->OnCommand(ID_FIND);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"String not found!"});
    EXPECT_EQ(platform.messages[0].caption, "Tavrel");
    EXPECT_FALSE(editor->EditOpen());
    // A failed search leaves the selection as it was, but it still keeps the text for Find Again.
    EXPECT_EQ(editor->FirstSelectedRow(), 1);
    EXPECT_EQ(editor->SearchText(), "zzz");
}

TEST_F(FindTest, ACancelledFindChangesNothing) {
    Click(1, 1);
    Letter('q');
    ScriptFind("");
    editor->OnCommand(ID_FIND);
    EXPECT_EQ(Cell(1, 1), "q") << "the edit was stored before the dialog";
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_EQ(editor->SearchText(), "");
    EXPECT_TRUE(platform.messages.empty());
    // A cancelled dialog writes no history, so find0 stays absent.
    EXPECT_EQ(HistoryKeys()[0], "<missing>");
}

TEST_F(FindTest, FindStoresAnOpenEditAndStartsAtItsRow) {
    Click(2, 5);
    Letter('k');  // "abc" at (2, 5) becomes "k"
    ScriptFind("ABC");
    editor->OnCommand(ID_FIND);
    // Typing k replaced the "abc" at (2, 5). After Find stores the edit, (2, 3) is the only match
    // left.
    EXPECT_EQ(Cell(2, 5), "k");
    EXPECT_TRUE(Modified());
    ExpectFound(2, 3);
    Key(Key::F3);
    ExpectFound(2, 3);  // the only match left
}

TEST_F(FindTest, FindAgainBeforeAnyFindOpensTheNextCell) {
    Click(1, 2);
    // With no search text yet, F3 opens the cell to the right of the clicked one: (1, 2) goes to
    // (1, 3).
    Key(Key::F3);
    ExpectFound(1, 3);
}

TEST_F(FindTest, FindAgainWithoutASelectionStartsAtTheTop) {
    // With no selection and no search text, Find Again opens the top-left cell.
    editor->FindAgain();
    ExpectFound(0, 0);
}

TEST_F(FindTest, EightBitLettersFoldAsThePlatformFoldsThem) {
    Open(Table("e.csv", "N,\r\nx,\r\nl'\xe9t\xe9,\r\n"));
    // The find text matches the cell at row 1 only when its eight-bit letters fold as the platform
    // folds them.
    ScriptFind("\xc9T\xc9");
    editor->OnCommand(ID_FIND);
    ExpectFound(1, 0);
}

TEST_F(FindTest, TheDialogOffersTheHistoryAndRefusesAnEmptyText) {
    History({"", "older", "oldest"});  // an empty find0 leaves the text field empty
    view.findAnswers.push_back(std::vector<std::string>{""});  // OK on an empty text, then Cancel
    const std::vector<std::string> before = HistoryKeys();
    editor->OnCommand(ID_FIND);
    ASSERT_EQ(view.findRequests.size(), 1u);
    // The empty find0 is left out of the offered entries, and the text field starts empty.
    EXPECT_EQ(view.findRequests[0].entries, (std::vector<std::string>{"older", "oldest"}));
    EXPECT_EQ(view.findRequests[0].text, "");
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{"You need to type in or select a string."});
    EXPECT_EQ(platform.messages[0].caption, "Tavrel");
    // A refused text changes neither the history nor the search text.
    EXPECT_EQ(HistoryKeys(), before);
    EXPECT_EQ(editor->SearchText(), "");
    EXPECT_FALSE(editor->EditOpen());
}

TEST_F(FindTest, OkWritesTheHistoryWithTheNewTextFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::string text;
        std::vector<std::string> after;  // find0 to find9
    };
    // Ten entries fill every slot, so a new text pushes e9 off the end.
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("e" + std::to_string(i));
    const std::string gone = "<missing>";
    const Case cases[] = {
        {"CaseTwinGoes",
         {"A", "B", "C"},
         "b",
         {"b", "A", "C", gone, gone, gone, gone, gone, gone, gone}},
        {"TheOldestFallsOff",
         ten,
         "new",
         {"new", "e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"}},
        {"EightBitText",
         {"x"},
         "\xe9t\xe9",
         {"\xe9t\xe9", "x", gone, gone, gone, gone, gone, gone, gone, gone}},
        {"TheSameTextAgainStaysOnce",
         {"abc", "x"},
         "abc",
         {"abc", "x", gone, gone, gone, gone, gone, gone, gone, gone}},
    };
    for (const Case& c : cases) {
        // Each case starts with no ini, so history from the case before cannot leak in.
        std::filesystem::remove(HostPath(Ini()));
        History(c.before);
        view.findRequests.clear();
        ScriptFind(c.text);
        editor->OnCommand(ID_FIND);
        ASSERT_EQ(view.findRequests.size(), 1u) << c.name;
        // The dialog's text field starts as the newest entry, find0.
        EXPECT_EQ(view.findRequests[0].text, c.before[0]) << c.name;
        EXPECT_EQ(view.findRequests[0].entries, c.before) << c.name;
        EXPECT_EQ(HistoryKeys(), c.after) << c.name;
        EXPECT_EQ(editor->SearchText(), c.text) << c.name;
        // Escape closes any edit the find opened, so the next case starts with no edit open.
        if (editor->EditOpen()) Key(Key::ESCAPE);
        platform.messages.clear();
    }
}

TEST_F(EditorCoreFixture, AFoundCellIsScrolledIntoView) {
    // 30 columns of about 80 pixels, 300 rows; the needle far right and far down.
    std::string big;
    // The titles run from Column10 to Column39, all the same length, which keeps the column widths
    // even.
    for (int c = 0; c < 30; ++c)
        big += "Column" + std::to_string(10 + c) + ",";
    big += "\r\n";
    for (int r = 0; r < 300; ++r) {
        for (int c = 0; c < 30; ++c)
            big += r == 250 && c == 25 ? "needle," : "a,";
        big += "\r\n";
    }
    // A 500 by 300 view shows only a corner of the grid, so cell (250, 25) starts out of sight.
    view.clientWidth = 500;
    view.clientHeight = 300;
    Open(Table("big.csv", big));
    ScriptFind("needle");
    editor->OnCommand(ID_FIND);
    ASSERT_TRUE(editor->EditOpen());
    EXPECT_EQ(editor->Edit().editRow, 250);
    EXPECT_EQ(editor->Edit().editColumn, 25);
    const Rect cell = *view.CellRect(250, 25);
    EXPECT_GE(cell.top, 0);
    EXPECT_LE(cell.bottom, view.clientHeight);
    // The view scrolls right only as far as needed, which puts the cell's right edge on the view's
    // right edge.
    EXPECT_EQ(cell.right, view.clientWidth) << "right edges meet";
    // The editor box is placed at the cell's rectangle grown by 1.
    EXPECT_EQ(view.editorRect, cell.Grown(1));

    // The search from row 250 lands on its column 0, which the earlier scroll left off to the
    // left.
    ScriptFind("a");  // column 0 lies left of the view now
    editor->OnCommand(ID_FIND);
    EXPECT_EQ(editor->Edit().editRow, 250);
    EXPECT_EQ(editor->Edit().editColumn, 0);
    // Scrolling left brings column 0 back to the view's left edge.
    EXPECT_EQ(view.CellRect(250, 0)->left, 0);
}

}  // namespace
}  // namespace tavrel::test
