// The editor's Qt window as a whole: its title, icon and size, the menu bar built from the core's
// menus, the keys as the grid hands them to the core, the close box, and the window's place.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "AboutText.h"
#include "QtEditorFixture.h"
#include "QtGeometry.h"
#include "QtReplaceDialog.h"

namespace tavrel::test {
namespace {

using QtEditorWindowTest = QtEditorFixture;

TEST_F(QtEditorWindowTest, FirstStartShowsTheTitleTheIconAndTheSizeInDialogUnits) {
    QtEditorWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), "Tavrel - No File Open");
    EXPECT_FALSE(w.windowIcon().isNull());
    const desktop::DialogUnits units = desktop::QtDialogUnits(w.font());
    EXPECT_EQ(w.width(), units.X(320));
    EXPECT_EQ(w.height(), units.Y(201) + w.menuBar()->sizeHint().height());
    EXPECT_EQ(w.Grid().model()->columnCount(), 1);
    EXPECT_EQ(w.Grid().columnWidth(0), 110);
    EXPECT_TRUE(w.Grid().hasFocus());

    const QRect outer = w.frameGeometry();
    EXPECT_TRUE(CloseBox());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Ini("left"), std::to_string(outer.left()));
    EXPECT_EQ(Ini("top"), std::to_string(outer.top()));
    EXPECT_EQ(Ini("right"), std::to_string(outer.left() + outer.width()));
    EXPECT_EQ(Ini("bottom"), std::to_string(outer.top() + outer.height()));
    EXPECT_TRUE(platform.script.messages.empty());
}

TEST_F(QtEditorWindowTest, AStoredRectangleIsTheWindowsOuterRectangle) {
    struct Case {
        int left, top, right, bottom;
        bool restored;
    };
    const Case cases[] = {{100, 80, 700, 500, true},
                          {20, 30, 500, 400, true},
                          {100, 80, 100, 500, false},
                          {-5000, -5000, -4000, -4500, false}};
    for (const Case& c : cases) {
        for (const auto& [key, value] : {std::pair{"left", c.left},
                                         {"top", c.top},
                                         {"right", c.right},
                                         {"bottom", c.bottom}}) {
            WriteProfileString(Ini(), "Options", key, std::to_string(value));
        }
        QtEditorWindow& w = Open();
        const QRect stored(c.left, c.top, c.right - c.left, c.bottom - c.top);
        EXPECT_EQ(w.frameGeometry() == stored, c.restored) << c.left << "," << c.right;
        EXPECT_EQ(w.OuterRect(), desktop::FromQRect(w.frameGeometry()));
        EXPECT_GT(w.width(), 100);
        EXPECT_GT(w.height(), 100);
        EXPECT_LT(w.width(), 5000) << c.left;
        EXPECT_LT(w.height(), 5000) << c.top;
    }
}

// The menu bar shows the core's menus; a shortcut is shown after the tab, not bound (the grid
// hands its keys to the core); every item reaches the core.
TEST_F(QtEditorWindowTest, EveryMenuItemIsTheCoresAndReachesIt) {
    QtEditorWindow& w = Open(Table("t.csv", "A,\r\n1,\r\n"));
    std::vector<QString> titles;
    for (const QAction* action : w.menuBar()->actions())
        titles.push_back(action->text());
    std::vector<QString> expectedTitles;
    std::vector<int> ids;
    for (const Menu& menu : w.Editor().Menus()) {
        expectedTitles.push_back(QString::fromStdString(menu.title));
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) continue;
            ids.push_back(item.id);
            QAction* action = w.Action(item.id);
            ASSERT_NE(action, nullptr) << item.text;
            EXPECT_EQ(action->text(), QString::fromStdString(item.text));
            EXPECT_TRUE(action->shortcut().isEmpty()) << "menu shortcuts are shown, not bound";
            EXPECT_TRUE(action->isEnabled());
            EXPECT_FALSE(action->isCheckable());
        }
    }
    EXPECT_EQ(titles, expectedTitles);

    std::vector<int> started;
    QObject::connect(&w, &QtEditorWindow::CommandStarted,
                     [&started](int id) { started.push_back(id); });
    const int rows = w.Editor().Table().RowCount();
    w.Action(ID_INSERT_ROW)->trigger();  // no row selected: nothing
    w.Editor().SetRowSelected(0, true);
    w.Action(ID_INSERT_ROW)->trigger();
    EXPECT_EQ(w.Editor().Table().RowCount(), rows + 1);
    EXPECT_EQ(w.Grid().model()->rowCount(), rows + 1);
    OnNextDialog([](QDialog& about) { about.accept(); });
    w.Action(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(dialogs, std::vector<QString>{"About Tavrel"});
    EXPECT_EQ(started, (std::vector<int>{ID_INSERT_ROW, ID_INSERT_ROW, ID_APP_ABOUT}));
    platform.script.answers = {Answer::NO};  // the table changed: not saved
    w.Action(ID_APP_EXIT)->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(platform.script.messages.size(), 1u);
    EXPECT_GE(ids.size(), 14u);
}

TEST_F(QtEditorWindowTest, TheAboutBoxShowsTheProgramAndTheKeys) {
    QtEditorWindow& w = Open();
    QStringList labels;
    OnNextDialog([&labels](QDialog& about) {
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) labels << label->text();
        }
        about.accept();
    });
    w.Editor().OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(dialogs, std::vector<QString>{kAboutTitle});
    for (const char* line : kAboutLines)
        EXPECT_TRUE(labels.contains(line)) << line;
    for (const char* key : {"Top of CSV", "HOME", "Bottom of CSV", "END", "PAGE UP", "PAGE DOWN"})
        EXPECT_TRUE(labels.contains(key)) << key;
    EXPECT_FALSE(w.Editor().Document().Modified());
}

// The keys the menu shows reach the core as the keys it runs the command by.
TEST_F(QtEditorWindowTest, EveryShownKeyReachesTheCoreAsItsCommandsKey) {
    int keys = 0;
    for (const CommandItem& item : CommandTable()) {
        if (item.id == 0 || item.key == Key::OTHER) continue;
        ++keys;
        const QString shown = QString(item.text).section('\t', 1);
        const QKeyCombination combination = QKeySequence(shown)[0];
        const QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(CommandForKey(QtGridView::Translate(press)), item.id) << item.text;
        EXPECT_EQ(combination.keyboardModifiers() == Qt::ControlModifier, item.ctrl) << item.text;
    }
    EXPECT_GE(keys, 8);

    // On the grid: Insert inserts a row, Ctrl+C copies one, C alone does not.
    QtEditorWindow& w = Open(Table("t.csv", "A,\r\n1,\r\n2,\r\n"));
    ClickCell(1, 0);
    EditorKey(Qt::Key_Escape);
    const int rows = w.Editor().Table().RowCount();
    GridKey(Qt::Key_Insert);
    EXPECT_EQ(w.Editor().Table().RowCount(), rows + 1);
    EXPECT_EQ(Cell(1, 0), "");
    GridKey(Qt::Key_Delete);
    EXPECT_EQ(Cell(1, 0), "2");
    QApplication::clipboard()->clear();
    GridKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "2\t");
    QApplication::clipboard()->clear();
    GridKey(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

// The keys a platform delivers, with the keyboard's own code of the key: the digit row by where
// the key lies (Shift+1, or a French layout's unshifted row), the keypad's digits, the signs of a
// number; a comma, Tab and keys without a use type nothing.
TEST_F(QtEditorWindowTest, KeysReachTheCoreByWhatTheyTypeIntoACell) {
    QtEditorWindow& w = Open(Table("t.csv", "A,B,C,\r\nA Coy,2,3,\r\n4,5,6,\r\n"));
    w.resize(900, 600);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;  // X keycode; 0 when the platform gives none
        const char* text;
        const char* typed;
    };
    const Case cases[] = {
        {"Minus", Qt::Key_Minus, Qt::NoModifier, 20, "-", "-"},
        {"Plus", Qt::Key_Plus, Qt::ShiftModifier, 21, "+", "+"},
        {"Period", Qt::Key_Period, Qt::NoModifier, 60, ".", "."},
        {"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, 82, "-", "-"},
        {"KeypadDigit", Qt::Key_4, Qt::KeypadModifier, 83, "4", "4"},
        {"ShiftOne", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", "1"},
        {"ShiftZero", Qt::Key_ParenRight, Qt::ShiftModifier, 19, ")", "0"},
        {"FrenchOne", Qt::Key_Ampersand, Qt::NoModifier, 10, "&", "1"},
        {"FrenchSevenShifted", Qt::Key_7, Qt::ShiftModifier, 16, "7", "7"},
        {"DigitWithoutScanCode", Qt::Key_3, Qt::NoModifier, 0, "3", "3"},
        {"Letter", Qt::Key_K, Qt::NoModifier, 45, "k", "k"},
        {"ShiftLetter", Qt::Key_K, Qt::ShiftModifier, 45, "K", "K"},
        {"Space", Qt::Key_Space, Qt::NoModifier, 65, " ", " "},
        {"CommaNot", Qt::Key_Comma, Qt::NoModifier, 59, ",", "A Coy"},
        {"ExclamWithoutScanCodeNot", Qt::Key_Exclam, Qt::ShiftModifier, 0, "!", "A Coy"},
        {"TabNot", Qt::Key_Tab, Qt::NoModifier, 23, "\t", "A Coy"},
        {"F5Not", Qt::Key_F5, Qt::NoModifier, 71, "", "A Coy"},
    };
    for (const Case& c : cases) {
        ClickCell(0, 0);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0, c.text);
        QApplication::sendEvent(&w.Grid(), &press);
        EXPECT_EQ(EditorText(), c.typed) << c.name;
        EXPECT_TRUE(w.Editor().EditOpen()) << c.name;
        EXPECT_EQ(w.Editor().Edit().editColumn, 0) << c.name << ": the edit stays";
        EXPECT_TRUE(w.isVisible()) << c.name;
        EditorKey(Qt::Key_Escape);
    }
    // A negative number keeps its sign: the sign starts the edit, the box takes the digits.
    ClickCell(0, 1);
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, 20, 0, 0, "-");
    QApplication::sendEvent(&w.Grid(), &minus);
    EditorKey(Qt::Key_7);
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 1), "-7");
}

// The close box is the cancel action: it cancels an open edit first; then it closes, asking about
// changes, and stays open when the user cancels.
TEST_F(QtEditorWindowTest, TheCloseBoxCancelsAnEditThenClosesAskingAboutChanges) {
    const std::string path = Table("t.csv", "A,B,\r\n1,2,\r\n");
    QtEditorWindow& w = Open(path);
    ClickCell(0, 0);
    GridKey(Qt::Key_Q);
    EXPECT_FALSE(CloseBox());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Editor().EditOpen());
    EXPECT_FALSE(w.CellBox().isVisible());
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Ini("left"), "<missing>");

    ClickCell(0, 1);
    GridKey(Qt::Key_7);
    EditorKey(Qt::Key_Return);  // stored; the cell below is open
    EditorKey(Qt::Key_Escape);
    const std::string settings = ReadFile(Ini());
    platform.script.answers = {Answer::CANCEL};
    EXPECT_FALSE(CloseBox());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ReadFile(Ini()), settings);

    platform.script.answers = {Answer::YES};
    EXPECT_TRUE(CloseBox());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadFile(path), "A,B,\r\n1,7,\r\n");
    EXPECT_EQ(platform.script.MessageTexts(),
              (std::vector<std::string>{"The CSV file has changed, do you want to save the file?.",
                                        "The CSV file has changed, do you want to save the file?.",
                                        "Saved"}));
}

// Escape in the cell editor cancels the edit; on the grid, with no edit open, it closes.
TEST_F(QtEditorWindowTest, EscapeCancelsAnEditThenCloses) {
    QtEditorWindow& w = Open(Table("t.csv", "A,B,\r\n1,2,\r\n"));
    ClickCell(0, 1);
    GridKey(Qt::Key_X);
    EXPECT_EQ(EditorText(), "x");
    EditorKey(Qt::Key_Escape);
    EXPECT_FALSE(w.Editor().EditOpen());
    EXPECT_EQ(Cell(0, 1), "2");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Grid().hasFocus());
    GridKey(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_NE(Ini("right"), "<missing>");
}

}  // namespace
}  // namespace tavrel::test

namespace tavrel::test {
namespace {

class QtNewCommandsTest : public QtEditorFixture {};

// Undo and Redo name their step in the menu; Ctrl+Z and Ctrl+Y on the grid, Ctrl+H's and Ctrl+G's
// dialogs, F7's problems pane and Ctrl+S from the cell box, once each through Qt.
TEST_F(QtNewCommandsTest, TheirKeysMenusDialogsAndPane) {
    QtEditorWindow& w = Open(Table("t.csv", "Id,Men,\r\n1,40,\r\n2,35,\r\n3,x4,\r\n4,20,\r\n"
                                            "5,10,\r\n6,12,\r\n7,30,\r\n8,9,\r\n9,8,\r\n10,6,\r\n"));
    ClickCell(0, 1);
    GridKey(Qt::Key_7);
    EditorKey(Qt::Key_Return);
    QCoreApplication::processEvents();  // the menus are built again after the event
    EXPECT_EQ(w.Action(ID_EDIT_UNDO)->text(), "&Undo Cell Edit\tCtrl+Z");
    EditorKey(Qt::Key_Escape);
    GridKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, 1), "40");
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Action(ID_EDIT_REDO)->text(), "&Redo Cell Edit\tCtrl+Y");
    GridKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, 1), "7");

    OnNextDialog([](QDialog& dialog) {
        auto& replace = dynamic_cast<QtReplaceDialog&>(dialog);
        replace.FindBox().setEditText("0");
        replace.ReplacementBox().setEditText("5");
        for (QPushButton* button : replace.findChildren<QPushButton*>()) {
            if (button->text() == "Replace &All") button->click();
        }
        EXPECT_EQ(replace.Said(), "4 cells changed.");  // 20, 10, 30 and the id 10
        replace.reject();
    });
    GridKey(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Cell(6, 1), "35");

    OnNextDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText("4");
        dynamic_cast<QtGoToDialog&>(dialog).Confirm();
    });
    GridKey(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(w.Editor().FirstSelectedRow(), 3);
    EditorKey(Qt::Key_Escape);

    GridKey(Qt::Key_F7);
    ASSERT_NE(w.ProblemsList(), nullptr);
    ASSERT_GE(w.ProblemsList()->count(), 1);
    EXPECT_TRUE(w.ProblemsList()->isVisible());
    EXPECT_TRUE(w.ProblemsList()->item(0)->text().contains("number")) << "x4 in a number column";
    QTest::mouseClick(w.ProblemsList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.ProblemsList()->visualItemRect(w.ProblemsList()->item(0)).center());
    EXPECT_EQ(w.Editor().Edit().editRow, 2);
    EXPECT_EQ(EditorText(), "x4");

    Box().setFocus();
    EditorKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform.script.MessageTexts().back(), "Saved");
    EXPECT_EQ(ReadFile(Folder() + "t.csv").substr(0, 16), "Id,Men,\r\n1,7,\r\n2");
}

}  // namespace
}  // namespace tavrel::test
