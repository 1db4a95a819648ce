/*
 * Wraps Win32 controls around a bare HWND. Control turns the common window calls into methods and
 * routes every control message through Send, and each derived wrapper builds its operations from
 * that message's parameters. The wrappers hold nothing but the handle, so copies of a wrapper all
 * act on the same control. Texts that arrive as a string_view are first copied into a
 * std::wstring, because the messages need a NUL-terminated buffer.
 */
#include "WinControls.h"

namespace desktop {

RECT ToRECT(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

Rect FromRECT(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
            static_cast<int>(r.bottom)};
}

std::wstring Control::Text() const {
    // GetWindowTextLengthW may report more than the text holds, so the buffer has one extra unit
    // for the NUL and the string is cut to the count actually copied; for "abc" the buffer is 4
    // units, got is 3, and the size ends at 3.
    const int length = GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

void Control::SetText(std::wstring_view text) {
    SetWindowTextW(handle_, std::wstring(text).c_str());
}

void Control::Show(bool shown) {
    ShowWindow(handle_, shown ? SW_SHOW : SW_HIDE);
}

bool Control::Visible() const {
    return IsWindowVisible(handle_) != FALSE;
}

void Control::Enable(bool enabled) {
    EnableWindow(handle_, enabled);
}

void Control::Focus() {
    SetFocus(handle_);
}

bool Control::HasFocus() const {
    // Without the handle check, a null control would count as focused whenever GetFocus returns
    // null because no window of the thread has the focus.
    return handle_ && GetFocus() == handle_;
}

void Control::Move(const Rect& r, bool repaint) {
    MoveWindow(handle_, r.left, r.top, r.Width(), r.Height(), repaint);
}

Rect Control::ClientRect() const {
    RECT r{};
    GetClientRect(handle_, &r);
    return FromRECT(r);
}

void Control::SetRedraw(bool redraw) {
    // WM_SETREDRAW TRUE only lets drawing resume; the invalidation makes the control erase and
    // repaint what changed while drawing was off.
    Send(WM_SETREDRAW, redraw ? TRUE : FALSE);
    if (redraw) InvalidateRect(handle_, nullptr, TRUE);
}

LRESULT Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(handle_, message, wParam, lParam);
}

void ListBox::Clear() {
    Send(LB_RESETCONTENT);
}

void ListBox::Add(std::wstring_view text) {
    const std::wstring item(text);
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ListBox::Count() const {
    return static_cast<int>(Send(LB_GETCOUNT));
}

int ListBox::Selected() const {
    const LRESULT index = Send(LB_GETCURSEL);
    // LB_ERR, the answer when no item is selected, becomes -1.
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void ListBox::Select(int index) {
    Send(LB_SETCURSEL, static_cast<WPARAM>(index));
}

std::wstring ListBox::ItemText(int index) const {
    // LB_GETTEXTLEN does not count the NUL, so the buffer has length + 1 units for LB_GETTEXT to
    // write it, and the resize drops it; an invalid index gives LB_ERR and an empty text.
    const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void EditBox::Unlimited() {
    Send(EM_SETLIMITTEXT, 0);
}

void EditBox::SelectAll() {
    // A start of 0 and an end of -1 select the whole text.
    Send(EM_SETSEL, 0, -1);
}

void EditBox::SetSelection(std::size_t start, std::size_t end) {
    Send(EM_SETSEL, start, static_cast<LPARAM>(end));
}

std::size_t EditBox::Caret() const {
    DWORD start = 0;
    DWORD end = 0;
    // Only the selection's end is returned; with nothing selected, start and end are both the
    // caret.
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
}

void EditBox::ReplaceSelection(std::wstring_view text) {
    const std::wstring replacement(text);
    // A wParam of TRUE lets the user undo the replacement.
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
}

void EditBox::ScrollCaret() {
    Send(EM_SCROLLCARET);
}

void EditBox::SetReadOnly(bool readOnly) {
    Send(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

void ComboBox::Add(std::wstring_view text) {
    const std::wstring item(text);
    Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ComboBox::Count() const {
    return static_cast<int>(Send(CB_GETCOUNT));
}

void ComboBox::SelectText() {
    Send(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void ProgressBar::SetRange(int steps) {
    // The range runs from 0, taken from wParam, to steps, taken from lParam.
    Send(PBM_SETRANGE32, 0, steps);
}

void ProgressBar::SetPosition(int step) {
    Send(PBM_SETPOS, static_cast<WPARAM>(step));
}

int ProgressBar::Position() const {
    return static_cast<int>(Send(PBM_GETPOS));
}

void ListView::SetExtendedStyle(DWORD style) {
    // The first argument is the mask, so only the bits in style are set and the list's other
    // extended styles stay as they are.
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
}

HWND ListView::Header() const {
    return reinterpret_cast<HWND>(Send(LVM_GETHEADER));
}

int ListView::ColumnCount() const {
    // The columns are counted as the header's items, one per column.
    return static_cast<int>(SendMessageW(Header(), HDM_GETITEMCOUNT, 0, 0));
}

void ListView::InsertColumn(int index, std::wstring_view title, int width) {
    std::wstring text(title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = text.data();
    Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void ListView::DeleteAllColumns() {
    // Columns are deleted from the last one down, so no deletion shifts the index of a column
    // still to go.
    for (int i = ColumnCount() - 1; i >= 0; --i)
        Send(LVM_DELETECOLUMN, static_cast<WPARAM>(i));
}

int ListView::ColumnWidth(int index) const {
    return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index)));
}

void ListView::SetVirtualRowCount(int rows, bool keepPlace) {
    // With keepPlace, LVSICF_NOSCROLL keeps the scroll position and LVSICF_NOINVALIDATEALL
    // repaints only the rows the change touches.
    Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(rows),
         keepPlace ? LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL : 0);
}

int ListView::RowCount() const {
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

std::optional<Rect> ListView::CellRect(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) {
        return std::nullopt;
    }
    RECT r{};
    // LVM_GETSUBITEMRECT reads the column from top and the kind of rectangle from left, then
    // writes the answer over both.
    r.top = column;
    // Column 0's bounds are the whole row's; its label is the cell.
    r.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    if (!Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) {
        return std::nullopt;
    }
    return FromRECT(r);
}

int ListView::TopRow() const {
    return static_cast<int>(Send(LVM_GETTOPINDEX));
}

int ListView::RowsPerPage() const {
    return static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
}

int ListView::RowHeight() const {
    // Only row 0 is measured, so a list without rows gives 0.
    if (RowCount() == 0) return 0;
    RECT r{};
    r.left = LVIR_BOUNDS;
    if (!Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r))) return 0;
    return static_cast<int>(r.bottom - r.top);
}

POINT ListView::CellAt(POINT at) const {
    LVHITTESTINFO hit{};
    hit.pt = at;
    const LRESULT row = Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // The POINT carries the row in x and the column in y, not coordinates; a failed hit test, or a
    // point that is not on an item, gives {-1, -1}.
    if (row < 0 || !(hit.flags & LVHT_ONITEM)) return {-1, -1};
    return {static_cast<LONG>(row), hit.iSubItem};
}

void ListView::Scroll(int dx, int dy) {
    Send(LVM_SCROLL, static_cast<WPARAM>(dx), dy);
}

int ListView::HorizontalScroll() const {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    return GetScrollInfo(Handle(), SB_HORZ, &info) ? info.nPos : 0;
}

void ListView::RedrawRows(int first, int last) {
    // The rows first to last are only invalidated; they are drawn at the next paint.
    Send(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

void ListView::SelectOnly(int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Index -1 applies the state to every row, so selection and focus first leave all rows; a row
    // of 0 or more then gets both alone, and SelectOnly(3) leaves row 3 as the only selected and
    // focused row.
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (row < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace desktop
