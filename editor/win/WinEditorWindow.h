// The editor's window on the Windows API: a dialog from its template with the menu bar, the grid
// over the open table, the cell editor laid over one cell at a time and the problems list. It
// draws what the editor's logic (EditorWindow) holds and reports the user's keys, clicks, menu
// commands, focus changes and the window's activation to it; it decides nothing itself.
#pragma once

#include <memory>

#include "EditorView.h"
#include "EditorWindow.h"
#include "WinCellEditor.h"
#include "WinDialog.h"
#include "WinGridView.h"
#include "WinNote.h"
#include "WinPlatform.h"
#include "WinProblemsList.h"

namespace desktop {
class Timings;
}

namespace tavrel {

class WinEditorWindow : public desktop::WinDialog, public EditorView {
public:
    WinEditorWindow(desktop::WinPlatform& platform, desktop::Timings& timings, EditorSetup setup);
    ~WinEditorWindow() override;

    // Makes the window (hidden); false when it could not be made.
    bool Create();
    // Opens the table, shows the window and runs it until it closes; the program's exit code.
    int Run(int show);

    EditorWindow& Editor() { return *editor_; }

    // EditorView.
    void SetTitle(const std::string& title) override;
    Rect OuterRect() override;
    void PlaceWindow(const Rect& outer) override;
    Rect DesktopArea() override;
    void EndWindow() override;
    std::optional<Rect> CellRect(int row, int column) override;
    Rect GridClientRect() override;
    void EnsureRowVisible(int row) override;
    void ScrollHorizontally(int dx) override;
    void ScrollToStart() override;
    int TopRow() override;
    int RowsPerPage() override;
    void RowsSelectionChanged(int first, int last) override;
    void FocusGrid() override;
    void ShowCellEditor(const Rect& rect, const std::string& text) override;
    void MoveCellEditor(const Rect& rect) override;
    void HideCellEditor() override;
    std::string CellEditorText() override;
    void SetCellEditorText(const std::string& text) override;
    void TypeIntoCellEditor(char character) override;
    void FocusCellEditor() override;
    void ShowNote(const std::string& text, int row) override;
    std::optional<std::string> RunFindDialog(const FindDialogRequest& request) override;
    void ShowAbout() override;
    void RunReplaceDialog(const ReplaceDialogRequest& request) override;
    std::optional<std::string> RunGoToDialog(const GoToDialogRequest& request) override;
    void MenusChanged() override;
    void ShowProblems(const std::vector<ProblemLine>& problems) override;

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnInitDialog();
    INT_PTR OnCommand(WPARAM wParam, LPARAM lParam);
    INT_PTR OnNotify(const NMHDR& header);
    INT_PTR OnActivate(WPARAM wParam);
    INT_PTR OnDpiChanged(const RECT& suggested);
    void SizeForMenu();
    void LayOut();
    void MeasureFont();

    desktop::WinPlatform& platform_;
    desktop::Timings& timings_;
    desktop::WinNote note_;
    std::unique_ptr<EditorWindow> editor_;
    WinGridView grid_;
    WinCellEditor cellEditor_;
    WinProblemsList problems_;
    HMENU menu_ = nullptr;
    desktop::WindowIcons icons_;
    HWND focusOnReturn_ = nullptr;  // where the focus goes when the window is active again
    bool ended_ = false;
};

}  // namespace tavrel
