// The editor's grid on Qt: a table view that looks like a report-style list. Full rows show as
// selected, several at a time, as the editor's logic holds them; the column titles and widths
// come from the table. Keys, clicks, scrolling and focus changes are reported to the editor's
// logic (EditorWindow), which decides what they do; the view moves no selection of its own.
#pragma once

#include <QTableView>

namespace desktop {
class QtPlatform;
}

namespace tavrel {

class EditorWindow;
class QtCellEditor;
class QtGridModel;
struct KeyPress;

class QtGridView : public QTableView {
    Q_OBJECT

public:
    QtGridView(QtGridModel& model, EditorWindow& editor, desktop::QtPlatform& platform,
               QWidget* parent = nullptr);

    void SetCellEditor(QtCellEditor* cellEditor) { cellEditor_ = cellEditor; }

    // The rectangle of a cell's text area in viewport coordinates; null when the cell does not
    // exist.
    QRect CellRect(int row, int column) const;
    // Scrolls vertically, only as far as needed, so that the row is wholly visible.
    void EnsureRowVisible(int row);
    // Scrolls the columns by dx pixels; negative dx scrolls toward column 0.
    void ScrollHorizontally(int dx);
    // Rows wholly visible in the viewport.
    int RowsPerPage() const;
    // Draws rows first..last again (their selection changed); -1 and -1 for all.
    void RepaintRows(int first, int last);

    // The key as the editor's logic takes it; false for a key it has no name for.
    static KeyPress Translate(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    bool focusNextPrevChild(bool next) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void ApplyColumnWidths();
    int ShownWidth(int column) const;
    void KeepTopRowWhole();

    QtGridModel& model_;
    EditorWindow& editor_;
    desktop::QtPlatform& platform_;
    QtCellEditor* cellEditor_ = nullptr;
};

}  // namespace tavrel
