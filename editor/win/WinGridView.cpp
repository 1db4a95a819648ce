#include "WinGridView.h"

#include "WinApi.h"

#include <algorithm>

#include "EditorWindow.h"
#include "WinCellEditor.h"
#include "WinKeys.h"
#include "WinNote.h"
#include "WinProgram.h"
#include "WinText.h"

namespace tavrel {
namespace {

// A list view takes time in proportion to the square of its columns to make them: a header of a
// hundred thousand fields would take minutes. The grid shows this many; the table keeps the rest,
// and a save writes them.
constexpr int kMaxShownColumns = 4096;

// The table's widths are those of the texts with a pixel beside them; the list view leaves six
// pixels either side of a cell's text (and of a title), which a column shows on top.
constexpr int kCellPadding = 12;

}  // namespace

WinGridView::WinGridView(EditorWindow& editor, desktop::Timings& timings, desktop::WinNote& note)
    : editor_(editor), timings_(timings), note_(note) {}

WinGridView::~WinGridView() {
    editor_.Document().RemoveListener(this);
}

void WinGridView::Attach(HWND list, WinCellEditor& cellEditor) {
    list_ = desktop::ListView(list);
    cellEditor_ = &cellEditor;
    WinSubclass::Attach(list);
    // No double buffering: it made a page's repaint (Page Down) three times slower under Wine.
    // The cells' tips are the grid's own, the same on every system: the list's own tips (info tips,
    // unfolded labels) differ between Windows and Wine, and go with its tooltip window.
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list_.Send(LVM_SETTOOLTIPS, 0, 0);
    // The selection is drawn from the editor's logic: no focus rectangle of the list's own.
    list_.Send(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));
    editor_.Document().AddListener(this);
    AfterReset();
}

// Without rows and without drawing, the list drops and makes columns quickly.
void WinGridView::ShowColumns() {
    const GridTable& table = editor_.Table();
    list_.SetRedraw(false);
    list_.SetVirtualRowCount(0, false);
    list_.DeleteAllColumns();
    const int shown = std::min(table.ColumnCount(), kMaxShownColumns);
    for (int c = 0; c < shown; ++c) {
        list_.InsertColumn(c, desktop::WideFromCp1252(table.ColumnTitle(c)),
                           table.ColumnWidth(c) + kCellPadding);
    }
    list_.SetRedraw(true);
}

void WinGridView::AfterReset() {
    ShowColumns();
    list_.SetVirtualRowCount(editor_.Table().RowCount(), false);
    InvalidateRect(list_.Handle(), nullptr, TRUE);
}

// Rows from `first` down move: the list redraws them, and keeps its place.
void WinGridView::AfterRowsInserted(int first, int) {
    list_.SetVirtualRowCount(editor_.Table().RowCount(), true);
    RepaintRows(first, list_.TopRow() + list_.RowsPerPage());
}

void WinGridView::AfterRowsRemoved(int first, int) {
    list_.SetVirtualRowCount(editor_.Table().RowCount(), true);
    RepaintRows(first, list_.TopRow() + list_.RowsPerPage());
}

// Rows at many places: the rows from the first place down are drawn again.
void WinGridView::AfterManyRowEdits(const std::vector<RowEdit>& edits) {
    list_.SetVirtualRowCount(editor_.Table().RowCount(), true);
    int first = editor_.Table().RowCount();
    for (const RowEdit& edit : edits)
        first = std::min(first, edit.first);
    RepaintRows(first, list_.TopRow() + list_.RowsPerPage());
}

void WinGridView::CellsChanged(int firstRow, int lastRow, int, int) {
    RepaintRows(firstRow, lastRow);
}

// Only the rows on screen are drawn again, however many changed.
void WinGridView::RepaintRows(int first, int last) {
    if (first < 0 || last < 0) {
        InvalidateRect(list_.Handle(), nullptr, FALSE);
        return;
    }
    const int top = list_.TopRow();
    const int bottom = std::min(top + list_.RowsPerPage(), list_.RowCount() - 1);
    first = std::max(first, top);
    last = std::min(last, bottom);
    if (first <= last) list_.RedrawRows(first, last);
}

void WinGridView::SetTinting(bool tinted) {
    tinted_ = tinted;
    InvalidateRect(list_.Handle(), nullptr, FALSE);
}

std::optional<desktop::Rect> WinGridView::CellRect(int row, int column) const {
    return list_.CellRect(row, column);
}

int WinGridView::RowsTop() const {
    RECT header{};
    const HWND handle = list_.Header();
    if (!handle || !IsWindowVisible(handle) || !GetWindowRect(handle, &header)) return 0;
    return static_cast<int>(header.bottom - header.top);
}

// Vertically only, as far as needed: the list's own EnsureVisible may move the columns too.
void WinGridView::EnsureRowVisible(int row) {
    if (row < 0 || row >= list_.RowCount()) return;
    const int top = list_.TopRow();
    const int page = std::max(1, list_.RowsPerPage());
    int rows = 0;
    if (row < top) rows = row - top;
    if (row >= top + page) rows = row - (top + page - 1);
    if (rows == 0) return;
    list_.Scroll(0, rows * list_.RowHeight());
    if (list_.TopRow() > row || list_.TopRow() + page <= row) {
        const int left = list_.HorizontalScroll();
        list_.Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
        list_.Scroll(left - list_.HorizontalScroll(), 0);
    }
    LayoutChanged();
}

void WinGridView::ScrollHorizontally(int dx) {
    if (dx == 0) return;
    list_.Scroll(dx, 0);
    LayoutChanged();
}

void WinGridView::ScrollToStart() {
    list_.Scroll(-list_.HorizontalScroll(), 0);
    if (list_.RowCount() > 0) list_.Scroll(0, -list_.TopRow() * list_.RowHeight());
    LayoutChanged();
}

void WinGridView::LayoutChanged() {
    if (!stopped_) editor_.OnGridLayoutChanged();
}

LRESULT WinGridView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            return OnKeyDown(wParam, lParam);
        case WM_CHAR:
            return OnChar(wParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return OnButtonDown(message, wParam, lParam);
        case WM_MOUSEMOVE:
        case WM_MOUSEHOVER:
        case WM_MOUSELEAVE:
            return OnMouse(message, wParam, lParam);
        case WM_KILLFOCUS:
            return OnKillFocus(wParam, lParam);
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_SIZE:
            return AfterScroll(message, wParam, lParam);
        case WM_NOTIFY:
            return OnChildNotify(wParam, lParam);
        case WM_COMMAND:
            return OnChildCommand(wParam, lParam);
        case WM_GETDLGCODE:
            // The arrows, the letters and Tab are the grid's; Enter and Escape the window's.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_PAINT:
            return OnPaint(wParam, lParam);
        default:
            return Default(message, wParam, lParam);
    }
}

// Every key on the grid is the editor's: the list does nothing with it (no type-ahead search, no
// movement of its own).
LRESULT WinGridView::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    timings_.InputArrived("grid key");
    note_.Notice(WM_KEYDOWN, lParam);
    HideCellTip();
    const KeyPress key = TranslateKey(wParam, lParam, CtrlHeld(), ShiftHeld());
    keyTaken_ = key.key != Key::OTHER;
    if (keyTaken_ && !stopped_) editor_.OnGridKey(key);
    return 0;
}

// A sign ("-", "+", ".") is known by its character, from whichever key of the layout types it.
LRESULT WinGridView::OnChar(WPARAM wParam) {
    if (keyTaken_ || stopped_) return 0;
    if (const std::optional<Key> sign = KeyOfCharacter(static_cast<wchar_t>(wParam))) {
        KeyPress key;
        key.key = *sign;
        key.ctrl = CtrlHeld();
        key.shift = ShiftHeld();
        editor_.OnGridKey(key);
    }
    return 0;
}

// The editor's logic selects and opens the cell; the list's own click handling (its selection, its
// wait for a drag) never runs.
LRESULT WinGridView::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
    timings_.InputArrived("click");
    note_.Notice(message, lParam);
    HideCellTip();
    if (!list_.HasFocus()) list_.Focus();
    if (stopped_ || (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)) return 0;
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT cell = list_.CellAt(at);
    // A click beside the last column hits the row but no cell.
    const std::optional<desktop::Rect> rect = list_.CellRect(cell.x, cell.y);
    if (!rect || at.x < rect->left || at.x >= rect->right) cell.y = -1;
    editor_.OnGridClick(cell.x, cell.y, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
    return 0;
}

// Moving the focus to the cell editor keeps the edit; anywhere else (a dialog, a message box,
// another program) ends it. A menu takes no focus.
LRESULT WinGridView::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    if (!stopped_ && reinterpret_cast<HWND>(wParam) != cellEditor_->Handle()) {
        editor_.OnFocusLeft();
    }
    return result;
}

// The list scrolls its pixels, the cell editor's among them, which then moves to its cell: what
// the scroll left of the box is drawn over.
LRESULT WinGridView::AfterScroll(UINT message, WPARAM wParam, LPARAM lParam) {
    note_.Notice(message, lParam);
    HideCellTip();
    const LRESULT result = Default(message, wParam, lParam);
    LayoutChanged();
    if (cellEditor_->IsOpen()) InvalidateRect(list_.Handle(), nullptr, FALSE);
    return result;
}

// A column's width changed in the header.
LRESULT WinGridView::OnChildNotify(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_NOTIFY, wParam, lParam);
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case HDN_ITEMCHANGEDW:
        case HDN_ITEMCHANGEDA:
        case HDN_ENDTRACKW:
        case HDN_ENDTRACKA:
            LayoutChanged();
            break;
        default:
            break;
    }
    return result;
}

// The cell editor lives in the list, but tells of its changes to the window it was made in: what
// it sends here is its own, not the list's to pass on.
LRESULT WinGridView::OnChildCommand(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == cellEditor_->Handle()) return 0;
    return Default(WM_COMMAND, wParam, lParam);
}

// A cell's tip comes when the mouse rests on the cell and goes when it moves to another or leaves
// the grid.
LRESULT WinGridView::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_MOUSEMOVE: {
            note_.Notice(message, lParam);
            const POINT cell = list_.CellAt(at);
            if (cell.x != tipCell_.x || cell.y != tipCell_.y) {
                HideCellTip();
                tipCell_ = cell;
                TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, list_.Handle(),
                                      HOVER_DEFAULT};
                TrackMouseEvent(&track);
            }
            break;
        }
        case WM_MOUSEHOVER:
            ShowCellTip(at);
            break;
        default:  // WM_MOUSELEAVE
            HideCellTip();
            tipCell_ = {-1, -1};
            break;
    }
    return Default(message, wParam, lParam);
}

LRESULT WinGridView::OnPaint(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_PAINT, wParam, lParam);
    timings_.Painted();
    return result;
}

}  // namespace tavrel
