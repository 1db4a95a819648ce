// Thin wrappers of the controls the windows use, one per kind, so that the windows speak of items,
// texts and selections instead of sending messages. Each holds the control's handle only; texts
// are UTF-16 (the windows convert at their edge).
#pragma once

#include "WinApi.h"

#include <optional>
#include <string>
#include <string_view>

#include "Geometry.h"

namespace desktop {

RECT ToRECT(const Rect& r);
Rect FromRECT(const RECT& r);

class Control {
public:
    Control() = default;
    explicit Control(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    std::wstring Text() const;
    void SetText(std::wstring_view text);
    void Show(bool shown);
    bool Visible() const;
    void Enable(bool enabled);
    void Focus();
    bool HasFocus() const;
    // Moves the control to `r`, in its parent's client coordinates.
    void Move(const Rect& r, bool repaint = true);
    Rect ClientRect() const;
    void SetRedraw(bool redraw);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    HWND handle_ = nullptr;
};

class ListBox : public Control {
public:
    using Control::Control;
    void Clear();
    void Add(std::wstring_view text);
    int Count() const;
    int Selected() const;  // -1 when none
    void Select(int index);
    std::wstring ItemText(int index) const;
};

class EditBox : public Control {
public:
    using Control::Control;
    // No limit beyond the control's own largest text.
    void Unlimited();
    void SelectAll();
    void SetSelection(std::size_t start, std::size_t end);
    std::size_t Caret() const;
    void ReplaceSelection(std::wstring_view text);
    void ScrollCaret();
    void SetReadOnly(bool readOnly);
};

class ComboBox : public Control {
public:
    using Control::Control;
    void Add(std::wstring_view text);
    int Count() const;
    // Selects all of the text field's text.
    void SelectText();
};

class ProgressBar : public Control {
public:
    using Control::Control;
    void SetRange(int steps);
    void SetPosition(int step);
    int Position() const;
};

// A list view in report mode.
class ListView : public Control {
public:
    using Control::Control;
    void SetExtendedStyle(DWORD style);
    HWND Header() const;
    int ColumnCount() const;
    void InsertColumn(int index, std::wstring_view title, int width);
    void DeleteAllColumns();
    int ColumnWidth(int index) const;
    // Rows of a list that holds no items of its own (LVS_OWNERDATA).
    void SetVirtualRowCount(int rows, bool keepPlace);
    int RowCount() const;
    // A cell's rectangle in the list's client coordinates; none when it does not exist.
    std::optional<Rect> CellRect(int row, int column) const;
    int TopRow() const;
    int RowsPerPage() const;
    // The height of one row in pixels (0 when it cannot be measured without rows).
    int RowHeight() const;
    // The cell under a point of the client area: row and column, -1 for none.
    POINT CellAt(POINT at) const;
    void Scroll(int dx, int dy);
    int HorizontalScroll() const;
    void RedrawRows(int first, int last);
    // Selects one row (-1: none), and only it.
    void SelectOnly(int row);
};

}  // namespace desktop
