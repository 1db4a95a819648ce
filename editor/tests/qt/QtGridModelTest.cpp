// The grid's Qt model by the book, and the 8-bit text it shows.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "QtCp1252.h"
#include "QtGridModel.h"
#include "RowCommands.h"
#include "TableSteps.h"

namespace tavrel {
namespace {

TEST(QtGridModelTest, PassesTheModelTesterThroughEveryChange) {
    TableDocument document;
    QtGridModel model(document);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Reset gives 4 rows; then the two inserts make 6, the delete 5, the paste 7, the next delete
    // 6 and the restore 7, so the row count checked at the end is 7 after the final Undo.
    document.Reset([](GridTable& t) {
        for (int c = 0; c < 3; ++c)
            t.InsertColumn(c, "C" + std::to_string(c), 110);
        for (int r = 0; r < 4; ++r)
            t.InsertRow(r);
    });
    auto cell = std::make_unique<CellsStep>("Cell Edit");
    // Cell (1,2) is shifted by the later inserts and deletes and ends back at row 1, where the end
    // of the test reads "x".
    cell->Add(1, 2, "", "x");
    document.Apply(std::move(cell));
    ASSERT_TRUE(InsertBlankRowAt(document, 0));
    ASSERT_TRUE(InsertBlankRowAt(document, 4));
    ASSERT_TRUE(DeleteRowAt(document, 0));
    // Row 50 is past the end, so DeleteRowAt returns false and the tester sees no signal at all.
    ASSERT_FALSE(DeleteRowAt(document, 50));
    // "a\tb\nc\n" is two rows, a|b and c, pasted at row 2; after the delete at 0 and the restore
    // they sit at rows 2 and 3, so (2,1) reads "b".
    ASSERT_EQ(PasteRowsAt(document, 2, "a\tb\nc\n").rows, 2);
    ASSERT_TRUE(DeleteRowAt(document, 0));
    // Brings back the row deleted from index 0 just before; the test expects it to report 0.
    ASSERT_EQ(RestoreDeletedRow(document), 0);
    // Rows at many places at once, and back: the model starts over each time.
    ASSERT_TRUE(DeleteRowsAt(document, {1, 3, 5}));
    // Undo, Redo and Undo again leave the three rows in place, back at 7.
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Redo());
    ASSERT_TRUE(document.Undo());
    auto cells = std::make_unique<CellsStep>("Replace All");
    cells->Add(0, 1, "", "y");
    cells->Add(9, 1, "", "z");  // past the table's end: not stored, not named
    document.Apply(std::move(cells));
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "x");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "b");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "y");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "C1");
    // The model offers no editing of its own; cells change only through the document.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(QtGridModelTest, AHugeCellShowsItsStartOnly) {
    TableDocument document;
    QtGridModel model(document);
    // Three times the limit, so both the cell text and the header title must be cut to
    // kShownBytes.
    const std::string huge(QtGridModel::kShownBytes * 3, 'h');
    document.Reset([&](GridTable& t) {
        t.InsertColumn(0, huge, 110);
        t.InsertRow(0);
        t.SetCell(0, 0, huge);
    });
    EXPECT_EQ(model.data(model.index(0, 0)).toString().size(), QtGridModel::kShownBytes);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().size(), QtGridModel::kShownBytes);
    EXPECT_EQ(document.Table().Cell(0, 0), huge) << "the table keeps all of it";
}

TEST(QtCp1252Test, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    // Every byte from 0 to 255 appears once, so the round trip covers the whole code page.
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    const QString text = desktop::FromCp1252(bytes);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x81], QChar(0x0081));  // undefined bytes stand for themselves
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_TRUE(desktop::FitsCp1252(text));
    EXPECT_EQ(desktop::ToCp1252(text), bytes);
}

TEST(QtCp1252Test, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    const QString text = QString::fromUtf8("A\u20AC \u2603 \U0001F600 \u0100z");
    EXPECT_FALSE(desktop::FitsCp1252(text));
    // Each character outside the code page becomes a single '?', the emoji's surrogate pair
    // included, while the euro sign maps back to its byte 0x80.
    EXPECT_EQ(desktop::ToCp1252(text), "A\x80 ? ? ?z");
}

}  // namespace
}  // namespace tavrel
