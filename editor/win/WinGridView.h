// The editor's grid on the Windows API: a virtual list view in report mode over the open table.
// It asks the table for the texts of the cells it paints (Windows-1252 turned into UTF-16 there),
// shows the whole text of a cell too narrow for it when the mouse rests on it,
// draws the rows the editor's logic holds selected (the list view's own selection stays empty, so
// that a key costs the same on a million rows as on ten), and reports keys, clicks, scrolling,
// column resizes and focus changes to the editor's logic, which decides what they do.
#pragma once

#include <optional>

#include "TableDocument.h"
#include "WinControls.h"
#include "WinDialog.h"
#include "WinNote.h"

namespace desktop {
class Timings;
}

namespace tavrel {

class EditorWindow;
class WinCellEditor;

class WinGridView : public desktop::WinSubclass, private TableListener {
public:
    WinGridView(EditorWindow& editor, desktop::Timings& timings, desktop::WinNote& note);
    ~WinGridView() override;

    // Takes over the list view of the window's template and shows the table.
    void Attach(HWND list, WinCellEditor& cellEditor);
    desktop::ListView& List() { return list_; }
    // The window is going: nothing more is reported to the editor's logic.
    void Stop() { stopped_ = true; }

    // The list view's notifications, which reach its parent window: the texts and the painting
    // of the cells. Its answer.
    LRESULT OnNotify(const NMHDR& header);

    std::optional<desktop::Rect> CellRect(int row, int column) const;
    desktop::Rect ClientRect() const { return list_.ClientRect(); }
    // Where the rows start, below the header.
    int RowsTop() const;
    void EnsureRowVisible(int row);
    void ScrollHorizontally(int dx);
    void ScrollToStart();
    int TopRow() const { return list_.TopRow(); }
    int RowsPerPage() const { return list_.RowsPerPage(); }
    void RepaintRows(int first, int last);
    // Cells with problems are drawn tinted (asked of the editor's logic) while this is on.
    void SetTinting(bool tinted);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam);
    LRESULT OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT AfterScroll(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnChildNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnChildCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void FillText(NMLVDISPINFOW& info) const;
    // The whole text of a cell too narrow for it, for its tip; empty when it fits.
    std::wstring CellTipText(POINT cell, const desktop::Rect& rect) const;
    void ShowCellTip(POINT at);
    void HideCellTip();
    void LayoutChanged();
    void ShowColumns();

    // TableListener: the list follows the table's rows and columns.
    void AfterRowsInserted(int first, int last) override;
    void AfterRowsRemoved(int first, int last) override;
    void AfterManyRowEdits(const std::vector<RowEdit>& edits) override;
    void CellsChanged(int firstRow, int lastRow, int, int) override;
    void AfterReset() override;

    EditorWindow& editor_;
    desktop::Timings& timings_;
    desktop::WinNote& note_;
    desktop::ListView list_;
    WinCellEditor* cellEditor_ = nullptr;
    desktop::WinNote cellTip_{false};
    POINT tipCell_{-1, -1};  // the cell under the mouse
    bool keyTaken_ = false;  // the last WM_KEYDOWN was a key of the grid: its WM_CHAR is not
    bool tinted_ = false;
    bool stopped_ = false;
};

}  // namespace tavrel
