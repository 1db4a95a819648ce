// What the editor's logic asks of its window on screen, whatever toolkit draws it: the window's
// title, place and end; the grid's geometry, scrolling and the rows whose selection changed; the
// cell editor laid over one cell; short notes; and the editor's own dialogs. The window reports
// the user's keys, clicks and focus changes to EditorWindow, which decides what they do. Cell
// texts and the search texts are the table's Windows-1252 bytes; other texts are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"

namespace tavrel {

using desktop::Rect;

// The Find dialog: the history to offer, and the check of the OK button, which shows its own
// message and keeps the dialog open when it says no.
struct FindDialogRequest {
    std::vector<std::string> entries;  // the list, most recent first
    std::string text;                  // the text field's first text
    std::function<bool(const std::string& text)> confirm;
};

// The Replace dialog: it stays open while the user finds and replaces, each button asking the
// logic, which answers with a line for the dialog to show (how many cells changed, a refusal).
struct ReplaceOptions {
    std::string find;         // Windows-1252, as typed
    std::string replacement;  // Windows-1252, as typed
    bool matchCase = false;
    bool wholeCell = false;
    bool selectedColumnOnly = false;  // the column of the cell being edited, else every column
};
struct ReplaceDialogRequest {
    std::vector<std::string> findEntries;         // the find history, most recent first
    std::vector<std::string> replacementEntries;  // the replacement history, most recent first
    ReplaceOptions initial;
    // Each returns the line the dialog shows under its fields (may be empty).
    std::function<std::string(const ReplaceOptions&)> findNext;
    std::function<std::string(const ReplaceOptions&)> replace;
    std::function<std::string(const ReplaceOptions&)> replaceAll;
};

// The Go To dialog: a row number, checked by the logic (which shows its own message and keeps
// the dialog open when it says no).
struct GoToDialogRequest {
    int rows = 0;  // rows of the table, for the dialog's hint
    std::function<bool(const std::string& text)> confirm;
};

// One problem of the table as the problems list shows it.
struct ProblemLine {
    int row = -1;     // the grid's row, -1 for the header or the file as a whole
    int column = -1;  // -1 for a whole line
    std::string where;  // "line 12, column 3 (Men)"
    std::string kind;   // the check's short name
    std::string text;   // what is wrong (UTF-8)
};

// A menu of the window's menu bar, as the logic has it now.
struct MenuItem {
    int id = 0;        // 0: a separator
    std::string text;  // with "&" before the access key and "\t" before the shortcut shown
};
struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

class EditorView {
public:
    virtual ~EditorView() = default;

    // The window.
    virtual void SetTitle(const std::string& title) = 0;
    // The outer rectangle (frame and caption included) in screen pixels; for a maximized or
    // minimized window, the one it has when restored.
    virtual Rect OuterRect() = 0;
    // Places the window so that its outer rectangle is `outer`.
    virtual void PlaceWindow(const Rect& outer) = 0;
    // The screens together; empty when the window system tells none.
    virtual Rect DesktopArea() = 0;
    // Ends the window: the program then ends.
    virtual void EndWindow() = 0;

    // The grid. Cell rectangles are the cells' text areas in the grid's client coordinates.
    virtual std::optional<Rect> CellRect(int row, int column) = 0;
    virtual Rect GridClientRect() = 0;
    // Scrolls vertically, only as far as needed, so that the row is wholly visible.
    virtual void EnsureRowVisible(int row) = 0;
    // Scrolls the columns by dx pixels; negative dx scrolls toward column 0.
    virtual void ScrollHorizontally(int dx) = 0;
    // Back to the first row and column (a new table).
    virtual void ScrollToStart() = 0;
    // The first row shown, and how many rows a page shows whole.
    virtual int TopRow() = 0;
    virtual int RowsPerPage() = 0;
    // The selected state of rows first..last changed and they are to be drawn again; -1 and -1
    // for every row.
    virtual void RowsSelectionChanged(int first, int last) = 0;
    virtual void FocusGrid() = 0;

    // The cell editor: a single-line box over one cell.
    // Shows it over `rect` with `text`, all of it selected; the focus stays where it is.
    virtual void ShowCellEditor(const Rect& rect, const std::string& text) = 0;
    virtual void MoveCellEditor(const Rect& rect) = 0;
    virtual void HideCellEditor() = 0;
    virtual std::string CellEditorText() = 0;
    virtual void SetCellEditorText(const std::string& text) = 0;
    // Gives the box the focus and puts the character in place of its selection (of its whole
    // text when the user has not touched it since it was shown).
    virtual void TypeIntoCellEditor(char character) = 0;
    virtual void FocusCellEditor() = 0;

    // A short note under a row, gone at the next key or move of the mouse.
    virtual void ShowNote(const std::string& text, int row) = 0;
    // The Find dialog, modal: the text it was closed with, or none when cancelled.
    virtual std::optional<std::string> RunFindDialog(const FindDialogRequest& request) = 0;
    // The About box, modal.
    virtual void ShowAbout() = 0;
    // The Replace dialog, modal; returns when the user closes it.
    virtual void RunReplaceDialog(const ReplaceDialogRequest& request) = 0;
    // The Go To dialog, modal: the text it was closed with, or none when cancelled.
    virtual std::optional<std::string> RunGoToDialog(const GoToDialogRequest& request) = 0;

    // The menus changed (Undo and Redo name their step, the recent tables): the menu bar is to
    // be built again from EditorWindow::Menus().
    virtual void MenusChanged() = 0;
    // The problems of the last Check Table, beside the grid; empty: none to show. Choosing one
    // reports EditorWindow::OnProblemChosen with its index. Cells with problems
    // (EditorWindow::CellHasProblem) are drawn tinted until the list is emptied.
    virtual void ShowProblems(const std::vector<ProblemLine>& problems) = 0;
};

}  // namespace tavrel
