// What the editor's logic asks of the screen: the grid's geometry and scrolling, the cell editor,
// notes, the dialogs and the problems list.
#include "Cp1252.h"
#include "WinAboutBox.h"
#include "WinEditorWindow.h"
#include "WinFindDialog.h"
#include "WinGoToDialog.h"
#include "WinReplaceDialog.h"
#include "WinText.h"

namespace tavrel {

std::optional<Rect> WinEditorWindow::CellRect(int row, int column) {
    return grid_.CellRect(row, column);
}

Rect WinEditorWindow::GridClientRect() {
    return grid_.ClientRect();
}

void WinEditorWindow::EnsureRowVisible(int row) {
    grid_.EnsureRowVisible(row);
}

void WinEditorWindow::ScrollHorizontally(int dx) {
    grid_.ScrollHorizontally(dx);
}

void WinEditorWindow::ScrollToStart() {
    grid_.ScrollToStart();
}

int WinEditorWindow::TopRow() {
    return grid_.TopRow();
}

int WinEditorWindow::RowsPerPage() {
    return grid_.RowsPerPage();
}

// RepaintRows redraws only the rows on screen within first..last; a negative bound redraws the
// whole list.
void WinEditorWindow::RowsSelectionChanged(int first, int last) {
    grid_.RepaintRows(first, last);
}

void WinEditorWindow::FocusGrid() {
    grid_.List().Focus();
}

// The header's height goes with the rectangle so that the part of the box under the header is not
// drawn.
void WinEditorWindow::ShowCellEditor(const Rect& rect, const std::string& text) {
    cellEditor_.Open(rect, grid_.RowsTop(), text);
}

void WinEditorWindow::MoveCellEditor(const Rect& rect) {
    cellEditor_.MoveTo(rect, grid_.RowsTop());
}

void WinEditorWindow::HideCellEditor() {
    cellEditor_.Close();
}

std::string WinEditorWindow::CellEditorText() {
    return cellEditor_.CellText();
}

void WinEditorWindow::SetCellEditorText(const std::string& text) {
    cellEditor_.SetCellText(text);
}

// The logic types a Windows-1252 byte, which is mapped to its UTF-16 character for the box. The
// unsigned char cast keeps bytes above 127 from turning negative.
void WinEditorWindow::TypeIntoCellEditor(char character) {
    cellEditor_.Type(static_cast<wchar_t>(base::Cp1252Char(static_cast<unsigned char>(character))));
}

void WinEditorWindow::FocusCellEditor() {
    cellEditor_.Focus();
}

// Under the row's first cell, or under the grid's top left corner when the row is not there.
void WinEditorWindow::ShowNote(const std::string& text, int row) {
    // The note's point is 8 pixels in from the row's first cell, at its bottom edge: a cell with
    // left 40 and bottom 60 gives (48, 60). With no such cell, it is (8, 0) in the list, turned
    // into screen coordinates for the note.
    const std::optional<Rect> cell = grid_.CellRect(row, 0);
    POINT at{cell ? cell->left + 8 : 8, cell ? cell->bottom : 0};
    ClientToScreen(grid_.List().Handle(), &at);
    note_.Show(grid_.List().Handle(), desktop::WideFromUtf8(text), at);
}

// The dialog lives only for its modal run; none comes back when it is cancelled.
std::optional<std::string> WinEditorWindow::RunFindDialog(const FindDialogRequest& request) {
    WinFindDialog dialog(request);
    return dialog.Run(Handle());
}

void WinEditorWindow::ShowAbout() {
    WinAboutBox about;
    about.Run(Handle());
}

void WinEditorWindow::RunReplaceDialog(const ReplaceDialogRequest& request) {
    WinReplaceDialog dialog(request);
    dialog.Run(Handle());
}

std::optional<std::string> WinEditorWindow::RunGoToDialog(const GoToDialogRequest& request) {
    WinGoToDialog dialog(request);
    return dialog.Run(Handle());
}

// Problem cells are tinted only while the list has lines. LayOut splits the client area again,
// since showing or hiding the problems pane resizes the grid.
void WinEditorWindow::ShowProblems(const std::vector<ProblemLine>& problems) {
    problems_.Show(problems);
    grid_.SetTinting(!problems.empty());
    LayOut();
}

}  // namespace tavrel
