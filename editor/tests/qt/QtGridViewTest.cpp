// The grid on Qt: the table's column widths, the rows the core holds selected as painted, tooltips,
// clicks and their modifiers as the core gets them, and the scrolling the core asks for (whole
// rows from the top, cells brought into view, the cell editor following its cell).
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolTip>

#include "QtEditorFixture.h"
#include "QtGeometry.h"

namespace tavrel::test {
namespace {

// Five columns and four data rows: with the blank margin, 15 columns and 14 rows.
const std::string kTable =
    "A,B,C,D,E,\r\n"
    "1a,1b,1c,1d,1e,\r\n"
    "2a,2b,2c,2d,2e,\r\n"
    "3a,3b,3c,3d,3e,\r\n"
    "4a,4b,4c,4d,4e,\r\n";
constexpr int kRows = 14;
constexpr int kColumns = 15;

class QtGridViewTest : public QtEditorFixture {
protected:
    void SetUp() override {
        Open(Table("t.csv", kTable));
        window->resize(900, 600);  // every row on one page
        QCoreApplication::processEvents();
    }
};

// A big table in a small window, the first page on screen.
class QtGridScrollTest : public QtEditorFixture {
protected:
    void SetUp() override {
        std::string big = "A,B,C,D,E,F,G,H,I,J,K,L,\r\n";
        for (int r = 0; r < 200; ++r)
            big += std::to_string(r) + ",b,c,d,e,f,g,h,i,j,k,l,\r\n";
        Open(Table("big.csv", big));
        window->resize(300, 330);  // a page a little more than whole rows
        QCoreApplication::processEvents();
    }
    // The top of the first row on screen; 0 when it is whole.
    int TopRowTop() { return Grid().CellRect(Grid().rowAt(0), 0).top(); }
};

TEST_F(QtGridViewTest, TheColumnsAreAsWideAsTheTableSays) {
    ASSERT_EQ(Grid().model()->columnCount(), 15);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(Grid().columnWidth(c), std::max(1, Core().Table().ColumnWidth(c))) << c;
    }
    // A column with no title and no text is 0 pixels wide in the table and shown 1 pixel wide,
    // so that a header of many empty fields paints only the cells on screen.
    Core().LoadTable(Table("gap.csv", "A,,C,\r\n1,,3,\r\n"));
    EXPECT_EQ(Core().Table().ColumnWidth(1), 0);
    EXPECT_EQ(Grid().columnWidth(1), 1);
    EXPECT_EQ(Grid().columnWidth(0), Core().Table().ColumnWidth(0));

    // Every column of a wide table gets its width.
    std::string header;
    for (int c = 0; c < 3000; ++c)
        header += std::string(1 + c % 20, 'm') + ",";
    Core().LoadTable(Table("wide.csv", header + "\r\n"));
    ASSERT_EQ(Grid().model()->columnCount(), 3010);
    int sum = 0;
    for (int c = 0; c < 3010; ++c) {
        ASSERT_EQ(Grid().columnWidth(c), Core().Table().ColumnWidth(c)) << c;
        sum += Core().Table().ColumnWidth(c);
    }
    EXPECT_EQ(Grid().horizontalHeader()->length(), sum);
    EXPECT_EQ(Grid().model()->headerData(2, Qt::Horizontal).toString(), "mmm");
}

// The rows the core holds selected are painted in the selection's colour, whoever selected them.
TEST_F(QtGridViewTest, TheCoresSelectionIsPainted) {
    const auto background = [this](int row) {
        const QImage image = Grid().viewport()->grab().toImage();
        return image.pixelColor(Grid().CellRect(row, 7).center());  // a blank margin column
    };
    const QColor plain = background(0);
    Core().SetRowSelected(1, true);
    Core().SetRowSelected(3, true);
    const QColor selected = background(1);
    EXPECT_NE(selected, plain);
    EXPECT_EQ(selected, Grid().palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(background(3), selected);
    EXPECT_EQ(background(2), plain);
    EXPECT_EQ(background(0), plain);

    // By clicks: a click selects one row as in a list, Ctrl adds one, Shift takes the range.
    ClickCell(5, 0);
    EXPECT_EQ(background(1), plain);
    EXPECT_EQ(background(5), selected);
    ClickCell(8, 0, Qt::ControlModifier);
    EXPECT_EQ(background(8), selected);
    EXPECT_EQ(background(7), plain);
    ClickCell(10, 0, Qt::ShiftModifier);
    for (int row = 8; row <= 10; ++row)
        EXPECT_EQ(background(row), selected) << row;
    EXPECT_EQ(background(5), plain);
    EXPECT_EQ(Core().Selection().Count(), 3);
    // Ctrl on a selected row takes it out, and opens no editor there.
    ClickCell(9, 2, Qt::ControlModifier);
    EXPECT_EQ(background(9), plain);
    EXPECT_FALSE(Core().EditOpen());
    EXPECT_FALSE(Box().isVisible());
    // The grid itself selects nothing: it paints only the core's selection.
    EXPECT_TRUE(Grid().selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(QtGridViewTest, TooltipsOnlyForCellsWhoseTextDoesNotFit) {
    Core().LoadTable(Table("tips.csv", "A,B,\r\n" + std::string(60, 'W') + ",x,\r\n"));
    Grid().horizontalHeader()->resizeSection(0, 40);
    const auto tipAt = [this](int row, int column) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = Grid().CellRect(row, column).center();
        QHelpEvent help(QEvent::ToolTip, at, Grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(0, 0), QString(60, 'W'));
    EXPECT_EQ(tipAt(0, 1), QString());
    QToolTip::hideText();
}

TEST_F(QtGridViewTest, AClickBelowTheLastRowCommitsOpensNothingAndClearsTheSelection) {
    ClickCell(1, 0);
    GridKey(Qt::Key_M);
    const QRect last = Grid().CellRect(kRows - 1, 0);
    const QPoint below(last.center().x(), last.bottom() + 5);
    ASSERT_LT(below.y(), Grid().viewport()->height()) << "the window is too small for this test";
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_FALSE(Core().EditOpen());
    EXPECT_FALSE(Box().isVisible());
    EXPECT_EQ(Cell(1, 0), "m");
    EXPECT_TRUE(Core().Document().Modified());
    EXPECT_EQ(Core().FirstSelectedRow(), -1);
}

TEST_F(QtGridViewTest, AClickOnACellOpensTheEditorOverIt) {
    ClickCell(0, 0);
    GridKey(Qt::Key_P);
    ClickCell(2, 3);
    EXPECT_EQ(Cell(0, 0), "p");
    EXPECT_EQ(Core().Edit().editRow, 2);
    EXPECT_EQ(Core().Edit().editColumn, 3);
    EXPECT_EQ(EditorText(), "3d");
    EXPECT_EQ(Box().selectedText(), "3d");
    EXPECT_TRUE(Box().isVisible());
    EXPECT_EQ(Box().geometry(), Grid().CellRect(2, 3).adjusted(-1, -1, 1, 1));
    EXPECT_TRUE(Grid().hasFocus()) << "the keys stay with the grid until one types";
}

TEST_F(QtGridViewTest, TheEditorFollowsItsCellWhenTheGridScrollsOrAColumnResizes) {
    ClickCell(1, 2);
    Grid().horizontalHeader()->resizeSection(0, 200);
    EXPECT_EQ(Box().geometry(), Grid().CellRect(1, 2).adjusted(-1, -1, 1, 1));
    Grid().horizontalScrollBar()->setValue(30);
    EXPECT_EQ(Box().geometry(), Grid().CellRect(1, 2).adjusted(-1, -1, 1, 1));
    EXPECT_EQ(Core().Edit().editRect, desktop::FromQRect(Grid().CellRect(1, 2)));
}

TEST_F(QtGridViewTest, RightScrollsTheNextColumnIntoViewAndStopsAtTheLastColumn) {
    window->resize(500, 400);
    QCoreApplication::processEvents();
    ClickCell(0, 0);
    for (int c = 1; c < kColumns; ++c) {
        GridKey(Qt::Key_Right);
        ASSERT_EQ(Core().Edit().editColumn, c);
        const QRect cell = Grid().CellRect(0, c);
        EXPECT_LE(cell.right(), Grid().viewport()->rect().right()) << c;
        EXPECT_GE(cell.left(), 0) << c;
        EXPECT_EQ(Box().geometry(), cell.adjusted(-1, -1, 1, 1)) << c;
    }
    EXPECT_GT(Grid().horizontalScrollBar()->value(), 0);
    GridKey(Qt::Key_Right);
    EXPECT_EQ(Core().Edit().editColumn, kColumns - 1);
    for (int c = kColumns - 2; c >= 0; --c) {
        GridKey(Qt::Key_Left);
        EXPECT_GE(Grid().CellRect(0, c).left(), 0) << c;
    }
    EXPECT_EQ(Grid().horizontalScrollBar()->value(), 0);
}

TEST_F(QtGridScrollTest, PageDownGoesToTheBottomOfThePageThenAPageFurther) {
    const int page = Grid().RowsPerPage();
    ASSERT_GT(page, 3);
    EXPECT_EQ(window->RowsPerPage(), page);
    ClickCell(0, 0);
    GridKey(Qt::Key_PageDown);
    EXPECT_EQ(Core().FirstSelectedRow(), page - 1);
    EXPECT_FALSE(Core().EditOpen());
    GridKey(Qt::Key_PageDown);
    EXPECT_EQ(Core().FirstSelectedRow(), 2 * (page - 1));
    EXPECT_EQ(window->TopRow(), Grid().rowAt(0));
    GridKey(Qt::Key_PageUp);
    EXPECT_EQ(Core().FirstSelectedRow(), Grid().rowAt(0));
    GridKey(Qt::Key_End);
    EXPECT_EQ(Core().FirstSelectedRow(), 209);
    EXPECT_LE(Grid().CellRect(209, 0).bottom(), Grid().viewport()->height());
}

TEST_F(QtGridScrollTest, EnterBringsTheNextCellIntoView) {
    const int last = Grid().rowAt(0) + Grid().RowsPerPage() - 1;  // the last whole row on screen
    ClickCell(last, 1);
    for (int i = 0; i < 3; ++i) {
        EditorKey(Qt::Key_Return);
        const QRect cell = Grid().CellRect(last + 1 + i, 1);
        EXPECT_GE(cell.top(), 0) << i;
        EXPECT_LE(cell.bottom(), Grid().viewport()->height()) << i;
        EXPECT_EQ(Box().geometry(), cell.adjusted(-1, -1, 1, 1));
        EXPECT_TRUE(Box().hasFocus());
    }
}

// A list shows whole rows from the top, also at the end of its scroll range.
TEST_F(QtGridScrollTest, EndShowsWholeRowsFromTheTop) {
    ASSERT_NE(Grid().viewport()->height() % Grid().rowHeight(0), 0) << "the page must not fit rows";
    ClickCell(0, 0);
    EditorKey(Qt::Key_Escape);
    GridKey(Qt::Key_End);
    EXPECT_EQ(TopRowTop(), 0);
    EXPECT_LE(Grid().CellRect(209, 0).bottom(), Grid().viewport()->height())
        << "the last row whole too";
    Grid().verticalScrollBar()->setValue(Grid().verticalScrollBar()->maximum());
    EXPECT_EQ(TopRowTop(), 0) << "the scroll bar at its end";
}

TEST_F(QtGridScrollTest, ANewTableStartsAtItsTopLeft) {
    Grid().verticalScrollBar()->setValue(150);
    Grid().horizontalScrollBar()->setValue(Grid().horizontalScrollBar()->maximum());
    ASSERT_GT(Grid().horizontalScrollBar()->value(), 0);
    platform.script.files = {Table("other.csv", ReadFile(Folder() + "big.csv"))};
    Core().OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Grid().verticalScrollBar()->value(), 0);
    EXPECT_EQ(Grid().horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Grid().rowAt(0), 0);
    EXPECT_EQ(window->windowTitle(), QString::fromStdString("Tavrel - " + Folder() + "other.csv"));
}

// Find scrolls the found cell into view: its right edge to the grid's when it lies beyond it,
// else its left edge to the grid's.
TEST_F(QtEditorFixture, AFoundCellIsScrolledIntoView) {
    // 30 columns of about 80 pixels, 300 rows; the needle far right and far down.
    std::string big;
    for (int c = 0; c < 30; ++c)
        big += "Column" + std::to_string(10 + c) + ",";
    big += "\r\n";
    for (int r = 0; r < 300; ++r) {
        for (int c = 0; c < 30; ++c)
            big += r == 250 && c == 25 ? "needle," : "a,";
        big += "\r\n";
    }
    Open(Table("big.csv", big));
    window->resize(500, 300);
    QCoreApplication::processEvents();  // the grid takes its new size
    const auto find = [this](const char* text) {
        OnNextDialog([text](QDialog& dialog) {
            auto* combo = dialog.findChild<QComboBox*>();
            ASSERT_NE(combo, nullptr);
            combo->setEditText(text);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);  // the default button
        });
        Core().OnCommand(ID_FIND);
    };
    find("needle");
    ASSERT_EQ(Core().Edit().editRow, 250);
    ASSERT_EQ(Core().Edit().editColumn, 25);
    const QRect cell = Grid().CellRect(250, 25);
    EXPECT_GE(cell.top(), 0);
    EXPECT_LE(cell.bottom(), Grid().viewport()->height());
    EXPECT_EQ(cell.right(), Grid().viewport()->rect().right()) << "right edges meet";
    EXPECT_EQ(Box().geometry(), cell.adjusted(-1, -1, 1, 1));

    find("a");  // column 0 lies left of the view now
    ASSERT_EQ(Core().Edit().editColumn, 0);
    EXPECT_EQ(Grid().CellRect(250, 0).left(), 0);
}

}  // namespace
}  // namespace tavrel::test
