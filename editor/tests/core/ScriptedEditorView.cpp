/*
 * Answers the editor's view calls from plain fields a test can set and read. Cell rectangles come
 * from the attached editor's column widths, the fixed row height, topRow and scrollX. The cell
 * editor's box keeps its text, whether all of it is selected, and where the focus is, the way a
 * text box does. The Find, Replace and Go To dialogs each take the next entry from the front of
 * their queue, and a dialog met with an empty queue fails the test. Attach must come before any
 * call that measures columns, since those read the editor through its pointer.
 */
#include "ScriptedEditorView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrel::test {

// Adds up the widths of the columns before this one. With widths 110 and 50, column 2 starts at
// 160.
int ScriptedEditorView::ColumnLeft(int column) const {
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += editor_->Table().ColumnWidth(c);
    return left;
}

int ScriptedEditorView::TotalWidth() const {
    // The left edge of the column one past the last is the width of all columns.
    return ColumnLeft(editor_->Table().ColumnCount());
}

std::optional<Rect> ScriptedEditorView::CellRect(int row, int column) {
    const GridTable& table = editor_->Table();
    // Rows and columns outside the table have no rectangle.
    if (row < 0 || row >= table.RowCount() || !table.ColumnExists(column)) return std::nullopt;
    const int left = ColumnLeft(column) - scrollX;
    // Rows above topRow get a negative top, and columns scrolled past get a negative left.
    const int top = (row - topRow) * kRowHeight;
    return Rect{left, top, left + table.ColumnWidth(column), top + kRowHeight};
}

void ScriptedEditorView::EnsureRowVisible(int row) {
    // A page of at least one row keeps the arithmetic sound when the client area is shorter than a
    // row. With 10 rows a page and topRow 0, row 15 makes topRow 6, so the row is the last one
    // shown.
    const int page = std::max(1, RowsPerPage());
    if (row < topRow) {
        topRow = row;
    } else if (row >= topRow + page) {
        topRow = row - page + 1;
    }
}

void ScriptedEditorView::ScrollHorizontally(int dx) {
    // Scrolling stays between 0 and the table's width less the client width. The max with 0 keeps
    // that range valid when the table is narrower than the client area.
    scrollX = std::clamp(scrollX + dx, 0, std::max(0, TotalWidth() - clientWidth));
}

void ScriptedEditorView::ShowCellEditor(const Rect& rect, const std::string& text) {
    editorShown = true;
    editorRect = rect;
    editorText = text;
    // The box opens with its whole text selected, so the first character typed replaces it.
    editorAllSelected = true;
}

void ScriptedEditorView::HideCellEditor() {
    editorShown = false;
    // The focus returns to the grid only if the box had it.
    if (focus == Focus::EDITOR) focus = Focus::GRID;
}

void ScriptedEditorView::SetCellEditorText(const std::string& text) {
    editorText = text;
    // Text put there by the editor's logic is not selected.
    editorAllSelected = false;
}

void ScriptedEditorView::TypeIntoCellEditor(char character) {
    focus = Focus::EDITOR;
    TypeInEditor(std::string(1, character));
}

void ScriptedEditorView::TypeInEditor(const std::string& text) {
    // Typed text takes the place of a selected whole text; otherwise it goes at the end.
    if (editorAllSelected) editorText.clear();
    editorText += text;
    editorAllSelected = false;
}

std::optional<std::string> ScriptedEditorView::RunFindDialog(const FindDialogRequest& request) {
    // Records what the dialog offered; confirm is not kept.
    findRequests.push_back({request.entries, request.text, nullptr});
    if (findAnswers.empty()) {
        ADD_FAILURE() << "unexpected Find dialog";
        return std::nullopt;
    }
    const std::optional<std::vector<std::string>> answer = findAnswers.front();
    findAnswers.pop_front();
    if (!answer) return std::nullopt;
    for (const std::string& text : *answer) {
        // Returns the first text the editor's confirm accepts, as pressing OK until one is taken.
        if (request.confirm(text)) return text;
    }
    return std::nullopt;  // every text refused: the user gave up with Cancel
}

void ScriptedEditorView::RunReplaceDialog(const ReplaceDialogRequest& request) {
    ++replaceDialogs;
    if (replaceScripts.empty()) {
        ADD_FAILURE() << "unexpected Replace dialog";
        return;
    }
    // Copied out and popped before it runs, so a script that opens another Replace dialog meets
    // the next script in the queue.
    const auto script = replaceScripts.front();
    replaceScripts.pop_front();
    script(request);
}

std::optional<std::string> ScriptedEditorView::RunGoToDialog(const GoToDialogRequest& request) {
    ++goToDialogs;
    if (goToAnswers.empty()) {
        ADD_FAILURE() << "unexpected Go To dialog";
        return std::nullopt;
    }
    const std::optional<std::vector<std::string>> answer = goToAnswers.front();
    goToAnswers.pop_front();
    // A nullopt entry is Cancel.
    if (!answer) return std::nullopt;
    for (const std::string& text : *answer) {
        if (request.confirm(text)) return text;
    }
    return std::nullopt;
}

}  // namespace tavrel::test
