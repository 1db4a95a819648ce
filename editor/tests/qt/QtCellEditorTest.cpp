// The cell editor on Qt: what it lets into a cell and the note it shows, the 8-bit text it shows,
// its own keys, and the focus it shares with the grid (an edit ends when the focus goes
// elsewhere, not to the menu bar); the found cell's text stays selected when the window is
// active again.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>

#include "CellInput.h"
#include "QtCp1252.h"
#include "QtEditorFixture.h"

namespace tavrel::test {
namespace {

class QtCellEditorTest : public QtEditorFixture {
protected:
    void SetUp() override {
        path = Table("t.csv", "A,B,C,\r\nA Coy,2,3,\r\n4,5,6,\r\n");
        Open(path);
        window->resize(900, 600);
    }
    std::string path;
};

TEST_F(QtCellEditorTest, ACommaOrALineBreakNeverEntersACell) {
    struct Case {
        const char* name;
        QString pasted;
        const char* text;
        bool note;
    };
    const Case cases[] = {
        {"SpreadsheetCellWithCrLf", "pasted\r\n", "pasted", false},
        {"TrailingLf", "pasted\n", "pasted", false},
        {"CommaLeftOut", "1,5", "15", true},
        {"LineBreakInside", "a\r\nb\r\n", "ab", true},
        {"PlainText", "plain", "plain", false},
    };
    for (const Case& c : cases) {
        Open(path);
        ClickCell(0, 0);
        Box().setFocus();
        Box().insert(c.pasted);  // what a paste does
        EXPECT_EQ(EditorText(), c.text) << c.name;
        EXPECT_EQ(Box().LastNote(), c.note ? QString(kCellRefusedNote) : QString()) << c.name;
        EditorKey(Qt::Key_Return);
        EXPECT_EQ(Cell(0, 0), c.text) << c.name;
    }
    ClickCell(1, 1);
    GridKey(Qt::Key_9);
    QTest::keyClicks(&Box(), ",1");
    EXPECT_EQ(EditorText(), "91");
    EXPECT_EQ(Box().LastNote(), kCellRefusedNote);
    EditorKey(Qt::Key_Return);
    Core().OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(path), "A,B,C,\r\nplain,2,3,\r\n4,91,6,\r\n");
}

// A cell read with a lone CR in it keeps it through an edit of another part of its text.
TEST_F(QtCellEditorTest, WhatACellAlreadyHoldsIsKept) {
    Open(Table("cr.csv", "A,\r\nx\ry,\r\n"));
    ClickCell(0, 0);
    Box().setFocus();
    Box().end(false);
    Box().insert("z");
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 0), "x\ryz");
}

TEST_F(QtCellEditorTest, EightBitTextIsShownInWindows1252AndStoredByteForByte) {
    Open(Table("b.csv", "N,\r\n\x80 \xe9t\xe9 \x81,\r\n"));
    ClickCell(0, 0);
    EXPECT_EQ(Box().text(), QString::fromUtf8("\u20AC \u00E9t\u00E9 \u0081"));
    EXPECT_EQ(Grid().model()->index(0, 0).data().toString(), Box().text());
    EditorKey(Qt::Key_Return);
    EXPECT_FALSE(Core().Document().Modified());
    EXPECT_EQ(Cell(0, 0), "\x80 \xe9t\xe9 \x81");

    // Pasted text outside the code page is held as "?", never as a wrong byte.
    Core().BeginEdit(0, 0);
    Box().setFocus();
    Box().selectAll();
    Box().insert(QString::fromUtf8("\u2603 snow \u20AC"));
    EXPECT_EQ(Box().text(), QString::fromUtf8("? snow \u20AC"));
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 0), "? snow \x80");
}

TEST_F(QtCellEditorTest, ALongCellGoesThroughTheEditorUncut) {
    const std::string longText(70000, 'L');
    Open(Table("long.csv", "A,\r\n" + longText + ",\r\n"));
    ClickCell(0, 0);
    EXPECT_EQ(Box().text().size(), 70000);
    EditorKey(Qt::Key_Return);
    EXPECT_FALSE(Core().Document().Modified());
    EXPECT_EQ(Cell(0, 0), longText);
}

// Once the focus is in the box, the keys are the box's own: none moves the edit or the
// selection, Ctrl+C copies the text rather than the row, Delete deletes a character.
TEST_F(QtCellEditorTest, KeysInTheEditorAreTheEditorsOwn) {
    ClickCell(1, 1);
    GridKey(Qt::Key_K);  // the focus is in the editor now
    ASSERT_TRUE(Box().hasFocus());
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_F3,
                              Qt::Key_Insert, Qt::Key_Tab}) {
        EditorKey(key);
        EXPECT_EQ(Core().Edit().editRow, 1) << key;
        EXPECT_EQ(Core().Edit().editColumn, 1) << key;
        EXPECT_EQ(Core().FirstSelectedRow(), 1) << key;
        EXPECT_TRUE(Box().hasFocus()) << key;
    }
    QTest::keyClicks(&Box(), "xy");
    Box().selectAll();
    EditorKey(Qt::Key_C, Qt::ControlModifier);  // copies the text, not the row
    EXPECT_EQ(QApplication::clipboard()->text(), Box().text());
    EditorKey(Qt::Key_Left);
    EditorKey(Qt::Key_Delete);  // deletes a character
    EXPECT_TRUE(Core().EditOpen());
    EXPECT_EQ(Core().Edit().editColumn, 1);
    EXPECT_EQ(Core().Table().RowCount(), 12) << "no row was deleted";
    EXPECT_FALSE(Core().Document().Modified());
}

TEST_F(QtCellEditorTest, TypingReplacesTheWholeTextAndTheCaretTakesOverOnceTheUserPlacesIt) {
    ClickCell(0, 0);
    EXPECT_EQ(Box().selectedText(), "A Coy");
    GridKey(Qt::Key_B);
    EXPECT_EQ(EditorText(), "b");
    EXPECT_TRUE(Box().hasFocus());
    EditorKey(Qt::Key_Escape);

    ClickCell(1, 0);  // "4": the user clicks into the box before its end, then types on the grid
    QTest::mouseClick(&Box(), Qt::LeftButton, Qt::NoModifier, QPoint(2, Box().height() / 2));
    Grid().setFocus();
    GridKey(Qt::Key_7);
    EXPECT_EQ(EditorText(), "74");
}

TEST_F(QtCellEditorTest, FocusMovingAwayFromGridAndEditorCommits) {
    ClickCell(0, 0);
    GridKey(Qt::Key_H);  // focus in the editor now
    Grid().setFocus();
    EXPECT_TRUE(Core().EditOpen()) << "grid and editor share an edit";
    Box().setFocus();
    EXPECT_TRUE(Core().EditOpen());
    QLineEdit elsewhere(window.get());
    elsewhere.show();
    elsewhere.setFocus();
    EXPECT_FALSE(Core().EditOpen());
    EXPECT_FALSE(Box().isVisible());
    EXPECT_EQ(Cell(0, 0), "h");

    // From the grid, too.
    ClickCell(1, 1);
    ASSERT_TRUE(Grid().hasFocus());
    GridKey(Qt::Key_Delete);  // empties the box; the focus goes to it
    Grid().setFocus();
    elsewhere.setFocus();
    EXPECT_FALSE(Core().EditOpen());
    EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(QtCellEditorTest, TheMenuBarTakingTheKeysLeavesTheEditOpen) {
    ClickCell(0, 0);
    GridKey(Qt::Key_Q);
    ASSERT_TRUE(Box().hasFocus());
    window->menuBar()->setFocus(Qt::MenuBarFocusReason);  // what Alt does
    EXPECT_TRUE(Core().EditOpen());
    EXPECT_EQ(Cell(0, 0), "A Coy");
    Box().setFocus(Qt::MenuBarFocusReason);  // Escape in the menu bar gives it back
    EditorKey(Qt::Key_Escape);
    EXPECT_FALSE(Core().EditOpen());
    EXPECT_EQ(Cell(0, 0), "A Coy") << "Escape cancelled the edit";
    EXPECT_FALSE(Core().Document().Modified());

    ClickCell(1, 1);  // the grid's focus to the menu bar and back: the edit and its selection
    window->menuBar()->setFocus(Qt::MenuBarFocusReason);
    Grid().setFocus(Qt::MenuBarFocusReason);
    EXPECT_TRUE(Core().EditOpen());
    GridKey(Qt::Key_W);
    EXPECT_EQ(EditorText(), "w");
}

// Whatever the focus did on the way, the first character typed replaces the cell's text.
TEST_F(QtCellEditorTest, AClickInAnInactiveWindowSelectsTheText) {
    ClickCell(1, 0);
    GridKey(Qt::Key_Z);  // the focus is in the editor, as after typing
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(Core().EditOpen()) << "another program took the focus: stored";
    EXPECT_EQ(Cell(1, 0), "z");

    ClickCell(0, 0);  // the window is not active yet
    // On X11 the line edit's own deferred work clears the selection of an edit begun while its
    // window was inactive, before the first key arrives; this stands in for it.
    Box().deselect();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    GridKey(Qt::Key_B);
    EXPECT_EQ(EditorText(), "b");
    EXPECT_EQ(Cell(0, 0), "A Coy");

    // Once the user has placed the caret, the typed character goes there.
    ClickCell(1, 0);
    QTest::mouseClick(&Box(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
    Grid().setFocus();
    GridKey(Qt::Key_7);
    EXPECT_EQ(EditorText(), "7z");
}

// The window is active again once the Find dialog has gone; the found cell's text stays selected
// in the editor, so the user sees that typing replaces it.
TEST_F(QtCellEditorTest, TheFoundTextStaysSelectedWhenTheWindowIsActiveAgain) {
    OnNextDialog([](QDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        combo->setEditText("coy");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    });
    GridKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Core().EditOpen());
    EXPECT_EQ(Core().Edit().editRow, 0);
    EXPECT_EQ(Box().selectedText(), "A Coy");
    // The window manager makes the window active again once the dialog has gone; and what the
    // platform sends when the window is deactivated and activated again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(20);
    EXPECT_EQ(Box().selectedText(), "A Coy");
    EXPECT_TRUE(Grid().hasFocus());
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window.get(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    QTest::qWait(20);
    EXPECT_EQ(Box().selectedText(), "A Coy");
    EXPECT_TRUE(Grid().hasFocus());
    GridKey(Qt::Key_X);
    EXPECT_EQ(EditorText(), "x");
}

}  // namespace
}  // namespace tavrel::test
