// Undo and Redo of every change, the changed state by the history's mark, and Ctrl+Z's two
// meanings.
#include "CsvFile.h"
#include "EditorCoreFixture.h"
#include "EditorCommands.h"

namespace tavrel::test {
namespace {

// Four titled columns and six rows: with the blank margin, 14 columns and 16 rows.
const std::string kTable =
    "Id,Name,Men,Dir,\r\n"
    "1,Ash,40,N,\r\n"
    "2,Birch,35,E,\r\n"
    "3,Cedar,20,S,\r\n"
    "4,Alder,15,W,\r\n"
    "5,Elm,10,N,\r\n"
    "6,Fir,5,E,\r\n";

class HistoryTest : public EditorCoreFixture {
public:
    void SetUp() override { Open(Table("units.csv", kTable)); }
    // The table as a save would write it.
    std::string Saved() {
        const std::string path = Folder() + "saved.csv";
        EXPECT_TRUE(SaveCsv(editor->Table(), path).ok());
        return ReadFile(path);
    }
    void Select(int row) {
        editor->SetRowSelected(-1, false);
        editor->SetRowSelected(row, true);
    }
    std::string MenuText(int id) const {
        for (const Menu& menu : editor->Menus()) {
            for (const MenuItem& item : menu.items) {
                if (item.id == id) return item.text;
            }
        }
        return "<none>";
    }
};

struct ChangeCase {
    const char* name;
    const char* step;  // as the Undo item names it
    std::function<void(HistoryTest&)> change;
    std::function<void(HistoryTest&)> prepare = nullptr;  // makes the table "before"
};

// A case shows by its name in the test logs.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class EveryChange : public HistoryTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChange, IsUndoneAndRedoneToTheSameBytes) {
    const ChangeCase& c = GetParam();
    if (c.prepare) {
        c.prepare(*this);
        editor->Document().MarkSaved();
    }
    const std::string before = Saved();
    c.change(*this);
    const std::string after = Saved();
    ASSERT_NE(after, before) << "the change changed nothing";
    EXPECT_TRUE(editor->Document().Modified());
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), std::string("&Undo ") + c.step + "\tCtrl+Z");

    editor->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(editor->Document().Modified()) << "back where the load left it";
    EXPECT_EQ(MenuText(ID_EDIT_REDO), std::string("&Redo ") + c.step + "\tCtrl+Y");
    if (!c.prepare) {
        EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo\tCtrl+Z");
    }

    editor->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(Saved(), after);
    EXPECT_TRUE(editor->Document().Modified());
    // And once more both ways: a step can be taken back and done again any number of times.
    editor->OnCommand(ID_EDIT_UNDO);
    editor->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(Saved(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EveryChange,
    testing::Values(
        ChangeCase{"CellEdit", "Cell Edit",
                   [](HistoryTest& t) {
                       t.Click(2, 1);
                       t.Letter('o');
                       t.Letter('k');
                       t.editor->OnDefaultAction();
                   }},
        ChangeCase{"InsertBlankRow", "Insert Blank Row",
                   [](HistoryTest& t) {
                       t.Select(2);
                       t.Key(Key::INSERT);
                   }},
        ChangeCase{"DeleteRow", "Delete Row",
                   [](HistoryTest& t) {
                       t.Select(2);
                       t.Key(Key::DELETE_KEY);
                   }},
        ChangeCase{"DeleteRowsApart", "Delete Row",
                   [](HistoryTest& t) {
                       t.Click(1, 0);
                       t.Click(3, 0, false, true);
                       t.Click(4, 0, false, true);
                       t.Key(Key::ESCAPE);
                       t.Key(Key::DELETE_KEY);
                   }},
        ChangeCase{"CutRow", "Cut Row",
                   [](HistoryTest& t) {
                       t.Select(0);
                       t.Letter('x', true);
                   }},
        ChangeCase{"PasteRows", "Paste Row",
                   [](HistoryTest& t) {
                       t.platform.clipboard = "7\tGum\r\n8\tHazel\r\n";
                       t.Select(3);
                       t.Letter('v', true);
                   }},
        ChangeCase{"UndoDeleteRow", "Restore Row",
                   [](HistoryTest& t) { t.editor->OnCommand(ID_UNDO_DELETE_ROW); },
                   [](HistoryTest& t) {
                       t.Select(4);
                       t.Key(Key::DELETE_KEY);
                   }},
        ChangeCase{"ImportUnitlocs", "Import Unitlocs.csv",
                   [](HistoryTest& t) {
                       t.platform.answers = {Answer::YES};
                       t.platform.files = {t.Table("unitlocs.csv", "d,x,y,z,\r\n90,1,2,3,\r\n")};
                       t.editor->OnCommand(ID_IMPORT_UNITLOCS);
                   }},
        ChangeCase{"ReplaceAll", "Replace All",
                   [](HistoryTest& t) {
                       t.view.replaceScripts.push_back([](const ReplaceDialogRequest& r) {
                           EXPECT_EQ(r.replaceAll({"n", "S", false, false, false}),
                                     "2 cells changed.");
                       });
                       t.editor->OnCommand(ID_REPLACE);
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// The table is changed exactly when it differs from the last load or save by the history.
TEST_F(HistoryTest, ChangedByTheHistorysMark) {
    Select(1);
    Key(Key::INSERT);
    EXPECT_TRUE(editor->Document().Modified());
    platform.files = {};
    editor->OnCommand(ID_FILE_SAVE);  // "Saved"
    EXPECT_FALSE(editor->Document().Modified());
    editor->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(editor->Document().Modified()) << "the file holds the inserted row";
    editor->OnCommand(ID_EDIT_REDO);
    EXPECT_FALSE(editor->Document().Modified()) << "back at the save";
    // A new change after an undo ends what could be redone, and the save can no longer be
    // reached.
    editor->OnCommand(ID_EDIT_UNDO);
    Select(0);
    Key(Key::DELETE_KEY);
    EXPECT_EQ(MenuText(ID_EDIT_REDO), "&Redo\tCtrl+Y");
    editor->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(editor->Document().Modified());
    // Closing without a change since the last save asks nothing.
    editor->OnCommand(ID_EDIT_REDO);
    platform.messages.clear();
    Open(Table("other.csv", "A,\r\n1,\r\n"));
    EXPECT_FALSE(editor->Document().History().CanUndo()) << "a load starts the history empty";
}

TEST_F(HistoryTest, UndoingToTheSavePointNeedsNoQuestionOnClose) {
    Click(0, 1);
    Letter('q');
    editor->CommitEdit();
    EXPECT_TRUE(editor->Document().Modified());
    editor->OnCommand(ID_EDIT_UNDO);
    editor->OnCommand(ID_APP_EXIT);
    EXPECT_TRUE(view.ended);
    for (const auto& message : platform.messages) {
        EXPECT_NE(message.buttons, Platform::Buttons::YES_NO_CANCEL) << message.text;
    }
}

// Ctrl+Z undoes the table's last step; with nothing to take back it is Undo Delete Row, which
// moves a row deleted in an earlier table into this one.
TEST_F(HistoryTest, CtrlZUndoesElseTakesBackADeletedRow) {
    Select(2);
    Key(Key::DELETE_KEY);
    ASSERT_EQ(editor->Document().deletedRows.size(), 1u);
    Letter('z', true);
    EXPECT_EQ(Cell(2, 1), "Cedar");
    EXPECT_TRUE(editor->Document().deletedRows.empty()) << "back in the table, off the history";
    EXPECT_EQ(editor->FirstSelectedRow(), 2);
    Letter('z', true);  // nothing to undo, nothing deleted: nothing happens
    EXPECT_EQ(editor->Table().RowCount(), 16);

    // Undo Delete Row from the menu is a step of its own, which Ctrl+Z takes back.
    Select(5);
    Key(Key::DELETE_KEY);
    editor->OnCommand(ID_UNDO_DELETE_ROW);
    EXPECT_EQ(Cell(5, 1), "Fir");
    Letter('z', true);
    EXPECT_EQ(Cell(5, 1), "");
    ASSERT_EQ(editor->Document().deletedRows.size(), 1u) << "deleted again, waiting again";

    // Another table: its history is empty, so Ctrl+Z moves the row across.
    platform.answers = {Answer::NO};  // do not save the changed table
    platform.files = {Table("short.csv", "A,B,\r\n1,2,\r\n")};
    editor->OnCommand(ID_FILE_OPEN);
    Letter('z', true);
    EXPECT_EQ(editor->Table().RowCount(), 12);
    EXPECT_EQ(Cell(5, 0), "6") << "at its old index, cut to this table's columns";
    EXPECT_EQ(Cell(5, 1), "Fir");
    Letter('z', true);  // now Undo: the row goes again, back onto the deleted-row history
    EXPECT_EQ(Cell(5, 1), "");
    EXPECT_EQ(editor->Document().deletedRows.size(), 1u);
}

TEST_F(HistoryTest, RedoKeysAndTheMenuFollowTheHistory) {
    const int updates = view.menuUpdates;
    Select(0);
    Key(Key::INSERT);
    EXPECT_GT(view.menuUpdates, updates) << "the front-end rebuilds the menus";
    Letter('z', true);
    EXPECT_EQ(editor->Table().RowCount(), 16);
    Letter('y', true);
    EXPECT_EQ(editor->Table().RowCount(), 17);
    Letter('z', true);
    Letter('z', true, true);  // Ctrl+Shift+Z
    EXPECT_EQ(editor->Table().RowCount(), 17);
    // The edit menu as it stands.
    EXPECT_EQ(MenuText(ID_UNDO_DELETE_ROW), "&Undo Delete Row") << "its key went to Undo";
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo Insert Blank Row\tCtrl+Z");
}

// Many rows at once: Copy a line each in table order, Delete and Cut in one step with each row on
// the deleted-row history, the top one last.
TEST_F(HistoryTest, ManyRowsAtOnce) {
    Click(1, 0);
    Click(2, 0, true);
    Click(4, 0, false, true);
    Key(Key::ESCAPE);
    ASSERT_EQ(editor->SelectedRows(), (std::vector<int>{1, 2, 4}));
    Letter('c', true);
    EXPECT_EQ(platform.clipboard, "2\tBirch\t35\tE\t\r\n3\tCedar\t20\tS\t\r\n5\tElm\t10\tN\t");
    Letter('x', true);
    EXPECT_EQ(editor->Table().RowCount(), 13);
    EXPECT_EQ(Cell(1, 1), "Alder");
    EXPECT_EQ(editor->SelectedRows(), (std::vector<int>{1}));
    const auto& deleted = editor->Document().deletedRows;
    ASSERT_EQ(deleted.size(), 3u);
    EXPECT_EQ(deleted[0].index, 4);
    EXPECT_EQ(deleted[2].index, 1) << "the top row last";
    // Undo Delete Row gives them back one by one, in order.
    for (int i = 0; i < 3; ++i)
        editor->OnCommand(ID_UNDO_DELETE_ROW);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(Cell(r, 0), std::to_string(r + 1));
    // Three Undos take those back; one more takes back the cut in one step.
    for (int i = 0; i < 4; ++i)
        editor->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(editor->Table().RowCount(), 16);
    EXPECT_EQ(editor->SelectedRows(), (std::vector<int>{1, 2, 4})) << "the rows it gave back";
    EXPECT_TRUE(editor->Document().deletedRows.empty());
    // Paste keeps acting above the first selected row; the other selected rows stay selected.
    Letter('v', true);
    EXPECT_EQ(Cell(1, 1), "Birch");
    EXPECT_EQ(Cell(3, 1), "Elm");
    EXPECT_EQ(Cell(4, 1), "Birch");
    EXPECT_EQ(editor->SelectedRows(), (std::vector<int>{1, 2, 3, 5, 7}));
}

}  // namespace
}  // namespace tavrel::test
