// Check Table in the window: the problems listed, their cells tinted until the next check or
// load, and choosing a problem going to its cell.
#include "EditorCoreFixture.h"
#include "EditorCommands.h"

namespace tavrel::test {
namespace {

// Column Men is a number column; row 3 holds "12a" there, row 5 a stray field past the header.
const std::string kTable =
    "Id,Name,Men,\r\n"
    "1,Ash,40,\r\n"
    "2,Birch,35,\r\n"
    "3,Cedar,20,\r\n"
    "4,Alder,12a,\r\n"
    "5,Elm,10,\r\n"
    "6,Fir,5,x,\r\n"
    "7,Gum,8,\r\n"
    "8,Hazel,9,\r\n"
    "9,Ivy,11,\r\n"
    "10,Juniper,7,\r\n";

class CheckTableTest : public EditorCoreFixture {
public:
    void SetUp() override {
        Open(Table("units.csv", kTable));
        platform.messages.clear();  // the note of the dropped field
    }
    int Find(const std::string& kind) const {
        for (std::size_t i = 0; i < view.problems.size(); ++i) {
            if (view.problems[i].kind == kind) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(CheckTableTest, ListsTintsAndGoesToTheProblems) {
    Key(Key::F7);
    const int number = Find("number");
    const int past = Find("past-header");
    ASSERT_GE(number, 0);
    ASSERT_GE(past, 0);
    const ProblemLine& n = view.problems[static_cast<std::size_t>(number)];
    EXPECT_EQ(n.row, 3);
    EXPECT_EQ(n.column, 2);
    EXPECT_EQ(n.where, "line 5, field 3 (Men)");
    EXPECT_NE(n.text.find("12"), std::string::npos) << n.text << ": what the game reads";
    EXPECT_EQ(view.problems[static_cast<std::size_t>(past)].row, 5);
    EXPECT_TRUE(editor->CellHasProblem(3, 2));
    EXPECT_FALSE(editor->CellHasProblem(3, 1));

    editor->OnProblemChosen(number);
    EXPECT_TRUE(editor->EditOpen());
    EXPECT_EQ(editor->Edit().editRow, 3);
    EXPECT_EQ(editor->Edit().editColumn, 2);
    EXPECT_EQ(view.editorText, "12a");
    editor->OnProblemChosen(past);  // a line's problem selects its row
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_EQ(editor->SelectedRows(), std::vector<int>{5});

    // The tint follows its cell when rows above it come and go.
    Select({0});
    Key(Key::DELETE_KEY);
    EXPECT_TRUE(editor->CellHasProblem(2, 2));
    EXPECT_FALSE(editor->CellHasProblem(3, 2));
    editor->OnProblemChosen(number);
    EXPECT_EQ(editor->Edit().editRow, 2);
    Key(Key::ESCAPE);
    Select({0, 4});
    Key(Key::DELETE_KEY);  // rows apart
    EXPECT_TRUE(editor->CellHasProblem(1, 2));
    editor->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(editor->CellHasProblem(2, 2));
    Select({2});
    Key(Key::DELETE_KEY);  // the cell itself goes
    EXPECT_FALSE(editor->CellHasProblem(2, 2));
    EXPECT_FALSE(editor->CellHasProblem(3, 2));
}

TEST_F(CheckTableTest, ACleanTableSaysSoAndALoadClearsTheTints) {
    Key(Key::F7);
    ASSERT_TRUE(editor->CellHasProblem(3, 2));
    platform.files = {Table("clean.csv", "A,B,\r\n1,2,\r\n3,4,\r\n")};
    editor->OnCommand(ID_FILE_OPEN);
    EXPECT_FALSE(editor->CellHasProblem(3, 2));
    EXPECT_TRUE(view.problems.empty());
    editor->OnCommand(ID_CHECK_TABLE);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"No problems found."});
    EXPECT_TRUE(view.problems.empty());
}

// The check sees the table as edited, and the file's lines as loaded.
TEST_F(CheckTableTest, ChecksTheTableAsItStands) {
    Click(3, 2);
    Letter('x');
    view.TypeInEditor("");
    Digit('4');
    editor->OnDefaultAction();  // "12a" becomes "x4"... still no number
    Click(3, 2);
    Key(Key::DELETE_KEY);
    Digit('4');
    Digit('2');
    editor->CommitEdit();
    Key(Key::F7);
    EXPECT_EQ(Find("number"), -1) << "42 is a number";
    EXPECT_GE(Find("past-header"), 0) << "the file still had the stray field";
}

// Past the problems the list holds, its last line counts the rest, in words that agree.
TEST_F(CheckTableTest, TheProblemsPastTheListAreCounted) {
    for (const std::size_t extra : {std::size_t{1}, std::size_t{2}}) {
        std::string table = "Id,Name,\r\n";
        for (std::size_t i = 0; i < EditorWindow::kListedProblems + extra; ++i)
            table += std::to_string(i) + ",a\x01" "b,\r\n";  // a control character each
        Open(Table("many.csv", table));
        Key(Key::F7);
        ASSERT_EQ(view.problems.size(), EditorWindow::kListedProblems + 1);
        EXPECT_EQ(view.problems.back().text, extra == 1 ? "1 more problem is not listed."
                                                        : "2 more problems are not listed.");
        editor->OnProblemChosen(static_cast<int>(view.problems.size() - 1));  // goes nowhere
        EXPECT_FALSE(editor->EditOpen());
    }
}

}  // namespace
}  // namespace tavrel::test
