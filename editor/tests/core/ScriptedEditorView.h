// The editor's window on screen as a test sees it: a grid of fixed row height and the table's
// column widths in a client area of a given size, scrolled as the editor's logic asks; the cell
// editor's box, its text, selection and focus; the title, the window's place, notes, and the
// Find dialog answered from a script. A dialog the test did not expect fails the test.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EditorView.h"
#include "EditorWindow.h"

namespace tavrel::test {

class ScriptedEditorView : public EditorView {
public:
    static constexpr int kRowHeight = 20;

    // The logic it shows, for the table's column widths and row count.
    void Attach(const EditorWindow& editor) { editor_ = &editor; }

    // EditorView.
    void SetTitle(const std::string& text) override { title = text; }
    Rect OuterRect() override { return outer; }
    void PlaceWindow(const Rect& rect) override {
        outer = rect;
        placed = rect;
    }
    Rect DesktopArea() override { return desktop; }
    void EndWindow() override { ended = true; }
    std::optional<Rect> CellRect(int row, int column) override;
    Rect GridClientRect() override { return {0, 0, clientWidth, clientHeight}; }
    void EnsureRowVisible(int row) override;
    void ScrollHorizontally(int dx) override;
    void ScrollToStart() override {
        topRow = 0;
        scrollX = 0;
    }
    int TopRow() override { return topRow; }
    int RowsPerPage() override { return clientHeight / kRowHeight; }
    void RowsSelectionChanged(int, int) override { ++selectionRepaints; }
    void FocusGrid() override { focus = Focus::GRID; }
    void ShowCellEditor(const Rect& rect, const std::string& text) override;
    void MoveCellEditor(const Rect& rect) override { editorRect = rect; }
    void HideCellEditor() override;
    std::string CellEditorText() override { return editorText; }
    void SetCellEditorText(const std::string& text) override;
    void TypeIntoCellEditor(char character) override;
    void FocusCellEditor() override { focus = Focus::EDITOR; }
    void ShowNote(const std::string& text, int row) override { notes.push_back({text, row}); }
    std::optional<std::string> RunFindDialog(const FindDialogRequest& request) override;
    void ShowAbout() override { ++aboutBoxes; }
    void RunReplaceDialog(const ReplaceDialogRequest& request) override;
    std::optional<std::string> RunGoToDialog(const GoToDialogRequest& request) override;
    void MenusChanged() override { ++menuUpdates; }
    void ShowProblems(const std::vector<ProblemLine>& lines) override { problems = lines; }

    // The user types into the box itself (it has the focus): the text goes in place of the
    // selection, or at the end.
    void TypeInEditor(const std::string& text);

    // The grid's state.
    int clientWidth = 600;
    int clientHeight = 200;  // ten rows a page
    int topRow = 0;
    int scrollX = 0;
    int selectionRepaints = 0;

    // The window.
    std::string title = "Tavrel - No File Open";
    Rect outer{100, 100, 740, 540};
    std::optional<Rect> placed;
    Rect desktop{0, 0, 1920, 1080};
    bool ended = false;
    int aboutBoxes = 0;

    // The cell editor.
    bool editorShown = false;
    Rect editorRect;
    std::string editorText;
    bool editorAllSelected = false;  // the whole text is selected (as right after it is shown)
    enum class Focus { GRID, EDITOR, ELSEWHERE };
    Focus focus = Focus::GRID;

    struct Note {
        std::string text;
        int row;
    };
    std::vector<Note> notes;

    // The Find dialogs: each answer is the texts the user tries with OK in turn (the dialog
    // stays while the logic refuses one), or none for Cancel.
    std::deque<std::optional<std::vector<std::string>>> findAnswers;
    std::vector<FindDialogRequest> findRequests;  // what each dialog offered (confirm dropped)

    // The Replace dialogs: each runs its script on the dialog's request (pressing its buttons).
    std::deque<std::function<void(const ReplaceDialogRequest&)>> replaceScripts;
    // The Go To dialogs: as the Find dialogs.
    std::deque<std::optional<std::vector<std::string>>> goToAnswers;
    int menuUpdates = 0;
    int replaceDialogs = 0;
    int goToDialogs = 0;
    std::vector<ProblemLine> problems;

private:
    int ColumnLeft(int column) const;
    int TotalWidth() const;

    const EditorWindow* editor_ = nullptr;
};

}  // namespace tavrel::test
