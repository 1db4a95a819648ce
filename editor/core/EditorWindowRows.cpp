// The row commands and Find: what they do to the table is the document's; here is what they do
// to the selection, the edit and the screen.
#include <algorithm>

#include "Cp1252.h"
#include "HostText.h"
#include "EditorWindow.h"
#include "FindText.h"
#include "RowCommands.h"

namespace tavrel {
namespace {

constexpr const char* kCommaNote = "A cell cannot hold a comma: nothing was pasted.";
constexpr const char* kOptions = "Options";
constexpr std::size_t kMaxEntryChars = 1023;

std::string HistoryKey(std::size_t i) {
    return "find" + std::to_string(i);
}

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

void EditorWindow::DeleteRow() {
    const int row = FirstSelectedRow();
    CommitEdit();
    if (row < 0) return;
    if (DeleteRowAt(document, row)) SetRowSelected(row, true);  // the row that moved up
}

void EditorWindow::UndoDeleteRow() {
    const int row = FirstSelectedRow();
    CommitEdit();
    if (document.deletedRows.empty()) return;
    SetRowSelected(row, false);
    SetRowSelected(RestoreDeletedRow(document), true);
}

// An open edit stays open, and its text, not yet stored, is not copied.
void EditorWindow::CopyRow() {
    const int row = FirstSelectedRow();
    if (row < 0) return;
    platform.SetClipboardText(base::Cp1252ToUtf8(RowClipboardText(document.Table(), row)));
}

void EditorWindow::CutRow() {
    const int row = FirstSelectedRow();
    CommitEdit();
    if (row < 0) return;
    CopyRow();
    DeleteRow();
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

// The dialog is modal, and the focus it takes would commit an open edit; not every platform
// moves the focus, so the edit is committed here first.
void EditorWindow::Find() {
    CommitEdit();
    FindDialogRequest request;
    for (std::size_t i = 0; i < kFindHistorySize; ++i) {
        const std::string entry = platform.ReadProfileString(setup.iniPath, kOptions,
                                                             HistoryKey(i), "", kMaxEntryChars);
        if (entry.empty()) continue;
        if (i == 0) request.text = entry;
        request.entries.push_back(entry);
    }
    const std::vector<std::string> entries = request.entries;
    request.confirm = [this, entries](const std::string& text) {
        return ConfirmFind(entries, text);
    };
    const std::optional<std::string> text = view.RunFindDialog(request);
    if (!text) return;
    findText = *text;
    FindAgain();
}

// The dialog's OK: an empty text is refused with a message (the dialog stays); any other goes to
// the top of the history, which keeps ten texts at most.
bool EditorWindow::ConfirmFind(const std::vector<std::string>& entries, const std::string& text) {
    if (text.empty()) {
        Message("You need to type in or select a string.");
        return false;
    }
    const std::vector<std::string> updated = UpdatedFindHistory(entries, text);
    for (std::size_t k = 0; k < updated.size(); ++k)
        platform.WriteProfileString(setup.iniPath, kOptions, HistoryKey(k), updated[k]);
    return true;
}

// From the cell after the one being edited, else from the start of the selected row.
void EditorWindow::FindAgain() {
    int row = std::max(FirstSelectedRow(), 0);
    int column = 0;
    if (editOpen) {
        row = edit.editRow;
        column = edit.editColumn + 1;
    }
    CommitEdit();
    const CellPosition found = FindNextCell(document.Table(), findText, row, column);
    if (found.Found()) {
        ShowFoundCell(found.row, found.column);
    } else {
        Message("String not found!");
    }
}

// The found row becomes the only selected row and the editor opens over the cell, its text
// selected; the keyboard focus stays where it is.
void EditorWindow::ShowFoundCell(int row, int column) {
    CommitEdit();
    SetRowSelected(-1, false);
    view.EnsureRowVisible(row);
    ScrollCellIntoView(row, column);
    BeginEdit(row, column);
    SetRowSelected(row, true);
    focusRow = anchorRow = row;
}

// The cell's right edge to the grid's right edge when it lies beyond it (so a cell wider than
// the grid shows its end), else its left edge to the grid's left edge when it lies before it.
void EditorWindow::ScrollCellIntoView(int row, int column) {
    const std::optional<Rect> cell = view.CellRect(row, column);
    if (!cell) return;
    const Rect client = view.GridClientRect();
    if (cell->right > client.right) {
        view.ScrollHorizontally(cell->right - client.right);
    } else if (cell->left < 0) {
        view.ScrollHorizontally(cell->left);
    }
}

}  // namespace tavrel
