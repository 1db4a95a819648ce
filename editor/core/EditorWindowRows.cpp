// The row commands and the history: what they do to the table is the document's; here is what
// they do to the selection, the edit and the screen.
#include <algorithm>

#include "Cp1252.h"
#include "HostText.h"
#include "EditorWindow.h"
#include "FindText.h"
#include "RowCommands.h"

namespace tavrel {
namespace {

constexpr const char* kCommaNote = "A cell cannot hold a comma: nothing was pasted.";

// Clipboard text (UTF-8) as the table's 8-bit text; characters the code page cannot hold
// become "?", as the platform writes them.
std::string ClipboardToCp1252(const std::string& text) {
    std::u16string wide;
    if (!base::Utf8ToUtf16(text, wide)) return text;
    return base::Utf16ToCp1252(wide);
}

}  // namespace

void EditorWindow::InsertBlankRow() {
    const int row = FirstSelectedRow();
    CommitEdit();
    if (row < 0) return;
    SetRowSelected(row, false);
    if (InsertBlankRowAt(document, row)) SetRowSelected(row, true);
}

std::vector<int> EditorWindow::SelectedRows() const {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(selection.Count()));
    const int count = document.Table().RowCount();
    for (const RowSelection::Range& range : selection.Ranges()) {
        for (int r = range.first; r <= range.last && r < count; ++r)
            rows.push_back(r);
    }
    return rows;
}

// Every selected row, in one step; the row that moves up into the first one's place is
// selected.
void EditorWindow::DeleteRow() {
    const std::vector<int> rows = SelectedRows();
    CommitEdit();
    if (rows.empty()) return;
    if (DeleteRowsAt(document, rows, "Delete Row")) SetRowSelected(rows.front(), true);
}

void EditorWindow::UndoDeleteRow() {
    const int row = FirstSelectedRow();
    CommitEdit();
    if (document.deletedRows.empty()) return;
    SetRowSelected(row, false);
    SetRowSelected(RestoreDeletedRow(document), true);
}

// Every selected row, a line each in table order. An open edit stays open, and its text, not yet
// stored, is not copied.
void EditorWindow::CopyRow() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    platform.SetClipboardText(base::Cp1252ToUtf8(RowsClipboardText(document.Table(), rows)));
}

void EditorWindow::CutRow() {
    const std::vector<int> rows = SelectedRows();
    CommitEdit();
    if (rows.empty()) return;
    platform.SetClipboardText(base::Cp1252ToUtf8(RowsClipboardText(document.Table(), rows)));
    if (DeleteRowsAt(document, rows, "Cut Row")) SetRowSelected(rows.front(), true);
}

void EditorWindow::Undo() {
    CommitEdit();
    const TableStep* step = document.History().NextUndo();
    if (step && document.Undo()) ShowStep(step);
}

void EditorWindow::Redo() {
    CommitEdit();
    const TableStep* step = document.History().NextRedo();
    if (step && document.Redo()) ShowStep(step);
}

// Ctrl+Z: the open table's own history first; when it has nothing to take back, the rows
// deleted so far, from this table or an earlier one.
void EditorWindow::UndoKey() {
    CommitEdit();
    if (document.History().CanUndo()) {
        Undo();
    } else {
        UndoDeleteRow();
    }
}

// The rows a step touched become the selected rows, the first of them scrolled into view.
void EditorWindow::ShowStep(const TableStep* step) {
    selection.Clear();
    std::vector<RowSelection::Range> ranges;
    ranges.reserve(step->touched.size());
    for (const TableStep::Rows& rows : step->touched)
        ranges.push_back({rows.first, rows.last});
    selection.SetAll(ranges);
    view.RowsSelectionChanged(-1, -1);
    if (ranges.empty()) return;
    focusRow = anchorRow = ranges.front().first;
    view.EnsureRowVisible(focusRow);
}

// The pasted rows land above the selected row and become the selected rows; the row they push
// down is no longer selected.
void EditorWindow::PasteRow() {
    const int row = FirstSelectedRow();
    CommitEdit();
    if (row < 0) return;
    const std::optional<std::string> text = platform.ClipboardText();
    if (!text) return;  // no text on the clipboard
    SetRowSelected(row, false);
    const PasteResult pasted = PasteRowsAt(document, row, ClipboardToCp1252(*text));
    if (pasted.comma) {
        SetRowSelected(row, true);
        ShowNote(kCommaNote, row);
        return;
    }
    if (pasted.rows == 0) {
        SetRowSelected(row, true);
        return;
    }
    SelectRows(row, row + pasted.rows - 1);
}

void EditorWindow::SelectRows(int first, int last) {
    const int rows = document.Table().RowCount();
    if (first < 0 || last >= rows || first > last) return;
    SetSelection(first, last, true);
}

void EditorWindow::ShowNote(const std::string& text, int row) {
    lastNote = text;
    view.ShowNote(text, row);
}

}  // namespace tavrel
