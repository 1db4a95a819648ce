// The cell editor and the grid's own input: opening the editor over a cell, storing its text,
// and what keys, clicks, scrolling and the focus do to it and to the selection.
#include <algorithm>

#include "EditorWindow.h"
#include "TableSteps.h"

namespace tavrel {
namespace {

// The character a key types into an open edit from the grid, or 0: letters by Shift and Caps
// Lock, digits, the space bar, and the signs of a number ("-", "+", ".").
char TypedCharacter(const KeyPress& key, bool capsLock) {
    switch (key.key) {
        case Key::LETTER: {
            const bool upper = key.shift || capsLock;
            return static_cast<char>((upper ? 'A' : 'a') + (key.character - 'A'));
        }
        case Key::DIGIT:
            return key.character;
        case Key::SPACE:
            return ' ';
        case Key::MINUS:
            return '-';
        case Key::PLUS:
            return '+';
        case Key::PERIOD:
            return '.';
        default:
            return 0;
    }
}

}  // namespace

void EditorWindow::BeginEdit(int row, int column) {
    const GridTable& table = document.Table();
    if (row < 0 || row >= table.RowCount() || !table.ColumnExists(column)) return;
    const std::optional<Rect> cell = view.CellRect(row, column);
    edit.editColumn = column;
    edit.editRow = row;
    edit.editRect = cell.value_or(Rect{});
    edit.editOriginalText = std::string(table.Cell(row, column));
    editOpen = true;
    lastColumn = column;
    // One pixel wider on every side than the cell's text area.
    view.ShowCellEditor(edit.editRect.Grown(1), edit.editOriginalText);
}

void EditorWindow::CommitEdit() {
    if (editOpen) {
        const std::string text = view.CellEditorText();
        const int row = edit.editRow;
        const int column = edit.editColumn;
        // The edit ends before anything else happens, so a focus change on the way cannot
        // commit it twice.
        edit.editRow = edit.editColumn = -1;
        HideEditor();
        const std::string_view before = document.Table().Cell(row, column);
        if (row >= 0 && column >= 0 && before != text) {
            auto step = std::make_unique<CellsStep>("Cell Edit");
            step->Add(row, column, before, text);
            document.Apply(std::move(step));
        }
    }
    edit.editRow = edit.editColumn = -1;
}

// Escape and the close box: the cell keeps its text.
void EditorWindow::CancelEdit() {
    view.SetCellEditorText(edit.editOriginalText);
    CommitEdit();
}

void EditorWindow::HideEditor() {
    editOpen = false;
    view.HideCellEditor();  // the keys go back to the grid
}

void EditorWindow::SetRowSelected(int row, bool selected) {
    const int rows = document.Table().RowCount();
    if (row < 0) {
        if (selected) {
            SetSelection(0, rows - 1, true);
        } else if (!selection.Empty()) {
            selection.Clear();
            view.RowsSelectionChanged(-1, -1);
        }
        return;
    }
    if (row >= rows) return;
    SetSelection(row, row, selected);
}

void EditorWindow::SetSelection(int first, int last, bool selected) {
    if (first > last) return;
    selection.Set(first, last, selected);
    view.RowsSelectionChanged(first, last);
}

// Enter: store the text and open the cell below, scrolled into view, with the focus in the
// editor; the selected row stays where it was. On the last row there is no cell below: the edit
// just ends.
void EditorWindow::OnDefaultAction() {
    if (!editOpen) return;
    const int row = edit.editRow + 1;
    const int column = edit.editColumn;
    CommitEdit();
    if (row >= document.Table().RowCount()) return;
    view.EnsureRowVisible(row);
    BeginEdit(row, column);
    view.FocusCellEditor();
}

void EditorWindow::OnCancelAction() {
    const BusyScope scope(busy);
    if (editOpen) {
        CancelEdit();
    } else if (CloseEditor()) {
        view.EndWindow();
    }
}

// The grid's own handling first (it selects as a list does), then the edit: a click on a cell
// opens the editor there, unless it took the row out of the selection (Ctrl).
void EditorWindow::OnGridClick(int row, int column, bool shift, bool ctrl) {
    SelectByClick(row, shift, ctrl);
    CommitEdit();
    if (row >= 0 && column >= 0 && selection.IsSelected(row)) BeginEdit(row, column);
}

void EditorWindow::SelectByClick(int row, bool shift, bool ctrl) {
    if (row < 0 || row >= document.Table().RowCount()) {
        if (!shift && !ctrl) SetRowSelected(-1, false);  // a click on no row clears it
        return;
    }
    if (shift && anchorRow >= 0) {
        if (!ctrl) SetRowSelected(-1, false);
        SetSelection(std::min(anchorRow, row), std::max(anchorRow, row), true);
    } else if (ctrl) {
        SetSelection(row, row, !selection.IsSelected(row));
        anchorRow = row;
    } else {
        SetRowSelected(-1, false);
        SetSelection(row, row, true);
        anchorRow = row;
    }
    focusRow = row;
}

// The editor follows its cell when the grid scrolls or a column changes width; a cell no longer
// on the grid ends the edit.
void EditorWindow::OnGridLayoutChanged() {
    if (!editOpen) return;
    const std::optional<Rect> cell = view.CellRect(edit.editRow, edit.editColumn);
    if (!cell) {
        CommitEdit();
        return;
    }
    if (*cell != edit.editRect) {
        edit.editRect = *cell;
        view.MoveCellEditor(cell->Grown(1));
    }
}

void EditorWindow::OnFocusLeft() {
    CommitEdit();
}

// Left and Right move the edit one column, scrolling just far enough to show the new cell.
void EditorWindow::MoveEditSideways(int column) {
    const int row = edit.editRow;
    const bool left = column < edit.editColumn;
    CommitEdit();
    const std::optional<Rect> cell = view.CellRect(row, column);
    const Rect client = view.GridClientRect();
    if (cell && left && cell->left < 0) view.ScrollHorizontally(cell->left);
    if (cell && !left && cell->right > client.right) {
        view.ScrollHorizontally(cell->right - client.right);
    }
    BeginEdit(row, column);
}

void EditorWindow::MoveEditVertically(int row) {
    const int column = edit.editColumn;
    CommitEdit();
    view.EnsureRowVisible(row);
    BeginEdit(row, column);
}

// The list's movement of the selection: Up and Down one row, Home and End to the first and last
// row, Page Up and Page Down to the top and bottom row of the page shown, then a page further.
// The row becomes the only selected row; with Shift the rows from the anchor to it; with Ctrl
// only the row the keys move from changes.
bool EditorWindow::NavigateRows(const KeyPress& key) {
    const int rows = document.Table().RowCount();
    if (rows == 0) return true;
    const int row = focusRow;
    const int page = std::max(1, view.RowsPerPage());
    const int top = std::clamp(view.TopRow(), 0, rows - 1);
    const int bottom = std::min(rows - 1, top + page - 1);
    const bool onPage = row >= top && row <= bottom;
    int target = row;
    switch (key.key) {
        case Key::HOME:
            target = 0;
            break;
        case Key::END:
            target = rows - 1;
            break;
        case Key::PAGE_UP:
            target = !onPage || row > top ? top : std::max(0, row - (page - 1));
            break;
        case Key::PAGE_DOWN:
            target = !onPage || row < bottom ? bottom : std::min(rows - 1, row + (page - 1));
            break;
        case Key::UP:
            target = std::max(0, row - 1);
            break;
        case Key::DOWN:
            target = std::min(rows - 1, row + 1);
            break;
        default:
            return false;
    }
    focusRow = target;
    if (key.shift && anchorRow >= 0) {
        if (!key.ctrl) SetRowSelected(-1, false);
        SetSelection(std::min(anchorRow, target), std::max(anchorRow, target), true);
    } else if (!key.ctrl) {
        SetRowSelected(-1, false);
        SetSelection(target, target, true);
        anchorRow = target;
    }
    view.EnsureRowVisible(target);
    return true;
}

// The grid's keys: each does what the editor gives it to do, then the row keys move the
// selection as in a list.
void EditorWindow::OnGridKey(const KeyPress& key) {
    switch (key.key) {
        case Key::HOME:
        case Key::END:
        case Key::PAGE_UP:
        case Key::PAGE_DOWN:
            CommitEdit();
            NavigateRows(key);
            return;
        case Key::UP:
        case Key::DOWN: {
            const int row = edit.editRow + (key.key == Key::UP ? -1 : 1);
            if (editOpen && row >= 0 && row < document.Table().RowCount()) {
                MoveEditVertically(row);
            }
            NavigateRows(key);
            return;
        }
        case Key::LEFT:
            if (editOpen && edit.editColumn - 1 >= 0) MoveEditSideways(edit.editColumn - 1);
            return;
        case Key::RIGHT:
            if (editOpen && edit.editColumn + 1 < document.state.columnCount) {
                MoveEditSideways(edit.editColumn + 1);
            }
            return;
        case Key::DELETE_KEY:
            if (editOpen) {  // only the editor's text goes; the cell changes at the commit
                view.SetCellEditorText("");
                view.FocusCellEditor();
                return;
            }
            break;
        case Key::ENTER:
            OnDefaultAction();
            return;
        case Key::ESCAPE:
            OnCancelAction();
            return;
        default:
            break;
    }
    if (const int command = CommandForKey(key)) {
        if (command == ID_EDIT_UNDO) {
            const BusyScope scope(busy);
            UndoKey();  // Undo, or Undo Delete Row when the table has nothing to take back
        } else {
            OnCommand(command);
        }
        return;
    }
    if (!editOpen) return;
    if (const char typed = TypedCharacter(key, platform.CapsLockOn())) {
        view.TypeIntoCellEditor(typed);
    }
}

}  // namespace tavrel
